#pragma once
// Between the engine's glm types and Box2D's. Only engine/physics includes this.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::b2conv {

inline b2Vec2 ToB2(glm::vec2 v) {
    return b2Vec2(v.x, v.y);
}
inline glm::vec2 ToGlm(const b2Vec2& v) {
    return glm::vec2(v.x, v.y);
}
inline glm::vec2 XY(const glm::vec3& v) {
    return glm::vec2(v.x, v.y);
}

// The turn of a rotation about the z axis, in radians.
inline float AngleZ(const glm::quat& q) {
    glm::vec3 r = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(r.y, r.x);
}
inline glm::quat FromAngleZ(float radians) {
    return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f));
}

inline glm::vec2 Rotate(glm::vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

}  // namespace engine::b2conv
