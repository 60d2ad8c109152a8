#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/box2d/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

using b2conv::AngleZ;
using b2conv::ToB2;
using b2conv::ToGlm;
using b2conv::XY;

namespace {
b2BodyType ToB2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Whether a collider of this body should be back in the world on its own.
bool StaysInWorld(const Collider2D* c) {
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) return false;
    for (const GameObject* g = c->gameObject(); g; g = g->parent())
        if (g->IsDestroyPending()) return false;
    return true;
}
}  // namespace

// Room for the first shape is made with the body, not when the shape first
// joins it (a pooled piece first taken in the middle of a run).
Rigidbody2D::Rigidbody2D() {
    colliders_.reserve(1);
}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnEnable() {
    EnsureBody();
    if (!body_->IsEnabled()) {
        PushTransform();
        body_->SetEnabled(true);
    }
}

void Rigidbody2D::OnDisable() {
    if (!body_ || !body_->IsEnabled()) return;
    if (world_->isSubWorld()) {
        // A world of its own keeps no idle bodies: one that comes back is
        // made anew, so the world's history is only what happened in it.
        DropBody();
        leaving_.clear();
        hasMove_ = hasTurn_ = false;
        return;
    }
    {
        PhysicsWorld2D::Removal removal(*world_, nullptr, this, true);
        body_->SetEnabled(false);
    }
    for (Collider2D* c : colliders_) ++c->contactGen_;
    hasMove_ = hasTurn_ = false;
}

NativeHandle<native::PhysicsBody> Rigidbody2D::EnsureBody() {
    PhysicsWorld2D& here = PhysicsWorld2D::For(*gameObject());
    if (body_ && world_ == &here) return body_;
    std::vector<Collider2D*> moving;
    if (body_) moving = LeaveWorld();
    world_ = &here;
    Transform& t = transform();
    lastPos_ = XY(t.position());
    lastAngle_ = AngleZ(t.rotation());
    seenChange_ = t.changeCount();
    b2BodyDef def;
    def.type = ToB2Type(type_);
    def.position = ToB2(lastPos_);
    def.angle = lastAngle_;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = glm::radians(angularVelocity_);
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.gravityScale = gravityScale_;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->native()->CreateBody(&def);
    world_->RegisterBody(this);
    AdoptColliders();
    for (Collider2D* c : moving)
        if (StaysInWorld(c)) c->Attach();
    ApplyMass();
    return body_;
}

void Rigidbody2D::AdoptColliders() {
    // Colliders already in the world (on static bodies, or on an ancestor's
    // body) move over to this body. The list is a kept one, taken out while
    // in use, so a nested call gets a list of its own.
    thread_local std::vector<Collider2D*> kept;
    std::vector<Collider2D*> found;
    found.swap(kept);
    found.clear();
    gameObject()->GetComponentsInChildren<Collider2D>(found, true);
    for (Collider2D* c : found)
        if (c->fixture_ && c->rb_ != this && c->FindRigidbody() == this) c->Rebuild();
    found.clear();
    if (found.capacity() > kept.capacity()) found.swap(kept);
}

std::vector<Collider2D*> Rigidbody2D::LeaveWorld() {
    DropBody();
    std::vector<Collider2D*> cols(leaving_);
    leaving_.clear();
    return cols;
}

void Rigidbody2D::DropBody() {
    if (!body_) return;
    // What the body was doing is kept for the one that replaces it.
    velocity_ = ToGlm(body_->GetLinearVelocity());
    angularVelocity_ = glm::degrees(body_->GetAngularVelocity());
    leaving_.clear();
    leaving_.swap(colliders_);
    for (Collider2D* c : leaving_) c->Detach();
    {
        PhysicsWorld2D::Removal removal(*world_, nullptr, this, true);
        world_->native()->DestroyBody(body_);
    }
    body_ = nullptr;
    world_->UnregisterBody(this);
}

