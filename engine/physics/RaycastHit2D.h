#pragma once
// What a 2D ray cast found; tests false when it found nothing.
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's body, none for a bare collider
    glm::vec2 point{0.0f};             // where the ray met the surface
    glm::vec2 normal{0.0f};            // the surface normal there, unit length
    float distance = 0.0f;             // from the ray's origin, in world units
    float fraction = 0.0f;             // distance as a share of the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
