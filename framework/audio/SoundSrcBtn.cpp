/*
 * Ties a sound to a button's click by adding a listener on enabling and removing it on disabling
 * or destruction.
 */
#include "framework/audio/SoundSrcBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace rf {

void SoundSrcBtn::Start() {
    groupName = "UI";
    SoundSrc::Start();
}

void SoundSrcBtn::OnEnable() {
    // Drops an earlier registration first, so one click cannot play twice.
    StopListening();
    button = GetComponent<engine::Button>();
    engine::Button* b = button.get();
    if (!b) return;
    // The button may outlive this component: the listener checks first.
    engine::Ref<SoundSrcBtn> self(this);
    listenerToken_ = b->onClick.Add([self] {
        if (SoundSrcBtn* s = self.get()) s->PlaySound();
    });
}

void SoundSrcBtn::OnDisable() {
    StopListening();
}

void SoundSrcBtn::OnDestroy() {
    StopListening();
}

void SoundSrcBtn::StopListening() {
    // Token 0 means not listening, so OnDisable followed by OnDestroy removes the listener once.
    if (listenerToken_ == 0) return;
    if (engine::Button* b = button.get()) b->onClick.Remove(listenerToken_);
    listenerToken_ = 0;
}

}  // namespace rf
