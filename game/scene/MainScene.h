#pragma once
// The scene "Main": everything the game holds from the start, built in code.
#include <memory>

#include "engine/core/Scene.h"

namespace rf {

// The main camera's half-height in world units: one unit is 100 pixels of the
// 1080 x 1920 reference, so a furnace board (7 x 11) fits between the bars.
inline constexpr float kMainCameraHalfHeight = 9.6f;

std::unique_ptr<engine::Scene> BuildMainScene();

}  // namespace rf
