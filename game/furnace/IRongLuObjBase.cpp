#include "game/furnace/IRongLuObjBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/furnace/AtomCtrl.h"

namespace rf {

IRongLuObjBase::IRongLuObjBase() {
    ByInit = true;
}

void IRongLuObjBase::Awake() {
    if (engine::GameObject* mv = modelView.get()) modelViewScaleSrc = mv->transform().localScale();
}

void IRongLuObjBase::Dead(float deadWait) {
    if (deadWait != 0) {
        IUnit::Dead(deadWait);
        return;
    }
    // A removed part must not stand in the furnace for another frame: the
    // next run would meet it.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

engine::GameObject* IRongLuObjBase::FurnaceNode() const {
    engine::Component* furnace = mRongLuCtrl.get();
    return furnace ? furnace->gameObject() : nullptr;
}

AtomCtrl* IRongLuObjBase::AtomOf(engine::GameObject* go) {
    return AtomCtrl::On(go);
}

// The pulse is played here rather than with a tween: a busy splitter is hit
// many times a second, and this costs no allocation per hit. A new hit
// restarts the pulse from the size the model has at that moment.
void IRongLuObjBase::PlayAnimOnHit() {
    engine::GameObject* mv = modelView.get();
    if (!mv) return;
    pulsePhase_ = 1;
    pulseTime_ = 0;
    pulseFrom_ = mv->transform().localScale();
}

void IRongLuObjBase::Update() {
    if (pulsePhase_ == 0) return;
    engine::GameObject* mv = modelView.get();
    if (!mv) {
        pulsePhase_ = 0;
        return;
    }
    pulseTime_ += engine::Time::deltaTime();
    glm::vec3 big = modelViewScaleSrc * kPulseScale;
    if (pulsePhase_ == 1) {
        float t = pulseTime_ / kPulseHalf;
        if (t < 1.0f) {
            mv->transform().SetLocalScale(
                glm::mix(pulseFrom_, big, engine::EaseValue(engine::Ease::OutQuad, t)));
            return;
        }
        pulsePhase_ = 2;
        pulseTime_ -= kPulseHalf;
    }
    float t = pulseTime_ / kPulseHalf;
    if (t < 1.0f) {
        mv->transform().SetLocalScale(
            glm::mix(big, modelViewScaleSrc, engine::EaseValue(engine::Ease::OutQuad, t)));
        return;
    }
    mv->transform().SetLocalScale(modelViewScaleSrc);
    pulsePhase_ = 0;
}

}  // namespace rf
