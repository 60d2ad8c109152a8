#pragma once
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace rf {

// The on-screen test of the unit framework. Nothing assigns MainCamera, so in
// the game every transform counts as on screen.
class CameraHolder {
public:
    static inline engine::Camera* MainCamera = nullptr;
    static bool ChkInScreen(const engine::Transform& t);
};

}  // namespace rf
