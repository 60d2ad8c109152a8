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
    MoveAll(boss, heros, false, -moveDistance, std::move(onComplete));
}

void WelcomeAinm::MoveRightAndLockRight(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros,
                                        std::function<void()> onComplete) {
    MoveAll(boss, heros, true, moveDistance, std::move(onComplete));
}

void WelcomeAinm::MoveAll(PixelCharacter* boss, const std::vector<PixelCharacter*>& heros, bool turned,
                          float dx, std::function<void()> onComplete) {
    const glm::quat facing =
        turned ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    engine::Sequence group = engine::NewSequence(*gameObject()->scene());
    group.SetTarget(gameObject());
    bool first = true;
    auto walk = [&](PixelCharacter* c, int variant) {
        if (!c) return;
        engine::GameObject* go = c->gameObject();
        go->transform().SetLocalRotation(facing);
        c->Walk(variant);
        // Feet keep one pace from start to end: no easing on a walk.
        engine::Tween t = engine::DoLocalMoveX(go, dx, moveSpeed);
        t.SetRelative().SetEase(engine::Ease::Linear);
        if (first)
            group.Append(t);
        else
            group.Join(t);
        first = false;
    };
    walk(boss, 1);
    for (PixelCharacter* h : heros) walk(h, 0);
    if (first) group.AppendInterval(moveSpeed);  // nobody to walk: the cycle still takes its time
    group.OnComplete(std::move(onComplete));
}

}  // namespace rf
