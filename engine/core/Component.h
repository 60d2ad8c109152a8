#pragma once
// A piece of behaviour attached to a scene object, with the lifecycle calls
// the game relies on.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collision2D;
class Collider2D;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Routines live as long as this component's object stays active.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the order the scene calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Contacts, told after the physics step, never inside it.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // The class name, for diagnostics.
    std::string TypeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
};

std::string DemangleTypeName(const char* mangled);

}  // namespace engine
