#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/Box2DConvert.h"

namespace engine {

namespace {
void WriteCircle(b2CircleShape& s, const ColliderPlacement2D& at, glm::vec2 offset, float radius) {
    s.m_p = b2conv::ToB2(at.origin + b2conv::Rotate(offset * at.scale, at.angle));
    s.m_radius = radius * std::max(at.scale.x, at.scale.y);
}
}  // namespace

void CircleCollider2D::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

b2Fixture* CircleCollider2D::MakeFixture(b2Body* body, b2FixtureDef& def,
                                         const ColliderPlacement2D& at) const {
    b2CircleShape shape;
    WriteCircle(shape, at, offset(), radius_);
    def.shape = &shape;
    return body->CreateFixture(&def);
}

void CircleCollider2D::RewriteShape(b2Fixture* fixture, const ColliderPlacement2D& at) const {
    WriteCircle(*static_cast<b2CircleShape*>(fixture->GetShape()), at, offset(), radius_);
}

}  // namespace engine
