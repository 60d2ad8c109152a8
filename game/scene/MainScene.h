#pragma once
#include <memory>

#include "engine/core/Scene.h"

namespace rf {

// The scene "Main": the bus, the flow machine's owner, the routine host and
// the camera. Screens, furnaces and managers join it as they are built.
std::unique_ptr<engine::Scene> BuildMainScene();

}  // namespace rf
