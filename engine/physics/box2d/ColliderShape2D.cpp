// The fixtures of the colliders' shapes.
#include <algorithm>

#include "engine/physics/box2d/Box2DConvert.h"

namespace engine::b2conv {

namespace {
void WriteBox(b2PolygonShape& s, const ColliderShape2D& shape) {
    // A box thinner than the solver's slop would be degenerate.
    float hx = std::max(shape.halfSize.x, b2_linearSlop);
    // A half height of 0 thus becomes b2_linearSlop and still makes a valid polygon.
    float hy = std::max(shape.halfSize.y, b2_linearSlop);
    s.SetAsBox(hx, hy, ToB2(shape.center), shape.angle);
}
void WriteCircle(b2CircleShape& s, const ColliderShape2D& shape) {
    s.m_p = ToB2(shape.center);
    s.m_radius = shape.radius;
}
}  // namespace

b2Fixture* MakeFixture(b2Body* body, b2FixtureDef& def, const ColliderShape2D& shape) {
    if (shape.kind == ColliderShape2D::Kind::Circle) {
        b2CircleShape circle;
        WriteCircle(circle, shape);
        // The shape may live on the stack, since CreateFixture clones it. Afterwards def.shape
        // dangles, so the definition must get a new shape before any further use.
        def.shape = &circle;
        return body->CreateFixture(&def);
    }
    b2PolygonShape box;
    WriteBox(box, shape);
    def.shape = &box;
    return body->CreateFixture(&def);
}

// The casts are unchecked: the kind must be the one the fixture was made with. Mass and
// broad-phase boxes are left to the caller, as Collider2D::Reshape does.
void RewriteShape(b2Fixture* fixture, const ColliderShape2D& shape) {
    if (shape.kind == ColliderShape2D::Kind::Circle)
        WriteCircle(*static_cast<b2CircleShape*>(fixture->GetShape()), shape);
    else
        WriteBox(*static_cast<b2PolygonShape*>(fixture->GetShape()), shape);
}

}  // namespace engine::b2conv
