#pragma once
// A 2D rigid body. The colliders on its object and on descendants without a
// body of their own are its shapes. Rotations are in degrees.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NativeHandle.h"


namespace engine {

class Collider2D;
class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Continuous also sweeps against other moving bodies, not just static ones.
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // Where the body is now. Setting it teleports the body and its transform.
    glm::vec2 position() const;
    void SetPosition(glm::vec2 p);
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body to the point during the next step, sweeping the way there,
    // so it meets what lies in between. Its own velocity stays as it was.
    void MovePosition(glm::vec2 p);
    void MoveRotation(float degrees);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    // With automatic mass (the default) the mass comes from the colliders'
    // density and area; setting a mass turns that off.
    float mass() const;
    void SetMass(float m);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class PhysicsScope2D;
    friend class Collider2D;

    // The body in the world the object belongs to now; a body in another
    // world is dropped there and made anew (its colliders come along).
    NativeHandle<native::PhysicsBody> EnsureBody();
    void ReleaseBody();
    // Drops the body from its world; returns the colliders that were on it.
    std::vector<Collider2D*> LeaveWorld();
    // The same without the list: the colliders that were on it are left in
    // leaving_ until the caller clears it.
    void DropBody();
    void AdoptColliders();
    void ApplyMass();
    void PushTransform();
    // Around a step: turns a pending move into the velocity that reaches it,
    // then gives the body back the velocity it had.
    void BeginMove(float dt, glm::vec2 gravity);
    void EndMove();
    void WriteBackTransform();
    void MarkTransformSeen();

    PhysicsWorld2D* world_ = nullptr;
    NativeHandle<native::PhysicsBody> body_;
    int worldIndex_ = -1;
    std::vector<Collider2D*> colliders_;
    // The colliders of a body being dropped; swapped with colliders_, so
    // both keep their room and a body that comes back allocates nothing.
    std::vector<Collider2D*> leaving_;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    bool useAutoMass_ = true;
    bool freezeRotation_ = false;
    // Kept while there is no body, handed to it when it is made.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;

    // The pending MovePosition/MoveRotation and what the body had before it.
    bool hasMove_ = false, hasTurn_ = false;
    bool movingLinear_ = false, movingAngular_ = false;
    glm::vec2 moveTarget_{0.0f};
    float turnTarget_ = 0.0f;
    glm::vec2 savedVelocity_{0.0f};
    float savedAngular_ = 0.0f;

    // The transform as the body last saw it.
    uint64_t seenChange_ = 0;
    glm::vec2 lastPos_{0.0f};
    float lastAngle_ = 0.0f;
};

}  // namespace engine
