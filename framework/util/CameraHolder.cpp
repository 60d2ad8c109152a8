/*
 * Tests whether a transform's position, not its extent, lies inside the camera's view, edges
 * included.
 */
#include "framework/util/CameraHolder.h"

namespace rf {

bool CameraHolder::ChkInScreen(const engine::Transform& t) {
    if (!MainCamera) return true;
    glm::vec3 v = MainCamera->WorldToViewportPoint(t.position());
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
}

}  // namespace rf
