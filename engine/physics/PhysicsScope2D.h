#pragma once
// Gives an object's subtree a physics world of its own. Bodies and colliders
// under it live in that world, never meet anything outside it and are not
// stepped by the scene: the owner steps the world itself, so what happens in
// it depends only on what is inside. Renew() starts a fresh world with
// everything under the object added in scene order, so a world's course never
// depends on what happened in it before.
#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld2D;

class PhysicsScope2D : public Component {
public:
    PhysicsWorld2D& world();
    // A fresh world; every body and collider under the object moves into it,
    // bodies first, each in scene order. The old world goes once it is empty.
    void Renew();
    // One step of dt seconds with its contact reports.
    void Step(float dt);

    void Awake() override;
    void OnDestroy() override;

private:
    // Known to the scene's world, which finds scopes by their objects.
    void Register();

    PhysicsWorld2D* world_ = nullptr;
};

}  // namespace engine
