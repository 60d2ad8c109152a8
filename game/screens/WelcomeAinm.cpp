#include "game/screens/WelcomeAinm.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextGraphic.h"
#include "game/screens/PixelCharacter.h"

namespace rf {

namespace {

void SetVisible(engine::TextGraphic* label, bool v) {
    if (label) label->gameObject()->SetActive(v);
}

}  // namespace

void WelcomeAinm::Start() {
    for (PixelCharacter* c : gameObject()->GetComponentsInChildren<PixelCharacter>(true)) c->Initialize();
    // Both walks are made now, waiting; every round plays them again.
    MakeWalk(boss, heros, -moveDistance, walkOut_);
    MakeWalk(boss, heros, moveDistance, walkBack_);
    StartRoutine(PlayLater());
}

engine::Routine WelcomeAinm::PlayLater() {
    co_await engine::WaitSeconds{1.0f};
    Play();
}

void WelcomeAinm::Update() {
    if (!restart) return;
    restart = false;
    Play();
}

void WelcomeAinm::Play() {
    ShowRings(rings, false);
    MoveLeftAndLockLeft(boss, heros, [this] {
        MoveRightAndLockRight(boss, heros, [this] { restart = true; });
        SetVisible(bossTalk, false);
        SetVisible(bossTalkSOS, true);
        ShowRings(rings, true);
    });
    SetVisible(bossTalk, true);
    SetVisible(bossTalkSOS, false);
}

void WelcomeAinm::ShowRings(const std::vector<engine::GameObject*>& rings, bool v) {
    for (engine::GameObject* r : rings)
        if (r) r->SetActive(v);
}

void WelcomeAinm::MoveLeftAndLockLeft(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros,
                                      std::function<void()> onComplete) {
    MoveAll(boss, heros, false, -moveDistance, std::move(onComplete), walkOut_);
}

void WelcomeAinm::MoveRightAndLockRight(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros,
                                        std::function<void()> onComplete) {
    MoveAll(boss, heros, true, moveDistance, std::move(onComplete), walkBack_);
}

void WelcomeAinm::MakeWalk(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros, float dx,
                           engine::Sequence& kept) {
    engine::Sequence group = engine::NewSequence(*gameObject()->scene());
    group.SetTarget(gameObject()).SetAutoKill(false);
    bool first = true;
    auto walk = [&](PixelCharacter* c) {
        if (!c) return;
        // Feet keep one pace from start to end: no easing on a walk.
        engine::Tween t = engine::DoLocalMoveX(c->gameObject(), dx, moveSpeed);
        t.SetRelative().SetEase(engine::Ease::Linear);
        if (first)
            group.Append(t);
        else
            group.Join(t);
        first = false;
    };
    walk(boss);
    for (PixelCharacter* h : heros) walk(h);
    if (first) group.AppendInterval(moveSpeed);  // nobody to walk: the cycle still takes its time
    group.Pause();                               // until its round comes
    kept = group;
}

void WelcomeAinm::MoveAll(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros, bool turned,
                          float dx, std::function<void()> onComplete, engine::Sequence& kept) {
    const glm::quat facing =
        turned ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    auto face = [&](PixelCharacter* c, int variant) {
        if (!c) return;
        c->gameObject()->transform().SetLocalRotation(facing);
        c->Walk(variant);
    };
    face(boss, 1);
    for (PixelCharacter* h : heros) face(h, 0);
    // A relative walk starts from where the figures are the first time it
    // plays; every later round replays it from that place (the walk the
    // other way ends there). One lost with a figure is made again.
    if (!kept.IsActive()) MakeWalk(boss, heros, dx, kept);
    kept.OnComplete(std::move(onComplete));
    kept.Restart();
}

}  // namespace rf