void Rigidbody2D::ReleaseBody() {
    if (!body_) return;
    std::vector<Collider2D*> cols = LeaveWorld();
    // Colliders that stay go onto static bodies (or an ancestor's body).
    for (Collider2D* c : cols)
        if (StaysInWorld(c)) c->Attach();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    float k = md.mass > 0.0f ? mass_ / md.mass : 0.0f;
    md.I *= k;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::PushTransform() {
    Transform& t = transform();
    seenChange_ = t.changeCount();
    glm::vec2 p = XY(t.position());
    float a = AngleZ(t.rotation());
    lastPos_ = p;
    lastAngle_ = a;
    if (ToGlm(body_->GetPosition()) == p && body_->GetAngle() == a) return;
    body_->SetTransform(ToB2(p), a);
    if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

void Rigidbody2D::BeginMove(float dt, glm::vec2 gravity) {
    if (!hasMove_ && !hasTurn_) return;
    if (type_ == RigidbodyType2D::Static) {
        // Nothing moves a static body but a teleport.
        Transform& t = transform();
        if (hasMove_) t.SetPosition(glm::vec3(moveTarget_, t.position().z));
        if (hasTurn_) t.SetRotation(b2conv::FromAngleZ(turnTarget_));
        PushTransform();
        hasMove_ = hasTurn_ = false;
        return;
    }
    bool dynamic = type_ == RigidbodyType2D::Dynamic;
    if (hasMove_) {
        savedVelocity_ = ToGlm(body_->GetLinearVelocity());
        glm::vec2 v = (moveTarget_ - ToGlm(body_->GetPosition())) / dt;
        // The solver adds gravity and applies damping before it moves the body.
        if (dynamic) v = v * (1.0f + dt * drag_) - dt * gravityScale_ * gravity;
        body_->SetLinearVelocity(ToB2(v));
        movingLinear_ = true;
    }
    if (hasTurn_ && !freezeRotation_) {
        savedAngular_ = body_->GetAngularVelocity();
        float w = (turnTarget_ - body_->GetAngle()) / dt;
        if (dynamic) w *= 1.0f + dt * angularDrag_;
        body_->SetAngularVelocity(w);
        movingAngular_ = true;
    }
    hasMove_ = hasTurn_ = false;
    body_->SetAwake(true);
}

void Rigidbody2D::EndMove() {
    if (movingLinear_) body_->SetLinearVelocity(ToB2(savedVelocity_));
    if (movingAngular_) body_->SetAngularVelocity(savedAngular_);
    movingLinear_ = movingAngular_ = false;
}

void Rigidbody2D::WriteBackTransform() {
    Transform& t = transform();
    glm::vec2 p = ToGlm(body_->GetPosition());
    float a = body_->GetAngle();
    if (p != lastPos_) {
        float z = t.position().z;
        t.SetPosition(glm::vec3(p, z));
        lastPos_ = p;
    }
    if (a != lastAngle_) {
        t.SetRotation(b2conv::FromAngleZ(a));
        lastAngle_ = a;
    }
    MarkTransformSeen();
}

void Rigidbody2D::MarkTransformSeen() {
    seenChange_ = transform().changeCount();
    // Colliders on this same object share the transform the body just wrote.
    for (Collider2D* c : colliders_)
        if (c->gameObject() == gameObject()) c->seenChange_ = seenChange_;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (!body_) return;
    {
        // Box2D ends every contact of the body; both sides are still there.
        PhysicsWorld2D::Removal removal(*world_, nullptr, this, false);
        body_->SetType(ToB2Type(t));
    }
    // Have the next step look for the new contacts at its start, not its end.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    for (Collider2D* c : colliders_) ++c->contactGen_;
    ApplyMass();
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? ToGlm(body_->GetPosition()) : XY(transform().position());
}

void Rigidbody2D::SetPosition(glm::vec2 p) {
    Transform& t = transform();
    t.SetPosition(glm::vec3(p, t.position().z));
    if (body_) PushTransform();
}

float Rigidbody2D::rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : AngleZ(transform().rotation()));
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(b2conv::FromAngleZ(glm::radians(degrees)));
    if (body_) PushTransform();
}

void Rigidbody2D::MovePosition(glm::vec2 p) {
    moveTarget_ = p;
    hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    turnTarget_ = glm::radians(degrees);
    hasTurn_ = true;
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? ToGlm(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

float Rigidbody2D::mass() const {
    if (!useAutoMass_) return mass_;
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    float m = 0.0f;
    for (const Collider2D* c : colliders_) {
        b2MassData md;
        c->fixture_->GetMassData(&md);
        m += md.mass;
    }
    return m;
}

void Rigidbody2D::SetMass(float m) {
    mass_ = std::max(m, 1e-6f);
    useAutoMass_ = false;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    ApplyMass();  // Box2D recomputes the mass when rotation is locked or freed
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
    detection_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    return body_ && !body_->IsAwake();
}

}  // namespace engine
