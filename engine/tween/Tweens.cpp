/*
 * Turns requests such as "move this object there" into tweens on the runner of the object's scene.
 * The public functions choose world or local space and an axis, and the helpers above them find
 * the runner, wrap the object's property in a getter and a setter and set the object as target.
 * The lambdas hold a weak reference, so a tween never keeps its object alive or writes to a
 * destroyed one. Without a usable object or scene the makers return an empty handle.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/RotateZTweener.h"

namespace engine {

namespace {

// A null pointer fails both casts and so gets the active scene, which DoFade relies on for
// fadeables that are not scene objects. A component without a game object has no scene.
Scene* SceneOf(const Object* o) {
    if (auto* go = dynamic_cast<const GameObject*>(o)) return go->scene();
    if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject() ? c->scene() : nullptr;
    return Scene::Active();
}

// Null means that no tween can be made, and callers then return an empty handle. The null test has
// to stay first, as the other two call into the object.
TweenRunner* RunnerFor(GameObject* go) {
    if (!go || !go->IsAlive() || !go->scene()) {
        Debug::LogWarning("a tween was asked for on no live scene object");
        return nullptr;
    }
    return &go->scene()->GetSystem<TweenRunner>();
}

enum class Space { World, Local };

glm::vec3 PositionOf(GameObject* g, Space s) {
    return s == Space::World ? g->transform().position() : g->transform().localPosition();
}

void SetPositionOf(GameObject* g, Space s, const glm::vec3& p) {
    if (s == Space::World)
        g->transform().SetPosition(p);
    else
        g->transform().SetLocalPosition(p);
}

Tween Move(GameObject* go, Space space, const glm::vec3& to, float duration) {
    TweenRunner* r = RunnerFor(go);
    if (!r) return {};
    // The getter runs when the tween first starts, after any delay, and the setter on later
    // frames, so both must cope with an object that has gone by then.
    Ref<GameObject> ref(go);
    return r
        ->Vector3([ref, space] { return ref ? PositionOf(ref.get(), space) : glm::vec3(0.0f); },
                  [ref, space](const glm::vec3& v) {
                      if (GameObject* g = ref.get()) SetPositionOf(g, space, v);
                  },
                  to, duration)
        .SetTarget(go);
}

// One axis only, so that tweens on the other axes can run beside it.
Tween MoveAxis(GameObject* go, Space space, int axis, float to, float duration) {
    TweenRunner* r = RunnerFor(go);
    if (!r) return {};
    Ref<GameObject> ref(go);
    return r
        ->Float([ref, space, axis] { return ref ? PositionOf(ref.get(), space)[axis] : 0.0f; },
                [ref, space, axis](const float& v) {
                    GameObject* g = ref.get();
                    if (!g) return;
                    // The position is read afresh at each write so that only this axis changes.
                    // With the object at (2, 5, 0), axis 0 and v = 3, it writes (3, 5, 0), keeping
                    // the 5 that a tween on y may have set this same frame.
                    glm::vec3 p = PositionOf(g, space);
                    p[axis] = v;
                    SetPositionOf(g, space, p);
                },
                to, duration)
        .SetTarget(go);
}

Tween JumpIn(GameObject* go, Space space, const glm::vec3& to, float power, int jumps, float duration) {
    TweenRunner* r = RunnerFor(go);
    if (!r) return {};
    Ref<GameObject> ref(go);
    return r
        ->Jump([ref, space] { return ref ? PositionOf(ref.get(), space) : glm::vec3(0.0f); },
               [ref, space](const glm::vec3& v) {
                   // The whole position is written, so a tween on a single axis running beside a
                   // jump is overwritten or overwrites it, depending on their order in the runner.
                   if (GameObject* g = ref.get()) SetPositionOf(g, space, v);
               },
               to, power, jumps, duration)
        .SetTarget(go);
}

Tween Rotate(GameObject* go, bool local, float degrees, float duration) {
    TweenRunner* r = RunnerFor(go);
    if (!r) return {};
    // This tweener is handed the object itself instead of a getter and a setter, so its node goes
    // straight to Add.
    return r->Add(std::make_shared<RotateZTweener>(r, go, local, degrees, duration));
}

}  // namespace

Tween DoMove(GameObject* go, const glm::vec3& to, float duration) {
    return Move(go, Space::World, to, duration);
}
Tween DoMoveX(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::World, 0, to, duration);
}
Tween DoMoveY(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::World, 1, to, duration);
}
Tween DoMoveZ(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::World, 2, to, duration);
}

Tween DoLocalMove(GameObject* go, const glm::vec3& to, float duration) {
    return Move(go, Space::Local, to, duration);
}
Tween DoLocalMoveX(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::Local, 0, to, duration);
}
Tween DoLocalMoveY(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::Local, 1, to, duration);
}
Tween DoLocalMoveZ(GameObject* go, float to, float duration) {
    return MoveAxis(go, Space::Local, 2, to, duration);
}

// Made relative, `to` is added to the scale and does not multiply it: (0.5, 0.5, 0.5) takes a
// scale of 1 to 1.5 on each axis.
Tween DoScale(GameObject* go, const glm::vec3& to, float duration) {
    TweenRunner* r = RunnerFor(go);
    if (!r) return {};
    Ref<GameObject> ref(go);
    return r
        ->Vector3([ref] { return ref ? ref->transform().localScale() : glm::vec3(1.0f); },
                  [ref](const glm::vec3& v) {
                      if (GameObject* g = ref.get()) g->transform().SetLocalScale(v);
                  },
                  to, duration)
        .SetTarget(go);
}

// The same number goes to x, y and z, so z is scaled as well; an object with unequal axes ends
// with equal ones unless the tween is relative.
Tween DoScale(GameObject* go, float uniform, float duration) {
    return DoScale(go, glm::vec3(uniform), duration);
}

Tween DoRotateZ(GameObject* go, float degrees, float duration) {
    return Rotate(go, false, degrees, duration);
}
Tween DoLocalRotateZ(GameObject* go, float degrees, float duration) {
    return Rotate(go, true, degrees, duration);
}

Tween DoJump(GameObject* go, const glm::vec3& to, float power, int jumps, float duration) {
    return JumpIn(go, Space::World, to, power, jumps, duration);
}
Tween DoLocalJump(GameObject* go, const glm::vec3& to, float power, int jumps, float duration) {
    return JumpIn(go, Space::Local, to, power, jumps, duration);
}

Tween DoFade(IFadeable* target, float to, float duration) {
    if (!target) return {};
    // Null when the fadeable is not an Object. When it is a component, the component becomes the
    // target, so KillTweens on its game object does not find this fade.
    auto* obj = dynamic_cast<Object*>(target);
    Scene* scene = SceneOf(obj);
    if (!scene || (obj && !obj->IsAlive())) {
        Debug::LogWarning("a fade was asked for outside any scene");
        return {};
    }
    TweenRunner& r = scene->GetSystem<TweenRunner>();
    // A fadeable scene object is reached through a weak reference; a plain
    // one is the caller's to keep alive.
    Ref<Object> ref(obj);
    // An empty ref alone could mean "destroyed" or "never an Object". The flag separates the two,
    // so a plain fadeable always counts as reachable and a destroyed object does not.
    bool tracked = obj != nullptr;
    auto reachable = [ref, tracked] { return !tracked || ref.get() != nullptr; };
    return r
        .Float([target, reachable] { return reachable() ? target->alpha() : 0.0f; },
               [target, reachable](const float& a) {
                   if (reachable()) target->SetAlpha(a);
               },
               to, duration)
        .SetTarget(obj);
}

// No object is given here, so KillTweens can find the sequence only once a target has been set on
// it.
Sequence NewSequence(Scene& scene) {
    return scene.GetSystem<TweenRunner>().NewSequence();
}

int KillTweens(Object* target, bool complete) {
    if (!target) return 0;
    Scene* scene = SceneOf(target);
    // FindSystem can come back null, and a scene without a runner has no tweens to stop, so the
    // count is 0. Only the runner of the scene the object is in now is searched, and tweens inside
    // sequences are not counted.
    TweenRunner* r = scene ? scene->FindSystem<TweenRunner>() : nullptr;
    return r ? r->Kill(target, complete) : 0;
}

}  // namespace engine
