#pragma once
// Puts a screen canvas in front of the interface camera (the object tagged "UICamera").
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace rf {

class CanvasCamera : public engine::Component {
public:
    static inline const char* UICameraTag = "UICamera";

    engine::Ref<engine::Camera> uiCam;
    engine::Ref<engine::Canvas> canvas;
    bool InUse = true;

    virtual void Init();
    void Awake() override;
};

}  // namespace rf
