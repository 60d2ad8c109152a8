/*
 * Runs a separate physics world for one object's subtree, made by the scene's main world on first
 * use and handed back to it through Retire. Step simulates it, and Renew swaps it for a fresh one.
 */
#include "engine/physics/PhysicsScope2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

PhysicsWorld2D& PhysicsScope2D::world() {
    Register();
    if (!world_) world_ = scene()->GetSystem<PhysicsWorld2D>().NewSubWorld();
    return *world_;
}

void PhysicsScope2D::Renew() {
    Register();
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
    // The old world is retired only after everything has left it, and the new one is in place
    // before anything enters.
    world_ = main.NewSubWorld();
    if (old) main.Retire(old);
    // Only active and enabled components go back in; the others have just left the old world.
    for (Rigidbody2D* rb : bodies)
        if (rb->isActiveAndEnabled()) rb->EnsureBody();
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled()) c->Attach();
}

void PhysicsScope2D::Step(float dt) {
    world().Simulate(dt);
}

void PhysicsScope2D::Awake() {
    Register();
}

void PhysicsScope2D::Register() {
    auto& scopes = scene()->GetSystem<PhysicsWorld2D>().scopes_;
    // Awake, world() and Renew all register, so a scope already listed is not added twice.
    if (std::find(scopes.begin(), scopes.end(), this) == scopes.end()) scopes.push_back(this);
}

void PhysicsScope2D::OnDestroy() {
    // The scene or its physics world may already be gone here; then the pointer is only dropped.
    Scene* s = scene();
    auto* main = s ? s->FindSystem<PhysicsWorld2D>() : nullptr;
    if (main) std::erase(main->scopes_, this);
    if (world_ && main) main->Retire(world_);
    world_ = nullptr;
}

}  // namespace engine
