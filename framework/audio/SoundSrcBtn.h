#pragma once
// A SoundSrc that plays, through the group "UI", when the button on its
// object is clicked. It listens while it is enabled.
#include "engine/core/Object.h"
#include "framework/audio/SoundSrc.h"

namespace engine {
class Button;
}

namespace rf {

class SoundSrcBtn : public SoundSrc {
public:
    engine::Ref<engine::Button> button;

    void Start() override;
    // Replaces the play-when-shown step: the click plays instead.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
    int listenerToken_ = 0;
};

}  // namespace rf
