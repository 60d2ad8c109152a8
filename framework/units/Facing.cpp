/*
 * Turns an object by angle within the x-y plane and by the shortest arc elsewhere.
 */
#include "framework/units/Facing.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace rf {

void PointXAxisAlong(engine::Transform& t, const glm::vec3& dir) {
    float len2 = glm::dot(dir, dir);
    if (len2 < 1e-10f) return;
    glm::vec3 d = dir / std::sqrt(len2);
    // For (-1, 0, 0) this gives a half turn about z; the shortest arc has no single axis there.
    if (std::fabs(d.z) < 1e-6f) {
        t.SetRotation(glm::angleAxis(std::atan2(d.y, d.x), glm::vec3(0, 0, 1)));
        return;
    }
    t.SetRotation(glm::quat(glm::vec3(1, 0, 0), d));
}

}  // namespace rf
