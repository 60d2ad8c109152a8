/*
 * Places a circle in its body's frame and has the shape rewritten when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

ColliderShape2D CircleCollider2D::Shape(const ColliderPlacement2D& at) const {
    glm::vec2 o = offset() * at.scale;
    float c = std::cos(at.angle), s = std::sin(at.angle);
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = at.origin + glm::vec2(c * o.x - s * o.y, s * o.x + c * o.y);
    // The circle stays round under uneven scale: radius 0.5 at (2, 3) becomes 1.5.
    shape.radius = radius_ * std::max(at.scale.x, at.scale.y);
    return shape;
}

}  // namespace engine
