#pragma once
// Between the engine's types and Box2D's: the vectors, the handles the
// public physics classes hold, and the fixtures made from a collider's shape.
// Only the physics backend (this folder) and the engine tests include this.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/NativeHandle.h"
#include "engine/physics/Collider2D.h"

namespace engine {
template <>
struct NativeOf<native::PhysicsWorld> { using type = b2World; };
template <>
struct NativeOf<native::PhysicsBody> { using type = b2Body; };
template <>
struct NativeOf<native::PhysicsFixture> { using type = b2Fixture; };
template <>
struct NativeOf<native::PhysicsContact> { using type = b2Contact; };
}  // namespace engine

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

// A fixture of the collider's shape on the body; or the shape written again
// in place (keeping its contacts).
b2Fixture* MakeFixture(b2Body* body, b2FixtureDef& def, const ColliderShape2D& shape);
void RewriteShape(b2Fixture* fixture, const ColliderShape2D& shape);

}  // namespace engine::b2conv
