#pragma once
// The scene: the tree of objects, the per-frame passes over their components,
// end-of-frame destruction, routines and the systems (physics, tweens, ...)
// that hang on the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

// The objects are only declared here: who walks or changes them includes
// engine/core/GameObject.h (the finders below need it where they are used).
namespace engine {

class GameObject;
class Scene;

// A per-scene service driven by the frame (physics world, tween runner, UI...).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void EarlyUpdate(Scene&) {}          // before FixedUpdate and Update
    virtual void FixedStep(Scene&) {}            // after the components' FixedUpdate
    virtual void AfterUpdate(Scene&) {}          // after Update and the routine pass
    virtual void AfterLateUpdate(Scene&) {}      // after LateUpdate (drawing goes here)
    virtual void OnObjectDestroyed(Object&) {}   // an object or component is going away
    virtual int order() const { return 0; }      // lower runs first
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active() { return active_; }
    static void SetActive(Scene* s) { active_ = s; }

    const std::string& name() const { return name_; }

    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // Destruction happens at the end of the frame.
    void Destroy(Object* obj);
    void DestroyImmediate(Object* obj);

    // While a build scope is open, new objects get their awake and enable
    // calls only when it closes, after the whole tree has been set up.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& s_;
    };

    // Scene order: roots in creation order, each tree depth first. (G only
    // defers the look at the object type to where a finder is used.)
    template <class T, class G = GameObject>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) static_cast<G*>(r.get())->template GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T, class G = GameObject>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = static_cast<G*>(r.get())->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // An active object by name anywhere in the scene.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

    template <class T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = systemIndex_.find(key);
        if (it != systemIndex_.end()) return *static_cast<T*>(it->second);
        auto sys = std::make_unique<T>();
        T* raw = sys.get();
        AddSystem(key, std::move(sys));
        return *raw;
    }
    template <class T>
    T* FindSystem() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    RoutineScheduler& routines() { return routines_; }

    // The passes of one frame, called by the main loop in this order.
    void EarlyUpdate();
    void FixedUpdate();  // once per fixed step
    void Update();       // start pending components, then update
    void RunRoutines();
    void LateUpdate();
    void EndOfFrame();   // runs the destructions asked for in this frame
    void ApplicationQuit();

    // Internal: component registration.
    void RegisterComponent(Component* c, FramePasses passes = {});
    void AwakenIfReady(GameObject* go);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    bool building() const { return buildDepth_ > 0; }

    // Counts the changes of what the scene's tree holds and in what order:
    // objects made, moved, reordered, turned on or off, components added, and
    // anything marked for destruction. A pass that lists the tree (the draw
    // order) lists it again only when the count moved.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }

private:
    void AddSystem(std::type_index key, std::unique_ptr<SceneSystem> sys);
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* go);
    void TearDownComponent(Component* c);
    std::shared_ptr<GameObject> Detach(GameObject* go);
    template <class F>
    void ForEachBehaviour(F&& f);

    static inline Scene* active_ = nullptr;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Component*> behaviours_;  // every component, in the order they were added
    // Subsets of behaviours_, in the same order: the ones still to start, and
    // the ones whose class has its own FixedUpdate, Update or LateUpdate.
    std::vector<Component*> toStart_, fixedUpdaters_, updaters_, lateUpdaters_;
    bool behavioursDirty_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<GameObject>> pendingBuild_;
    int buildDepth_ = 0;
    uint64_t structureVersion_ = 0;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    bool tearingDown_ = false;
    std::vector<std::shared_ptr<GameObject>> graveyardObjects_;
    std::vector<std::shared_ptr<Component>> graveyardComponents_;
    friend class GameObject;
    friend class Transform;
};

}  // namespace engine
