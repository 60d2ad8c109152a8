/*
 * Runs the life of objects and components: creation, awake and enable, the frame passes, then
 * destruction. The tree owns the objects, while the pass lists hold raw component pointers.
 * Destroy therefore only marks and queues; DestroyNow runs the callbacks and moves what was
 * removed to a graveyard, and EndOfFrame purges the pass lists before freeing it. The flags
 * awoken_, enableCalled_, started_ and destroyed_ decide which calls a component gets. Component
 * callbacks run through Guarded, so a std::exception from one is logged and the pass goes on.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    behaviours_.reserve(1024);
    toStart_.reserve(1024);
    if (!active_) active_ = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    routines_.Clear();
    // Tear down the trees while the systems still exist, then drop both.
    auto roots = roots_;
    // Walks a copy, so a callback that adds or removes roots cannot upset the loop.
    for (auto& r : roots) DestroyTree(r.get());
    roots.clear();
    roots_.clear();
    behaviours_.clear();
    toStart_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    systems_.clear();
    systemIndex_.clear();
    if (active_ == this) active_ = nullptr;
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    auto go = std::shared_ptr<GameObject>(new GameObject(this, name));
    go->parent_ = parent;
    go->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    NoteStructureChange();
    if (parent)
        parent->children_.push_back(go);
    else
        roots_.push_back(go);
    // Inside a build scope the object stays unbuilt, and AwakenIfReady passes it over until the
    // outermost scope closes.
    if (buildDepth_ > 0) {
        pendingBuild_.emplace_back(go.get());
    } else {
        go->built_ = true;
    }
    return go.get();
}

Scene::BuildScope::BuildScope(Scene& s) : s_(s) { ++s_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
    // Nested scopes only count down: at depth 2 the inner close leaves 1 and returns, and the
    // outer one awakens the waiting objects in creation order.
    if (--s_.buildDepth_ > 0) return;
    // Index loop: an awake call may build more objects.
    for (size_t i = 0; i < s_.pendingBuild_.size(); ++i) {
        GameObject* go = s_.pendingBuild_[i].get();
        if (!go) continue;
        go->built_ = true;
        if (go->activeInHierarchy_) s_.AwakenIfReady(go);
    }
    s_.pendingBuild_.clear();
}

void Scene::RegisterComponent(Component* c, FramePasses passes) {
    behaviours_.push_back(c);
    toStart_.push_back(c);
    if (passes.fixedUpdate) fixedUpdaters_.push_back(c);
    if (passes.update) updaters_.push_back(c);
    if (passes.lateUpdate) lateUpdaters_.push_back(c);
}

void Scene::AwakenIfReady(GameObject* go) {
    if (!go->built_ || !go->activeInHierarchy_) return;
    // An index is used because Awake may add components. Repeated calls are harmless: awoken_ lets
    // Awake run once, and CallEnable skips a component already enabled. A component with enabled_
    // false still gets Awake.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->IsDestroyPending()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded([&] { c->Awake(); });
            // Awake may have turned the object off.
            if (!go->activeInHierarchy_) return;
        }
        CallEnable(c);
    }
}

void Scene::CallEnable(Component* c) {
    if (c->enableCalled_ || !c->enabled_ || c->IsDestroyPending() || !c->awoken_) return;
    // Set before the call, so a nested CallEnable does nothing and a nested CallDisable still runs
    // OnDisable.
    c->enableCalled_ = true;
    Guarded([&] { c->OnEnable(); });
}

void Scene::CallDisable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Guarded([&] { c->OnDisable(); });
}

void Scene::Destroy(Object* obj) {
    if (!obj || obj->destroyPending_) return;
    NoteStructureChange();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // The callbacks come at the end of the frame with the rest.
        go->destroyPending_ = true;
        destroyQueue_.emplace_back(obj);
        return;
    }
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

// Runs the callbacks now, even for an object already queued by Destroy; its queue entry then reads
// as null.
void Scene::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed_) return;
    obj->destroyPending_ = true;
    NoteStructureChange();
    DestroyNow(obj);
}

std::shared_ptr<GameObject> Scene::Detach(GameObject* go) {
    NoteStructureChange();
    auto& list = go->parent_ ? go->parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == go) {
            auto keep = *it;
            list.erase(it);
            return keep;
        }
    }
    throw std::logic_error("scene object missing from its parent");
}

void Scene::TearDownComponent(Component* c) {
    if (c->destroyed_) return;
    c->destroyPending_ = true;
    NoteStructureChange();
    CallDisable(c);
    if (c->awoken_) Guarded([&] { c->OnDestroy(); });
    for (auto& s : systems_) s->OnObjectDestroyed(*c);
    routines_.StopAll(c);
    // Set last, so Refs to the component still resolve during OnDisable, OnDestroy and the
    // systems' notice.
    c->destroyed_ = true;
    behavioursDirty_ = true;
}

void Scene::DestroyTree(GameObject* go) {
    if (go->destroyed_) return;
    go->destroyPending_ = true;
    NoteStructureChange();
    for (size_t i = 0; i < go->components_.size(); ++i) TearDownComponent(go->components_[i].get());
    // Children go while the parent still counts as alive; its own components were torn down first.
    for (size_t i = 0; i < go->children_.size(); ++i) DestroyTree(go->children_[i].get());
    for (auto& s : systems_) s->OnObjectDestroyed(*go);
    go->destroyed_ = true;
}

void Scene::DestroyNow(Object* obj) {
    // Memory is released only at the end of the frame, so that a pass walking
    // the component list never meets a freed entry.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyed_) return;
        DestroyTree(go);
        auto keep = Detach(go);
        graveyardObjects_.push_back(std::move(keep));
        return;
    }
    auto* c = dynamic_cast<Component*>(obj);
    if (!c || c->destroyed_) return;
    TearDownComponent(c);
    // Keeps the owner's count in step with its remaining components; DestroyTree skips this since
    // the whole object goes.
    if (c->hearsVisibility_) --c->owner_->visibilityHearers_;
    auto& comps = c->owner_->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            graveyardComponents_.push_back(*it);
            comps.erase(it);
            break;
        }
    }
}

void Scene::EarlyUpdate() {
    for (auto& s : systems_) Guarded([&] { s->EarlyUpdate(*this); });
}

void Scene::FixedUpdate() {
    // The count is fixed up front, so components registered during the pass wait. One that has not
    // started is skipped, and starting happens in Update, so FixedUpdate first reaches it in a
    // later pass.
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->destroyed_ || !c->started_ || !c->enableCalled_) continue;
        Guarded([&] { c->FixedUpdate(); });
    }
    for (auto& s : systems_) Guarded([&] { s->FixedStep(*this); });
}

void Scene::Update() {
    // Components that have not started yet start before the first update.
    bool startedAny = false;
    // The size is read anew each time, so a component added and enabled by a Start call starts in
    // this same pass. Disabled ones stay listed until they are enabled.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        startedAny = true;
        Guarded([&] { c->Start(); });
    }
    if (startedAny) std::erase_if(toStart_, [](const Component* c) { return c->started_; });
    // Counted after the starts, so what started above is updated in this pass; what an Update call
    // adds starts in the next one.
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->destroyed_ || !c->started_ || !c->enableCalled_) continue;
        Guarded([&] { c->Update(); });
    }
}

void Scene::RunRoutines() {
    routines_.Tick();
    for (auto& s : systems_) Guarded([&] { s->AfterUpdate(*this); });
}

void Scene::LateUpdate() {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->destroyed_ || !c->started_ || !c->enableCalled_) continue;
        Guarded([&] { c->LateUpdate(); });
    }
    for (auto& s : systems_) Guarded([&] { s->AfterLateUpdate(*this); });
}

void Scene::EndOfFrame() {
    // Index loop: an OnDestroy may ask for more destruction.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Reads as null if the object already went with its parent or through DestroyImmediate.
        Object* obj = destroyQueue_[i].get();
        if (obj && !obj->destroyed_) DestroyNow(obj);
    }
    destroyQueue_.clear();
    if (behavioursDirty_) {
        auto gone = [](const Component* c) { return c->destroyed_; };
        // The raw pointers must leave the lists before the graveyards below release the components
        // they point to.
        std::erase_if(behaviours_, gone);
        std::erase_if(toStart_, gone);
        std::erase_if(fixedUpdaters_, gone);
        std::erase_if(updaters_, gone);
        std::erase_if(lateUpdaters_, gone);
        behavioursDirty_ = false;
    }
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Scene::ApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        // Checks only awoken_, so disabled components hear of the quit too.
        if (c->destroyed_ || !c->awoken_) continue;
        Guarded([&] { c->OnApplicationQuit(); });
    }
}

void Scene::AddSystem(std::type_index key, std::unique_ptr<SceneSystem> sys) {
    systemIndex_[key] = sys.get();
    systems_.push_back(std::move(sys));
    // Stable, so systems of equal order keep their adding order: with orders 0 and 10 present, a
    // new 0 lands between them. Only the owning pointers move, so systemIndex_ stays valid.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& r : roots_) {
        if (!r->activeInHierarchy()) continue;
        if (r->name() == name) return r.get();
        if (auto* d = r->FindDescendant(name, false)) return d;
    }
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->name() == name) return r.get();
        if (auto* d = r->FindDescendant(name, true)) return d;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& g) {
            if (g.activeInHierarchy() && g.CompareTag(tag)) out.push_back(&g);
        },
        false);
    return out;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        // Returning here prunes the whole subtree: if A holds inactive B with child C, and active
        // D, then only A and D are visited.
        if (!includeInactive && !g.activeInHierarchy()) return;
        fn(g);
        for (size_t i = 0; i < g.children().size(); ++i) walk(*g.children()[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

}  // namespace engine
