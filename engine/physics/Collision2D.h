#pragma once
// A collision as one of its two sides sees it. Like the usual engine
// convention, `collider`, `rigidbody` and `gameObject` are the OTHER side;
// `otherCollider` and `otherRigidbody` are the side receiving the call.
// Valid only during the callback.
#include <glm/glm.hpp>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    glm::vec2 point{0.0f};    // midway between the two surfaces
    glm::vec2 normal{0.0f};   // unit, pointing from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
};

class Collision2D {
public:
    static constexpr int kMaxContacts = 2;

    Collider2D* collider() const { return collider_; }
    Collider2D* otherCollider() const { return otherCollider_; }
    Rigidbody2D* rigidbody() const { return rigidbody_; }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_; }
    GameObject* gameObject() const { return gameObject_; }
    // The other body's velocity minus this one's, when the contact was made.
    glm::vec2 relativeVelocity() const { return relativeVelocity_; }

    // Exit reports carry no contact points.
    int contactCount() const { return contactCount_; }
    const ContactPoint2D& GetContact(int i) const { return contacts_[i < 0 ? 0 : (i > 1 ? 1 : i)]; }

private:
    friend class PhysicsWorld2D;
    Collider2D* collider_ = nullptr;
    Collider2D* otherCollider_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    Rigidbody2D* otherRigidbody_ = nullptr;
    GameObject* gameObject_ = nullptr;
    glm::vec2 relativeVelocity_{0.0f};
    int contactCount_ = 0;
    ContactPoint2D contacts_[kMaxContacts];
};

}  // namespace engine
