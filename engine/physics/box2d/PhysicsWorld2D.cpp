/*
 * Runs a Box2D world for the engine's bodies and colliders and turns its contacts into component
 * callbacks. Simulate pushes moved transforms in, steps, writes poses back, adds the stays and
 * dispatches. Record copies each report into events_, since the Box2D contact may be gone when a
 * handler hears of it; generation numbers, exit marks and pinned objects keep those copies usable
 * while handlers change the scene. The flags stepping_ and dispatching_ stop a step from starting
 * inside another. Queries gather fixtures by bounding box or ray, test them exactly and put
 * results in a fixed order.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/box2d/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsScope2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using b2conv::ToB2;
using b2conv::ToGlm;

namespace {
// Starting capacities that spare allocations in normal play, not limits: the vectors still grow
// past them.
constexpr size_t kReserveEvents = 1024;
constexpr size_t kReserveBodies = 512;
// Rays longer than this are cut: Box2D needs an end point.
constexpr float kLongestRay = 1e6f;

// Undoes the cast made in Collider2D::Attach.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Whether a query reports this fixture.
bool Accepts(const b2Fixture* f, uint32_t layerMask) {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers()) return false;
    // Picks the layer's bit out of the mask: layer 3 with mask 8 gives 8 >> 3 = 1, accepted. The &
    // 31 keeps the shift within the width of the mask.
    return (layerMask >> (static_cast<unsigned>(c->gameObject()->layer()) & 31u)) & 1u;
}
}  // namespace

// Box2D's hooks inside its step: they only read and record.
class PhysicsWorld2D::Callbacks : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld2D& w) : w_(w) {}

    // Goes by the cached layer_, which Collider2D::Sync updates right before it asks for a
    // refilter. Box2D keeps the answer for an existing contact until then.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        return a && b && Physics2D::LayersCollide(a->layer_, b->layer_);
    }
    // Contacts noted in begun_ already have their enter for this step, so CollectStays leaves them
    // out.
    void BeginContact(b2Contact* c) override {
        w_.Record(EventKind::Enter, c);
        if (w_.stepping_) w_.begun_.push_back(c);
    }
    // Comes from within a step and also from outside one, when a fixture or body with touching
    // contacts is destroyed.
    void EndContact(b2Contact* c) override { w_.Record(EventKind::Exit, c); }

private:
    PhysicsWorld2D& w_;
};

// The marks last as long as this object, and the destructor clears them instead of restoring
// earlier ones, so removals must not be nested.
PhysicsWorld2D::Removal::Removal(PhysicsWorld2D& w, const Collider2D* c, const Rigidbody2D* rb, bool gone)
    : w_(w) {
    w_.removingCollider_ = c;
    w_.removingBody_ = rb;
    w_.removalGone_ = gone;
}

PhysicsWorld2D::Removal::~Removal() {
    w_.removingCollider_ = nullptr;
    w_.removingBody_ = nullptr;
    w_.removalGone_ = true;
}

PhysicsWorld2D::PhysicsWorld2D()
    : world_(new b2World(b2Vec2(0.0f, -9.81f))),
      callbacks_(std::make_unique<Callbacks>(*this)) {
    // Box2D keeps bare pointers to the listener and filter, so callbacks_ has to live as long as
    // they are installed.
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    seenMatrix_ = Physics2D::layerMatrixVersion();
    bodies_.reserve(kReserveBodies);
    colliders_.reserve(kReserveBodies);
    events_.reserve(kReserveEvents);
    begun_.reserve(kReserveEvents);
    dropped_.reserve(64);
    pinned_.reserve(64);
    scratch_.reserve(64);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The scene tore down every component before its systems; whatever is
    // still pinned only needs its memory back.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // Pairs with the new in the constructor.
    delete world_.get();
}

glm::vec2 PhysicsWorld2D::gravity() const {
    return ToGlm(world_->GetGravity());
}
void PhysicsWorld2D::SetGravity(glm::vec2 g) {
    world_->SetGravity(ToB2(g));
}

void PhysicsWorld2D::SetIterations(int velocityIterations, int positionIterations) {
    // Fewer than one iteration would leave contacts unsolved. Sub-worlds are not touched here;
    // they copied their numbers in NewSubWorld.
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

int PhysicsWorld2D::bodyCount() const {
    return world_->GetBodyCount();
}

// The contact list also holds pairs whose bounding boxes overlap without the shapes touching, so
// these are filtered out.
int PhysicsWorld2D::touchingContactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

void PhysicsWorld2D::RegisterBody(Rigidbody2D* rb) {
    rb->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}

// Removes in constant time by moving the last body into the gap: taking A out of [A, B, C] gives
// [C, B], with C now at index 0. A body that is not registered is ignored.
void PhysicsWorld2D::UnregisterBody(Rigidbody2D* rb) {
    if (rb->worldIndex_ < 0) return;
    auto i = static_cast<size_t>(rb->worldIndex_);
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = static_cast<int>(i);
    bodies_.pop_back();
    // Has to come last: when rb is itself the last entry, the lines above write its old index back
    // into it.
    rb->worldIndex_ = -1;
}

void PhysicsWorld2D::RegisterCollider(Collider2D* c) {
    c->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}

// The same swap as for bodies. It changes the order of the list, which SyncTransforms allows for
// while it walks it.
void PhysicsWorld2D::UnregisterCollider(Collider2D* c) {
    if (c->worldIndex_ < 0) return;
    auto i = static_cast<size_t>(c->worldIndex_);
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = static_cast<int>(i);
    colliders_.pop_back();
    c->worldIndex_ = -1;
}

void PhysicsWorld2D::FixedStep(Scene&) {
    SweepRetired();
    Simulate(Time::fixedDeltaTime());
}

// Walks from the object up to the root, so the innermost enabled scope wins; disabled scopes are
// passed over.
PhysicsWorld2D& PhysicsWorld2D::For(GameObject& go) {
    PhysicsWorld2D& main = go.scene()->GetSystem<PhysicsWorld2D>();
    if (main.scopes_.empty()) return main;
    // A handful of scopes: pointer tests up the parents beat a component search.
    for (GameObject* g = &go; g; g = g->parent())
        for (PhysicsScope2D* scope : main.scopes_)
            if (scope->gameObject() == g && scope->enabled()) return scope->world();
    return main;
}

PhysicsWorld2D* PhysicsWorld2D::NewSubWorld() {
    SweepRetired();
    auto w = std::make_unique<PhysicsWorld2D>();
    w->sub_ = true;
    w->SetGravity(gravity());
    w->velocityIterations_ = velocityIterations_;
    w->positionIterations_ = positionIterations_;
    subWorlds_.push_back(std::move(w));
    // The pointer stays valid when subWorlds_ grows, because the vector holds owning pointers and
    // not the worlds themselves.
    return subWorlds_.back().get();
}

// May free the world before returning if it is already empty and idle, so the caller must not use
// the pointer afterwards. Otherwise a later sweep frees it. Null is accepted.
void PhysicsWorld2D::Retire(PhysicsWorld2D* sub) {
    if (sub) sub->retired_ = true;
    SweepRetired();
}

void PhysicsWorld2D::SweepRetired() {
    std::erase_if(subWorlds_, [](const std::unique_ptr<PhysicsWorld2D>& w) {
        // A contact handler of the sub-world may be what retires it; freeing it then would destroy
        // the event queue Dispatch is still walking.
        return w->retired_ && w->bodies_.empty() && w->colliders_.empty() && !w->dispatching_ && !w->stepping_;
    });
}

void PhysicsWorld2D::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_->IsEnabled() && rb->transform().changeCount() != rb->seenChange_) rb->PushTransform();
    // A collider that finds a new body rebuilds itself, which moves it to the
    // end of this list and another one into its place: visit that one too.
    for (size_t i = 0; i < colliders_.size();) {
        Collider2D* c = colliders_[i];
        c->Sync();
        // Say B in [A, B, C] rebuilds: the list becomes [A, C, B], slot 1 now holds C, and i stays
        // put to visit it. B comes up again at the end with nothing left to do. The size test
        // covers a collider that moved to another world and left the list shorter.
        if (i < colliders_.size() && colliders_[i] == c) ++i;
    }
}

void PhysicsWorld2D::Simulate(float dt) {
    // Not from inside a step or from a contact handler.
    if (dt <= 0.0f || stepping_ || dispatching_) return;
    // Box2D asks the filter again just for contacts flagged by Refilter, so after a change of the
    // layer matrix each collider is flagged once.
    if (seenMatrix_ != Physics2D::layerMatrixVersion()) {
        seenMatrix_ = Physics2D::layerMatrixVersion();
        for (Collider2D* c : colliders_) c->fixture_->Refilter();
    }
    SyncTransforms();
    glm::vec2 g = gravity();
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_->IsEnabled()) rb->BeginMove(dt, g);

    // While this is set, new contacts go into begun_, and queries do not push transforms into the
    // locked Box2D world.
    stepping_ = true;
    world_->Step(dt, velocityIterations_, positionIterations_);
    stepping_ = false;

    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body->IsEnabled()) continue;
        bool moved = rb->movingLinear_ || rb->movingAngular_;
        rb->EndMove();
        // Sleeping bodies did not move, so their transforms are left alone. One with a pending
        // move is written back even if it fell asleep during the step.
        if (body->GetType() != b2_staticBody && (moved || body->IsAwake())) rb->WriteBackTransform();
    }
    // The stays are gathered before any handler runs, because handlers may destroy contacts and
    // this walks Box2D's own list.
    CollectStays();
    Dispatch();
}

// Copies all that Deliver needs, as neither the contact nor the velocities can be relied on later.
// During a dispatch the new event joins the pass under way.
void PhysicsWorld2D::Record(EventKind kind, NativeHandle<native::PhysicsContact> contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    Event e;
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = a;
    e.b = b;
    e.rbA = a->rb_;
    e.rbB = b->rb_;
    // These numbers tie the report to the current attachment of both colliders; Dispatch compares
    // them with the live values.
    e.genA = a->contactGen_;
    e.genB = b->contactGen_;
    // An enter found in Box2D's collision pass gets the speeds of approach, from before the solver
    // answers the hit. A stay gets those left after the step.
    e.velA = ToGlm(fa->GetBody()->GetLinearVelocity());
    e.velB = ToGlm(fb->GetBody()->GetLinearVelocity());
    if (kind == EventKind::Exit) {
        auto side = [&](const Collider2D* c) {
            // Dropping a body ends the contacts of all its colliders, so each of them counts as
            // removed. The null test matters: bare colliders have a null rb_ and would otherwise
            // match whenever no body is being removed.
            bool removing = c == removingCollider_ || (removingBody_ && c->rb_ == removingBody_);
            if (!removing) return Side::Stayed;
            return removalGone_ ? Side::Left : Side::Rebuilt;
        };
        e.sideA = side(a);
        e.sideB = side(b);
    } else if (!e.trigger) {
        // Exits and triggers skip this and keep a point count of 0. Box2D yields at most two
        // points per manifold, which is what the event's arrays hold.
        int n = contact->GetManifold()->pointCount;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = n;
        e.normal = ToGlm(wm.normal);
        for (int i = 0; i < n; ++i) {
            e.points[i] = ToGlm(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
    }
    events_.push_back(e);
}

// Box2D has no callback for a lasting touch, so stays come from its contact list. Sleeping pairs
// remain in that list and are reported too. The pointers in begun_ are sorted for the binary
// search and serve as identities.
void PhysicsWorld2D::CollectStays() {
    std::sort(begun_.begin(), begun_.end());
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        if (std::binary_search(begun_.begin(), begun_.end(), NativeHandle<native::PhysicsContact>(c))) continue;
        Record(EventKind::Stay, c);
    }
    begun_.clear();
}

// The generations are compared along with the pair, so a collider that left and touched the same
// partner again is not mistaken for its earlier self.
bool PhysicsWorld2D::WasDropped(const Event& e) const {
    for (const DroppedPair& d : dropped_)
        if (d.a == e.a && d.b == e.b && d.genA == e.genA && d.genB == e.genB) return true;
    return false;
}

// Example: a handler disables B while an enter of A and B with generations 0 and 0 is queued. The
// exit is recorded with 0 and 0, then B's generation becomes 1. The enter no longer matches and
// goes into dropped_, the exit is found there, and neither side hears of the pair.
void PhysicsWorld2D::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    // Index loop over copies: handlers make more reports (an object they
    // turn off ends its contacts), which land at the end of this same pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Tells PinIfReferenced where the unfinished part of the queue begins.
        cursor_ = i;
        const Event e = events_[i];
        if (e.kind == EventKind::Exit) {
            // A pair whose start nobody heard of does not end either.
            if (WasDropped(e)) continue;
        } else if (e.a->contactGen_ != e.genA || e.b->contactGen_ != e.genB) {
            // One side left the world after this was recorded.
            if (e.kind == EventKind::Enter) dropped_.push_back({e.a, e.b, e.genA, e.genB});
            continue;
        }
        // A hears first. Deliver checks the live state for each side, so if A's handler turns B
        // off, B is not told.
        Deliver(e, true);
        Deliver(e, false);
    }
    events_.clear();
    dropped_.clear();
    cursor_ = 0;
    dispatching_ = false;
    // Released last, when no queued event points at these objects any more; dropping a reference
    // here may destroy them.
    pinned_.clear();
}

namespace {
template <class F>
void CallComponents(GameObject* go, F&& call) {
    const auto& comps = go->components();
    // The size is read anew in each round, as a handler may add components to the object it is
    // called on.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        // A std::exception from one handler is logged and the remaining components still get their
        // call.
        try {
            call(c);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
}
}  // namespace

void PhysicsWorld2D::Deliver(const Event& e, bool sideA) {
    Collider2D* self = sideA ? e.a : e.b;
    Collider2D* other = sideA ? e.b : e.a;
    // A side that left the world hears nothing, nor does one that left and
    // came back since (a pooled object handed out again); a rebuilt side
    // hears the end of its old contact.
    Side why = sideA ? e.sideA : e.sideB;
    if (why == Side::Left) return;
    // A rebuilt side is exempt from this check, because its rebuild has already raised its
    // generation.
    if (why == Side::Stayed && self->contactGen_ != (sideA ? e.genA : e.genB)) return;
    if (!self->IsAlive() || self->IsDestroyPending()) return;
    GameObject* go = self->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
    Rigidbody2D* ownBody = sideA ? e.rbA : e.rbB;
    GameObject* bodyObject = ownBody && ownBody->IsAlive() ? ownBody->gameObject() : nullptr;
    // The callbacks go to the collider's object and to its body's object. When both are the same,
    // this keeps the components from being told twice.
    if (bodyObject == go) bodyObject = nullptr;

    if (e.trigger) {
        auto call = [&](Component* c) {
            if (e.kind == EventKind::Enter)
                c->OnTriggerEnter2D(other);
            else if (e.kind == EventKind::Stay)
                c->OnTriggerStay2D(other);
            else
                c->OnTriggerExit2D(other);
        };
        CallComponents(go, call);
        if (bodyObject) CallComponents(bodyObject, call);
        return;
    }
    Collision2D col;
    col.collider_ = other;
    col.otherCollider_ = self;
    col.rigidbody_ = sideA ? e.rbB : e.rbA;
    col.otherRigidbody_ = ownBody;
    col.gameObject_ = other->gameObject();
    // The other side's velocity as seen from this one: with A at (3, 0) and B at rest, A gets (-3,
    // 0) and B gets (3, 0).
    col.relativeVelocity_ = sideA ? e.velB - e.velA : e.velA - e.velB;
    col.contactCount_ = e.pointCount;
    // Box2D's normal points from A to B; each side gets it pointing at itself.
    glm::vec2 n = sideA ? -e.normal : e.normal;
    for (int i = 0; i < e.pointCount; ++i)
        col.contacts_[i] = ContactPoint2D{e.points[i], n, e.separations[i]};
    auto call = [&](Component* c) {
        if (e.kind == EventKind::Enter)
            c->OnCollisionEnter2D(col);
        else if (e.kind == EventKind::Stay)
            c->OnCollisionStay2D(col);
        else
            c->OnCollisionExit2D(col);
    };
    CallComponents(go, call);
    if (bodyObject) CallComponents(bodyObject, call);
}

void PhysicsWorld2D::PinIfReferenced(Object& obj) {
    // Events before the cursor are finished. The one at the cursor still counts, because its
    // second side may yet have to be told.
    size_t from = dispatching_ ? cursor_ : 0;
    for (size_t i = from; i < events_.size(); ++i) {
        const Event& e = events_[i];
        // Compared as Object pointers, since a derived pointer need not have the same address as
        // its base.
        if (static_cast<Object*>(e.a) == &obj || static_cast<Object*>(e.b) == &obj ||
            static_cast<Object*>(e.rbA) == &obj || static_cast<Object*>(e.rbB) == &obj) {
            pinned_.push_back(obj.shared_from_this());
            // Handlers are given the collider's object as well, so it has to stay readable along
            // with the component. One match is enough, as a pin covers the whole queue.
            if (auto* c = dynamic_cast<Component*>(&obj); c && c->gameObject())
                pinned_.push_back(c->gameObject()->shared_from_this());
            return;
        }
    }
}

void PhysicsWorld2D::OnObjectDestroyed(Object& obj) {
    if (auto* c = dynamic_cast<Collider2D*>(&obj)) {
        // Detaching comes before pinning because it can queue exits that name this very collider.
        // Sub-worlds are asked too, since each has its own queue.
        c->Detach();
        PinIfReferenced(*c);
        for (auto& w : subWorlds_) w->PinIfReferenced(*c);
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&obj)) {
        rb->ReleaseBody();
        PinIfReferenced(*rb);
        for (auto& w : subWorlds_) w->PinIfReferenced(*rb);
    }
}

// ---- queries ----

void PhysicsWorld2D::PrepareQuery() {
    // Leaves the transforms alone during a step, when Box2D does not allow bodies to be changed.
    if (Physics2D::autoSyncTransforms() && !stepping_) SyncTransforms();
}

namespace {
// Fixtures whose broad-phase box holds an area; the exact test is the caller's.
class AabbCollector : public b2QueryCallback {
public:
    explicit AabbCollector(std::vector<NativeHandle<native::PhysicsFixture>>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // Returning true keeps the query going through the remaining fixtures.
        return true;
    }

private:
    std::vector<NativeHandle<native::PhysicsFixture>>& out_;
};

class RayCollector : public b2RayCastCallback {
public:
    RayCollector(uint32_t layerMask, std::vector<RaycastHit2D>* all) : mask_(layerMask), all_(all) {}
    // The return value steers Box2D's cast: -1 ignores the fixture, 1 goes on at full length, and
    // a fraction cuts the ray there.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(f, mask_)) return -1.0f;  // look through it
        RaycastHit2D h;
        h.collider = ColliderOf(f);
        h.point = ToGlm(point);
        h.normal = ToGlm(normal);
        h.fraction = fraction;
        if (all_) {
            all_->push_back(h);
            return 1.0f;
        }
        if (!best.collider || fraction < best.fraction) best = h;
        return fraction;  // only nearer hits from now on
    }
    RaycastHit2D best;

private:
    uint32_t mask_;
    std::vector<RaycastHit2D>* all_;
};

// The fraction and distance stay 0, so such a hit sorts ahead of those further along the ray, and
// its normal faces back along the ray.
RaycastHit2D StartInside(Collider2D* c, glm::vec2 origin, glm::vec2 dir) {
    RaycastHit2D h;
    h.collider = c;
    h.point = origin;
    h.normal = -dir;
    return h;
}

void FinishHit(RaycastHit2D& h, float length) {
    // A hit at fraction 0.25 of a ray 10 long is 2.5 away. An empty result keeps distance 0 and no
    // body.
    h.distance = h.fraction * length;
    h.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
}

// Newest first: the same answer whatever order the broad phase keeps.
bool Newer(const Collider2D* a, const Collider2D* b) {
    return a->GetInstanceID() > b->GetInstanceID();
}
}  // namespace

RaycastHit2D PhysicsWorld2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                     uint32_t layerMask) {
    PrepareQuery();
    float len = glm::length(direction);
    // Written as negations so that NaN is rejected along with a zero direction or a negative
    // distance.
    if (!(len > 0.0f) || !(distance >= 0.0f)) return {};
    glm::vec2 dir = direction / len;
    // An infinite distance becomes kLongestRay; fractions then refer to this shortened length,
    // which is why FinishHit is given reach.
    float reach = std::min(distance, kLongestRay);
    if (Physics2D::queriesStartInColliders()) {
        if (Collider2D* c = OverlapPoint(origin, layerMask)) {
            RaycastHit2D h = StartInside(c, origin, dir);
            FinishHit(h, reach);
            return h;
        }
    }
    // Box2D needs two different end points, so a cast of length 0 can find just what holds its
    // origin.
    if (reach <= 0.0f) return {};
    RayCollector rc(layerMask, nullptr);
    world_->RayCast(&rc, ToB2(origin), ToB2(origin + dir * reach));
    FinishHit(rc.best, reach);
    return rc.best;
}

void PhysicsWorld2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                                std::vector<RaycastHit2D>& out) {
    out.clear();
    PrepareQuery();
    float len = glm::length(direction);
    if (!(len > 0.0f) || !(distance >= 0.0f)) return;
    glm::vec2 dir = direction / len;
    float reach = std::min(distance, kLongestRay);
    if (Physics2D::queriesStartInColliders()) {
        // A Box2D cast passes over a shape whose inside holds the start, so those hits are
        // gathered separately.
        OverlapPointAll(origin, layerMask, found_);
        for (Collider2D* c : found_) out.push_back(StartInside(c, origin, dir));
    }
    if (reach > 0.0f) {
        RayCollector rc(layerMask, &out);
        world_->RayCast(&rc, ToB2(origin), ToB2(origin + dir * reach));
    }
    // The cast reports hits in no useful order. A stable sort keeps the colliders around the
    // origin, all at fraction 0, newest first.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    for (RaycastHit2D& h : out) FinishHit(h, reach);
}

void PhysicsWorld2D::OverlapPointAll(glm::vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    PrepareQuery();
    scratch_.clear();
    AabbCollector q(scratch_);
    b2AABB box;
    // A tiny box around the point picks the candidates; TestPoint then decides, since a bounding
    // box also covers empty corners.
    box.lowerBound = ToB2(point - glm::vec2(1e-4f));
    box.upperBound = ToB2(point + glm::vec2(1e-4f));
    world_->QueryAABB(&q, box);
    for (b2Fixture* f : scratch_)
        if (Accepts(f, layerMask) && f->TestPoint(ToB2(point))) out.push_back(ColliderOf(f));
    std::sort(out.begin(), out.end(), Newer);
}

// Keeps the newest hit while it scans, the same collider OverlapPointAll would list first, without
// a sort or a result list.
Collider2D* PhysicsWorld2D::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
    PrepareQuery();
    scratch_.clear();
    AabbCollector q(scratch_);
    b2AABB box;
    box.lowerBound = ToB2(point - glm::vec2(1e-4f));
    box.upperBound = ToB2(point + glm::vec2(1e-4f));
    world_->QueryAABB(&q, box);
    Collider2D* best = nullptr;
    for (b2Fixture* f : scratch_) {
        if (!Accepts(f, layerMask) || !f->TestPoint(ToB2(point))) continue;
        Collider2D* c = ColliderOf(f);
        if (!best || Newer(c, best)) best = c;
    }
    return best;
}

void PhysicsWorld2D::OverlapCircleAll(glm::vec2 center, float radius, uint32_t layerMask,
                                      std::vector<Collider2D*>& out) {
    out.clear();
    PrepareQuery();
    // A negative radius is treated as 0, which keeps the box's lower corner below its upper one.
    radius = std::max(radius, 0.0f);
    scratch_.clear();
    AabbCollector q(scratch_);
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    world_->QueryAABB(&q, box);
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    // The circle is already given in world coordinates, so it needs no transform; each fixture's
    // shape does need that of its body.
    identity.SetIdentity();
    for (b2Fixture* f : scratch_) {
        if (!Accepts(f, layerMask)) continue;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(ColliderOf(f));
    }
    std::sort(out.begin(), out.end(), Newer);
}

// Uses the member found_ for the full list, whose front is the newest collider; null when nothing
// overlaps.
Collider2D* PhysicsWorld2D::OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask) {
    OverlapCircleAll(center, radius, layerMask, found_);
    return found_.empty() ? nullptr : found_.front();
}

}  // namespace engine
