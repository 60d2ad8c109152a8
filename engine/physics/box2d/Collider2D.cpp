/*
 * Puts a collider into the simulation as one Box2D fixture and keeps that fixture in step with its
 * object. Attach hangs it on the nearest rigid body above, or on a static body made for it; Detach
 * takes it out and raises contactGen_, by which the world tells stale contact reports from current
 * ones. Before a step the world calls Sync, which compares layer, change count, parent and
 * placement with the values last seen and refilters, moves, reshapes or rebuilds as needed.
 * Setters store their value first, so they also work while fixture_ is null.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/box2d/Box2DConvert.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2conv::AngleZ;
using b2conv::ToB2;
using b2conv::ToGlm;
using b2conv::XY;

namespace {
bool Near(const ColliderPlacement2D& a, const ColliderPlacement2D& b) {
    constexpr float eps = 1e-5f;
    return std::abs(a.origin.x - b.origin.x) <= eps && std::abs(a.origin.y - b.origin.y) <= eps &&
           std::abs(a.angle - b.angle) <= eps && std::abs(a.scale.x - b.scale.x) <= eps &&
           std::abs(a.scale.y - b.scale.y) <= eps;
}

// Sleeping bodies are not simulated, so without this a box resting on a collider that moved or
// shrank would stay hanging in the air.
void WakeTouching(b2Body* body) {
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// Friction and bounciness are mixed when a contact is made; refresh the
// contacts that exist so a change applies at once.
template <class F>
void ForEachContactOf(b2Fixture* f, F&& fn) {
    // Box2D lists contacts per body, and a body may carry several colliders, hence the test for
    // this fixture on either side.
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next)
        if (ce->contact->GetFixtureA() == f || ce->contact->GetFixtureB() == f) fn(ce->contact);
}
}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    Attach();
}
void Collider2D::OnDisable() {
    Detach();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* rb = g->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// The offset and turn stay zero for a bare collider or one on the body's own object, because there
// the body already sits at the transform; just the scale matters. It reads rb_, so that must be
// set first.
ColliderPlacement2D Collider2D::ComputePlacement() const {
    Transform& t = transform();
    glm::vec3 s = t.lossyScale();
    ColliderPlacement2D at;
    at.scale = glm::vec2(std::abs(s.x), std::abs(s.y));
    if (!rb_ || rb_->gameObject() == gameObject()) return at;
    // A child of the body's object: its frame inside the body's frame.
    Transform& bt = rb_->transform();
    float ba = AngleZ(bt.rotation());
    // The world offset is turned back by the body's angle: with the body at 90 degrees, a child
    // one unit above it in the world lands at (1, 0) in the body's frame.
    at.origin = b2conv::Rotate(XY(t.position()) - XY(bt.position()), -ba);
    at.angle = AngleZ(t.rotation()) - ba;
    return at;
}

void Collider2D::Attach() {
    if (fixture_) return;
    world_ = &PhysicsWorld2D::For(*gameObject());
    rb_ = FindRigidbody();
    parent_ = gameObject()->parent();
    layer_ = gameObject()->layer();
    b2Body* body = nullptr;
    if (rb_) {
        body = rb_->EnsureBody();
    } else {
        Transform& t = transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(XY(t.position()));
        def.angle = AngleZ(t.rotation());
        // A set ownBody_ marks a collider without a rigid body; Detach then destroys the whole
        // body and Sync moves it along with the transform.
        ownBody_ = world_->native()->CreateBody(&def);
        body = ownBody_;
    }
    placement_ = ComputePlacement();
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // The world finds its way from a fixture back to this collider through this pointer, so the
    // fixture must be gone before the collider is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = b2conv::MakeFixture(body, def, Shape(placement_));
    seenChange_ = transform().changeCount();
    world_->RegisterCollider(this);
    if (rb_) {
        rb_->colliders_.push_back(this);
        rb_->ApplyMass();
    }
}

// With gone set, this side hears no exit for the contacts it loses; Rebuild passes false, so there
// it does.
void Collider2D::Detach(bool gone) {
    if (!fixture_) return;
    {
        // Destroying a fixture or body makes Box2D report the end of its touching contacts at
        // once, inside this block. The marks must be up by then, and rb_ and contactGen_ must
        // still hold their old values, since the exit reports copy them.
        PhysicsWorld2D::Removal removal(*world_, this, nullptr, gone);
        if (ownBody_)
            world_->native()->DestroyBody(ownBody_);
        else
            fixture_->GetBody()->DestroyFixture(fixture_);
    }
    // Raised after the exits were recorded: they carry the same number as the enter they belong
    // to, while enters and stays still queued from this attachment no longer match and are
    // skipped.
    ++contactGen_;
    fixture_ = nullptr;
    ownBody_ = nullptr;
    world_->UnregisterCollider(this);
    if (rb_) {
        std::erase(rb_->colliders_, this);
        rb_->ApplyMass();
        rb_ = nullptr;
    }
}

// Ends the current contacts and makes the fixture anew, looking up world, body and layer again.
// Touching pairs therefore report an exit now and an enter in a later step.
void Collider2D::Rebuild() {
    if (!fixture_) return;
    Detach(false);
    Attach();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return fixture_ ? rb_ : FindRigidbody();
}

bool Collider2D::inSimulation() const {
    return fixture_ && fixture_->GetBody()->IsEnabled();
}

// Needs a live fixture. The contacts survive, unlike in Rebuild, so a collider that changes size
// causes no exit and enter by itself.
void Collider2D::Reshape(const ColliderPlacement2D& at) {
    placement_ = at;
    b2conv::RewriteShape(fixture_, Shape(at));
    if (rb_) rb_->ApplyMass();
    // Setting the same pose refreshes the broad-phase boxes of the new shape.
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    body->SetAwake(body->GetType() != b2_staticBody);
    WakeTouching(body);
}

void Collider2D::Sync() {
    GameObject* go = gameObject();
    if (go->layer() != layer_) {
        // Stored before Refilter, because the contact filter decides by layer_ and not by the
        // object's current layer. The layer is compared ahead of the change count, whose early
        // return would otherwise skip it.
        layer_ = go->layer();
        fixture_->Refilter();
    }
    uint64_t cc = transform().changeCount();
    if (cc == seenChange_) return;
    seenChange_ = cc;
    if (go->parent() != parent_) {
        parent_ = go->parent();
        // A new parent can mean another rigid body or another world, neither of which a fixture
        // can be moved to. Attach refreshes all the cached values, so nothing is left to do after
        // the rebuild.
        if (FindRigidbody() != rb_ || &PhysicsWorld2D::For(*go) != world_) {
            Rebuild();
            return;
        }
    }
    if (ownBody_) {
        Transform& t = transform();
        b2Vec2 p = ToB2(XY(t.position()));
        float a = AngleZ(t.rotation());
        // A change of scale alone also raises the count but leaves the pose equal; the static body
        // is then not moved and the placement check below handles the scale.
        if (p != ownBody_->GetPosition() || a != ownBody_->GetAngle()) {
            ownBody_->SetTransform(p, a);
            WakeTouching(ownBody_);
        }
    }
    ColliderPlacement2D at = ComputePlacement();
    if (!Near(at, placement_)) Reshape(at);
}

void Collider2D::SyncForQuery() {
    // The query reads this one fixture, so only it and its body catch up; a
    // whole-world sync would walk every collider for each contact handler
    // that asks for a closest point.
    if (rb_ && rb_->body_ && rb_->body_->IsEnabled() && rb_->transform().changeCount() != rb_->seenChange_)
        rb_->PushTransform();
    Sync();
}

void Collider2D::ShapeChanged() {
    if (!fixture_) return;
    Reshape(ComputePlacement());
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // A contact cannot turn from a touch into an overlap: start it again.
    Rebuild();
}

void Collider2D::SetOffset(glm::vec2 o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetFriction(float f) {
    friction_ = f;
    if (!fixture_) return;
    fixture_->SetFriction(f);
    ForEachContactOf(fixture_, [](b2Contact* c) { c->ResetFriction(); });
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = b;
    if (!fixture_) return;
    fixture_->SetRestitution(b);
    ForEachContactOf(fixture_, [](b2Contact* c) { c->ResetRestitution(); });
}

void Collider2D::SetDensity(float d) {
    // Negative densities become 0. Box2D does not recompute a body's mass when a fixture's density
    // changes, so ApplyMass has to follow.
    density_ = std::max(d, 0.0f);
    if (!fixture_) return;
    fixture_->SetDensity(density_);
    if (rb_) rb_->ApplyMass();
}

bool Collider2D::OverlapPoint(glm::vec2 p) const {
    if (!fixture_) return false;
    if (Physics2D::autoSyncTransforms()) const_cast<Collider2D*>(this)->SyncForQuery();
    // Catching up may rebuild the collider, so the fixture is tested again.
    if (!fixture_) return false;
    return fixture_->TestPoint(ToB2(p));
}

// Returns the point itself when it lies inside or when there is no fixture to measure against.
glm::vec2 Collider2D::ClosestPoint(glm::vec2 p) const {
    if (!fixture_) return p;
    if (Physics2D::autoSyncTransforms()) const_cast<Collider2D*>(this)->SyncForQuery();
    if (!fixture_) return p;
    if (fixture_->TestPoint(ToB2(p))) return p;
    const b2Transform& xf = fixture_->GetBody()->GetTransform();
    const b2Shape* shape = fixture_->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        auto* circle = static_cast<const b2CircleShape*>(shape);
        glm::vec2 c = ToGlm(b2Mul(xf, circle->m_p));
        glm::vec2 d = p - c;
        float len = glm::length(d);
        // Walks from the centre towards the point by one radius: centre (0, 0), radius 2 and point
        // (6, 8) give a length of 10, a factor of 0.2 and the result (1.2, 1.6).
        return len > 0.0f ? c + d * (circle->m_radius / len) : c;
    }
    // The nearest point of the box itself, without Box2D's contact skin.
    b2DistanceInput in;
    in.proxyA.Set(shape, 0);
    b2Vec2 q = ToB2(p);
    // The proxy keeps a pointer to q instead of a copy, so q has to outlive the b2Distance call.
    in.proxyB.Set(&q, 1, 0.0f);
    in.transformA = xf;
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache tells b2Distance to start from scratch; left unset, it would read garbage as
    // a starting simplex.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return ToGlm(out.pointA);
}

}  // namespace engine
