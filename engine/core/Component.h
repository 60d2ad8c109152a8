#pragma once
// A piece of behaviour attached to a scene object, with the lifecycle calls
// the game relies on.
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collision2D;
class Collider2D;
class Renderer;

class Component : public Object {
public:
    // This component as something the cameras draw, or null: lets a drawing
    // pass pick the renderers of an object without a cast per component.
    virtual Renderer* AsRenderer() { return nullptr; }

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
    bool hearsVisibility_ = true;  // its class has its own OnBecameVisible / Invisible
};

std::string DemangleTypeName(const char* mangled);

// Which of the per-frame calls a component class has its own version of; the
// scene makes only those (the base versions do nothing), so a scene full of
// colliders and sprites does not pay three empty calls per component and frame.
struct FramePasses {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
    // Hears its object come into and go out of the cameras' view.
    bool visibility = true;
};

// Known when the component is added, from its class: a class that names no
// version of its own finds Component's. One the scene cannot name here
// (hidden, overloaded, ambiguous) counts as its own.
template <class T>
constexpr FramePasses FramePassesOf() {
    using Base = void (Component::*)();
    FramePasses p;
    p.fixedUpdate = !requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), Base>;
    };
    p.update = !requires {
        requires std::is_same_v<decltype(&T::Update), Base>;
    };
    p.lateUpdate = !requires {
        requires std::is_same_v<decltype(&T::LateUpdate), Base>;
    };
    p.visibility = !requires {
        requires std::is_same_v<decltype(&T::OnBecameVisible), Base> &&
                     std::is_same_v<decltype(&T::OnBecameInvisible), Base>;
    };
    return p;
}

}  // namespace engine
