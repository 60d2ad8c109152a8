#pragma once
// The scene's 2D physics world. Each fixed step it pushes the transforms that
// code moved into the bodies, steps the simulation, writes the moving bodies
// back to their transforms and then tells the components about their
// contacts. Box2D only records contacts into buffers during its step; the
// callbacks run after it, so a handler may move, activate, deactivate or
// destroy anything.
//
// Contact reports, per pair of colliders: enter in the step they start to
// touch, stay in each later step while they touch (resting ones included),
// exit in the step they part or when one of them leaves the simulation
// (disabled, deactivated, destroyed). The side that left gets no exit.
// Kinematic and static bodies never touch each other (nor themselves): a
// moving piece that must meet walls is a dynamic body without gravity.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/NativeHandle.h"
#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit2D.h"


namespace engine {

class Collider2D;
class PhysicsScope2D;
class Rigidbody2D;

class PhysicsWorld2D : public SceneSystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // The world an object's bodies and colliders belong to: that of the
    // nearest PhysicsScope2D on it or above it, else its scene's.
    static PhysicsWorld2D& For(GameObject& go);

    // Worlds of their own (see PhysicsScope2D), owned by the scene's world:
    // same gravity and iterations, stepped only by their owner. A retired one
    // is freed once nothing lives in it.
    PhysicsWorld2D* NewSubWorld();
    void Retire(PhysicsWorld2D* sub);
    bool isSubWorld() const { return sub_; }
    int subWorldCount() const { return static_cast<int>(subWorlds_.size()); }

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 g);
    void SetIterations(int velocityIterations, int positionIterations);

    void FixedStep(Scene&) override;
    void OnObjectDestroyed(Object& obj) override;
    int order() const override { return -100; }

    // One step of dt seconds and its contact reports; FixedStep runs it with
    // the fixed time step.
    void Simulate(float dt);
    // Pushes the transforms that code moved since the last step into the bodies.
    void SyncTransforms();

    // The queries of Physics2D, on this world.
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask);
    void RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                    std::vector<RaycastHit2D>& out);
    Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask);
    void OverlapPointAll(glm::vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
    Collider2D* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask);
    void OverlapCircleAll(glm::vec2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out);

    // For tests and benchmarks: bodies in the world (the static bodies of bare
    // colliders included) and contacts that touch now.
    int bodyCount() const;
    int touchingContactCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Callbacks;

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    // Why an exit happened, per side: the pair parted, or that side left the
    // world (it hears nothing), or it was rebuilt and comes straight back.
    enum class Side : uint8_t { Stayed, Left, Rebuilt };
    // One recorded report of a pair; A and B as Box2D ordered them.
    struct Event {
        EventKind kind = EventKind::Enter;
        bool trigger = false;
        Side sideA = Side::Stayed, sideB = Side::Stayed;
        int pointCount = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        Rigidbody2D* rbA = nullptr;
        Rigidbody2D* rbB = nullptr;
        uint32_t genA = 0, genB = 0;
        glm::vec2 velA{0.0f}, velB{0.0f};
        glm::vec2 normal{0.0f};  // from A to B
        glm::vec2 points[2]{};
        float separations[2]{};
    };
    // A collider or body about to drop its contacts: its side of the exit
    // reports is marked as left, or as rebuilt when it comes straight back.
    class Removal {
    public:
        Removal(PhysicsWorld2D& w, const Collider2D* c, const Rigidbody2D* rb, bool gone);
        ~Removal();
        Removal(const Removal&) = delete;
        Removal& operator=(const Removal&) = delete;

    private:
        PhysicsWorld2D& w_;
    };

    NativeHandle<native::PhysicsWorld> native() const { return world_; }
    void RegisterBody(Rigidbody2D* rb);
    void UnregisterBody(Rigidbody2D* rb);
    void RegisterCollider(Collider2D* c);
    void UnregisterCollider(Collider2D* c);

    void Record(EventKind kind, NativeHandle<native::PhysicsContact> contact);
    void CollectStays();
    void Dispatch();
    void Deliver(const Event& e, bool sideA);
    bool WasDropped(const Event& e) const;
    void PinIfReferenced(Object& obj);
    void PrepareQuery();

    void SweepRetired();
    friend class PhysicsScope2D;
    std::vector<PhysicsScope2D*> scopes_;  // on the scene's world: every scope of the scene

    NativeHandle<native::PhysicsWorld> world_;  // owned
    std::unique_ptr<Callbacks> callbacks_;
    bool sub_ = false;
    bool retired_ = false;
    std::vector<std::unique_ptr<PhysicsWorld2D>> subWorlds_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    uint32_t seenMatrix_ = 0;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;

    std::vector<Event> events_;
    std::vector<NativeHandle<native::PhysicsContact>> begun_;  // contacts that began in this step
    struct DroppedPair {
        const Collider2D* a;
        const Collider2D* b;
        uint32_t genA, genB;
    };
    std::vector<DroppedPair> dropped_;
    // Keeps objects destroyed with reports still queued readable until told.
    std::vector<std::shared_ptr<Object>> pinned_;
    bool stepping_ = false;
    bool dispatching_ = false;
    size_t cursor_ = 0;

    const Collider2D* removingCollider_ = nullptr;
    const Rigidbody2D* removingBody_ = nullptr;
    bool removalGone_ = true;

    // Scratch of the queries, kept to spare allocations.
    std::vector<NativeHandle<native::PhysicsFixture>> scratch_;
    std::vector<Collider2D*> found_;
};

}  // namespace engine
