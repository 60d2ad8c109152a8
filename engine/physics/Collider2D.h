#pragma once
// Base of the 2D colliders. A collider is a shape of the nearest Rigidbody2D
// on its object or an ancestor; without one it sits on a static body of its
// own. It takes part in contacts and queries only while it is enabled and its
// object active. The transform's scale applies to the shape.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/NativeHandle.h"

namespace engine {

class GameObject;
class PhysicsWorld2D;
class Rigidbody2D;

// Where a collider's own frame lies within its body's frame.
struct ColliderPlacement2D {
    glm::vec2 origin{0.0f};
    float angle = 0.0f;  // radians
    glm::vec2 scale{1.0f};
};

// A collider's shape in its body's frame, as plain data the physics backend
// makes its fixture from: a box (center, half size, turn) or a circle
// (center, radius). Sizes below the backend's least are raised to it there.
struct ColliderShape2D {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.0f};  // box
    float angle = 0.0f;        // box, radians
    float radius = 0.0f;       // circle
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger (sensor) reports overlaps and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 o);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    float density() const { return density_; }
    void SetDensity(float d);

    // The body this collider is (or would be, once enabled) a shape of.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider takes part in contacts and queries now: enabled,
    // its object active and its body (if any) simulated.
    bool inSimulation() const;

    // Point tests against the shape where the body is now.
    bool OverlapPoint(glm::vec2 p) const;
    // The point of the shape nearest to p (p itself when inside).
    glm::vec2 ClosestPoint(glm::vec2 p) const;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The concrete shape at the placement in the body's frame; asked again
    // (and the fixture rewritten in place, keeping its contacts) when the
    // size or the placement changes.
    virtual ColliderShape2D Shape(const ColliderPlacement2D& at) const = 0;
    // A size setter has the shape rewritten.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class PhysicsScope2D;
    friend class Rigidbody2D;

    void Attach();
    // `gone` false: the collider comes straight back, so both sides hear the exit.
    void Detach(bool gone = true);
    void Rebuild();
    void Reshape(const ColliderPlacement2D& at);
    Rigidbody2D* FindRigidbody() const;
    ColliderPlacement2D ComputePlacement() const;
    // Between steps: follow the transform, the layer and the parent.
    void Sync();
    // Before a query on this collider alone: its body and itself catch up
    // with their transforms, the rest of the world is left for the step.
    void SyncForQuery();

    PhysicsWorld2D* world_ = nullptr;
    NativeHandle<native::PhysicsFixture> fixture_;
    NativeHandle<native::PhysicsBody> ownBody_;  // the static body of a collider without a rigidbody
    Rigidbody2D* rb_ = nullptr;
    int worldIndex_ = -1;
    // Bumped whenever the collider's contacts are dropped, so reports
    // recorded before that are recognised as stale.
    uint32_t contactGen_ = 0;

    ColliderPlacement2D placement_;
    uint64_t seenChange_ = 0;
    int layer_ = 0;
    GameObject* parent_ = nullptr;

    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;
};

}  // namespace engine
