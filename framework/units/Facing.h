#pragma once
// Turning an object so that its local x axis points along a direction.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace rf {

// A zero direction leaves the rotation as it was. Directions in the x-y plane
// turn about z only, as everything in the furnace does.
void PointXAxisAlong(engine::Transform& t, const glm::vec3& dir);

}  // namespace rf
