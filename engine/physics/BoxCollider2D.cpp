/*
 * Places a sized box in its body's frame and has the shape rewritten when the size changes.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 s) {
    size_ = glm::max(s, glm::vec2(0.0f));
    ShapeChanged();
}

ColliderShape2D BoxCollider2D::Shape(const ColliderPlacement2D& at) const {
    glm::vec2 o = offset() * at.scale;
    float c = std::cos(at.angle), s = std::sin(at.angle);
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Box;
    // With offset (1, 0), scale (2, 2) and a quarter turn, the center lies (0, 2) from the origin.
    shape.center = at.origin + glm::vec2(c * o.x - s * o.y, s * o.x + c * o.y);
    shape.halfSize = glm::vec2(0.5f * size_.x * at.scale.x, 0.5f * size_.y * at.scale.y);
    shape.angle = at.angle;
    return shape;
}

}  // namespace engine
