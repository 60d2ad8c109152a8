#pragma once
// The little scene behind the welcome screen: the boss and a band of heroes
// walk to one side; then, rings in hand, the heroes chase the boss back. It
// plays over and over for as long as its object is active.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class TextGraphic;
}

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class PixelCharacter;

class WelcomeAinm : public engine::Component {
public:
    PixelCharacter* boss = nullptr;
    engine::TextGraphic* bossTalk = nullptr;     // the boss's bubble on the way out
    engine::TextGraphic* bossTalkSOS = nullptr;  // and on the way back
    std::vector<PixelCharacter*> heros;
    std::vector<engine::GameObject*> rings;  // shown on the way back
    float moveSpeed = 5;                     // seconds one walk takes
    float moveDistance = 10;                 // local units one walk covers
    bool restart = false;

    void Start() override;
    void Update() override;

    void Play();
    static void ShowRings(const std::vector<engine::GameObject*>& rings, bool v);
    void MoveLeftAndLockLeft(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros,
                             std::function<void()> onComplete);
    void MoveRightAndLockRight(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros,
                               std::function<void()> onComplete);

private:
    engine::Routine PlayLater();
    // Every figure turned (or not), walking by dx, as one group of tweens:
    // the kept group of that way, played again from its start.
    void MoveAll(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros, bool turned, float dx,
                 std::function<void()> onComplete, engine::Sequence& kept);
    // Makes the group of one way, waiting (paused) for its first round.
    void MakeWalk(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros, float dx,
                  engine::Sequence& kept);

    engine::Sequence walkOut_;   // the walk to the left, kept for the next rounds
    engine::Sequence walkBack_;  // and the walk back
};

}  // namespace rf
