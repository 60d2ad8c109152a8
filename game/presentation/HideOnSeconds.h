#pragma once
// Shows its object for a while, then fades it out and hides it.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace rf {

class HideOnSeconds : public engine::Component {
public:
    float seconds = 3;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Shows the object fully opaque and starts the count again.
    void ResetPlay();
    // After `seconds`, fades out over one second and hides the object.
    void Play();
};

}  // namespace rf
