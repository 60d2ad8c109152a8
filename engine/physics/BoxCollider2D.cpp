#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/physics/Box2DConvert.h"

namespace engine {

namespace {
void WriteBox(b2PolygonShape& s, const ColliderPlacement2D& at, glm::vec2 offset, glm::vec2 size) {
    // A box thinner than the solver's slop would be degenerate.
    float hx = std::max(0.5f * size.x * at.scale.x, b2_linearSlop);
    float hy = std::max(0.5f * size.y * at.scale.y, b2_linearSlop);
    glm::vec2 center = at.origin + b2conv::Rotate(offset * at.scale, at.angle);
    s.SetAsBox(hx, hy, b2conv::ToB2(center), at.angle);
}
}  // namespace

void BoxCollider2D::SetSize(glm::vec2 s) {
    size_ = glm::max(s, glm::vec2(0.0f));
    ShapeChanged();
}

b2Fixture* BoxCollider2D::MakeFixture(b2Body* body, b2FixtureDef& def, const ColliderPlacement2D& at) const {
    b2PolygonShape shape;
    WriteBox(shape, at, offset(), size_);
    def.shape = &shape;
    return body->CreateFixture(&def);
}

void BoxCollider2D::RewriteShape(b2Fixture* fixture, const ColliderPlacement2D& at) const {
    WriteBox(*static_cast<b2PolygonShape*>(fixture->GetShape()), at, offset(), size_);
}

}  // namespace engine
