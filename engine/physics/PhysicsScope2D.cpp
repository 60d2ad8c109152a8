#include "engine/physics/PhysicsScope2D.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsWorld2D& PhysicsScope2D::world() {
    if (!world_) world_ = scene()->GetSystem<PhysicsWorld2D>().NewSubWorld();
    return *world_;
}

void PhysicsScope2D::Renew() {
    PhysicsWorld2D& main = scene()->GetSystem<PhysicsWorld2D>();
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    gameObject()->GetComponentsInChildren<Collider2D>(colliders, true);
    gameObject()->GetComponentsInChildren<Rigidbody2D>(bodies, true);
    // Out of the old world: what leaves it now hears no exit, as nothing
    // there is ever stepped again.
    for (Collider2D* c : colliders) c->Detach(false);
    for (Rigidbody2D* rb : bodies) rb->LeaveWorld();
    PhysicsWorld2D* old = world_;
    world_ = main.NewSubWorld();
    if (old) main.Retire(old);
    for (Rigidbody2D* rb : bodies)
        if (rb->isActiveAndEnabled()) rb->EnsureBody();
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled()) c->Attach();
}

void PhysicsScope2D::Step(float dt) {
    world().Simulate(dt);
}

void PhysicsScope2D::OnDestroy() {
    if (!world_) return;
    if (Scene* s = scene())
        if (auto* main = s->FindSystem<PhysicsWorld2D>()) main->Retire(world_);
    world_ = nullptr;
}

}  // namespace engine
