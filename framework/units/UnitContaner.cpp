/*
 * Moves units and effects between named pools and play. Init fills the pools; GetNewUnit and
 * GetNewFx take a clone, register it, place it and activate it; ReturnObj parks it under the
 * registry and hands it back to its pool. The tables keep their entries when a clone goes back, so
 * a reused clone is recognised and not listed twice. Update drives the registered units, recycles
 * dead ones and collects finished effects. A pool has to exist before its name is asked for, so
 * Init must have finished first.
 */
#include "framework/units/UnitContaner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "framework/units/Facing.h"
#include "framework/units/Fx.h"
#include "framework/units/IUnit.h"
#include "framework/units/WarTimer.h"

namespace rf {

namespace {

void EraseAll(std::string& s, const std::string& part) {
    // An empty part would match without shortening s, and the loop would never end.
    if (part.empty()) return;
    for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at)) s.erase(at, part.size());
}

}  // namespace

UnitContaner::UnitContaner() = default;

UnitContaner::~UnitContaner() {
    if (instance == this) instance = nullptr;
}

void UnitContaner::Awake() {
    instance = this;
    // Indexing creates an empty list for each of these forces; another force gets its list when
    // its first unit registers.
    for (UnitForce f : {UnitForce::G1, UnitForce::G2, UnitForce::G3, UnitForce::G4}) allUnitsByType[f];
}

void UnitContaner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// For example, "assets/Units/Atom.tpl" becomes "Units/Atom", the form in which Templates is asked.
std::string UnitContaner::TrimTemplatePath(std::string path) {
    EraseAll(path, ResFolderPrefix);
    EraseAll(path, TemplateSuffix);
    return path;
}

// Both parameters are taken by value, so they live in the coroutine's frame and outlast the
// caller's arguments across the frame waits.
engine::Routine UnitContaner::Init(std::vector<PoolCfg> newCfgs, std::function<void()> OnOK) {
    cfgs = newCfgs;
    for (size_t i = 0; i < newCfgs.size(); ++i) {
        const PoolCfg& c = newCfgs[i];
        std::string resPath = TrimTemplatePath(c.path);
        // Templates come in like any resource: the load completes in a later frame.
        co_await engine::NextFrame{};
        // A missing template costs only its own pool: the rest are still built and OnOK still
        // runs, but asking for this name later throws.
        if (!engine::Templates::Has(resPath)) {
            engine::Debug::LogError("no template to fill the pool " + c.name + " from: " + resPath);
            continue;
        }
        ObjectPool pool(resPath, gameObject());
        pool.InitPool(c.size);
        // A repeated name replaces the earlier pool.
        pools.insert_or_assign(c.name, std::move(pool));
    }
    if (OnOK) OnOK();
}

// The pointer survives later insertions, since unordered_map does not move its elements when it
// grows.
ObjectPool* UnitContaner::FindPool(const std::string& name) {
    auto it = pools.find(name);
    return it == pools.end() ? nullptr : &it->second;
}

IUnit* UnitContaner::GetNewUnit(const std::string& name, UnitForce force, engine::GameObject* parent,
                                const glm::vec3& p, const glm::vec3& direct, bool setLayer) {
    ObjectPool* pool = FindPool(name);
    if (!pool) throw engine::Exception("no pool for " + name);
    engine::GameObject* go = pool->GetObject();
    IUnit* unit = go->GetComponent<IUnit>();
    if (!unit) throw engine::Exception("no IUnit on the template of the pool " + name);
    unit->contaner = this;
    unit->objName = name;
    unit->SetTeamForce(force, setLayer);
    unit->Init();
    // TryReg files the unit under its id and Force as they stand now, so it follows SetTeamForce
    // and Init.
    TryReg(unit);
    // A clone made on demand comes out active: it wakes up again under its
    // new parent, so its bodies join the physics world there.
    if (go->activeSelf()) go->SetActive(false);
    go->SetParent(parent, true);
    go->transform().SetPosition(p);
    PointXAxisAlong(go->transform(), direct);
    // Activated once parent, position and facing are set, so that it wakes in its final place.
    go->SetActive(true);
    unit->Try2Ready();
    return unit;
}

void UnitContaner::TryReg(IUnit* unit) {
    if (!unit) return;
    int key = unit->gameObject()->GetInstanceID();
    auto it = allUnitDict.find(key);
    // An entry whose unit has been destroyed reads as null and does not count: the new unit is
    // registered over it.
    if (it != allUnitDict.end() && it->second) return;
    UnitRef<IUnit> ref(unit);
    allUnit.push_back(ref);
    allUnitDict.insert_or_assign(key, ref);
    allUnitIdDict.insert_or_assign(unit->id, ref);
    allUnitsByType[unit->Force].push_back(ref);
}

IUnit* UnitContaner::TryGetUnitObj(const engine::GameObject* go) const {
    if (!go) return nullptr;
    auto it = allUnitDict.find(go->GetInstanceID());
    return it == allUnitDict.end() ? nullptr : it->second.get();
}

// The reference is to the live list. Registering a unit of this force may reallocate it, so a walk
// that can spawn units should go by index.
const std::vector<UnitRef<IUnit>>& UnitContaner::GetUnitByForce(UnitForce force) const {
    static const std::vector<UnitRef<IUnit>> kNone;
    auto it = allUnitsByType.find(force);
    return it == allUnitsByType.end() ? kNone : it->second;
}

IUnit* UnitContaner::FindUnitByID(int64_t unitID) const {
    auto it = allUnitIdDict.find(unitID);
    IUnit* u = it == allUnitIdDict.end() ? nullptr : it->second.get();
    // Reached for an unknown id and for a unit that has been destroyed.
    if (!u) throw engine::Exception("no unit for id " + std::to_string(unitID));
    return u;
}

void UnitContaner::Park(engine::GameObject* go) {
    go->SetActive(false);
    go->SetParent(gameObject(), true);
    go->transform().SetPosition(glm::vec3(0.0f));
}

// ReturnAll also passes units that are already idle. They are parked again, and the pool ignores
// them because they are not rented.
void UnitContaner::ReturnObj(IUnit* unit) {
    if (!unit) return;
    engine::GameObject* go = unit->gameObject();
    Park(go);
    if (ObjectPool* pool = FindPool(unit->objName)) {
        unit->ClearView();
        pool->ReturnObject(go);
        return;
    }
    if (gameObject()->CompareTag(IntrinsicUnitTag)) return;
    throw engine::Exception("no pool for name=" + go->name() + " objName=" + unit->objName);
}

void UnitContaner::GetNewFx(const std::string& name, const glm::vec3& p, engine::GameObject* parent) {
    ObjectPool* pool = FindPool(name);
    if (!pool) throw engine::Exception("no pool for " + name);
    engine::GameObject* go = pool->GetObject();
    Fx* fx = go->GetComponent<Fx>();
    if (!fx) throw engine::Exception("no Fx for " + name);
    TryReg(fx);
    fx->objName = name;
    go->SetLayer(1);
    go->SetParent(parent, true);
    go->transform().SetPosition(p);
    go->SetActive(true);
    // TryReg leaves early for a reused effect, so it is marked live here; for a new one this
    // repeats the mark without effect.
    MarkFxLive(fx);
}

void UnitContaner::MarkFxLive(Fx* fx) {
    auto it = fxIndex_.find(fx->gameObject()->GetInstanceID());
    if (it == fxIndex_.end()) return;
    // Keeps liveFx_ sorted and free of duplicates: with {0, 2, 5}, index 3 goes in before 5, while
    // index 2 is found and left alone.
    auto at = std::lower_bound(liveFx_.begin(), liveFx_.end(), it->second);
    if (at == liveFx_.end() || *at != it->second) liveFx_.insert(at, it->second);
}

void UnitContaner::TryReg(Fx* fx) {
    if (!fx) return;
    int key = fx->gameObject()->GetInstanceID();
    auto it = allFxDict.find(key);
    if (it != allFxDict.end() && it->second) return;
    engine::Ref<Fx> ref(fx);
    // The size before the push is the index the effect is about to get.
    fxIndex_.insert_or_assign(key, allFx.size());
    allFx.push_back(ref);
    allFxDict.insert_or_assign(key, ref);
    MarkFxLive(fx);
}

void UnitContaner::ReturnObj(Fx* fx) {
    if (!fx) return;
    // Taken off the live list first, so Update does not return the same effect again.
    if (auto it = fxIndex_.find(fx->gameObject()->GetInstanceID()); it != fxIndex_.end()) {
        auto at = std::lower_bound(liveFx_.begin(), liveFx_.end(), it->second);
        if (at != liveFx_.end() && *at == it->second) liveFx_.erase(at);
    }
    ReturnFx(fx);
}

void UnitContaner::ReturnFx(Fx* fx) {
    ObjectPool* pool = FindPool(fx->objName);
    if (!pool) throw engine::Exception("no pool for " + fx->objName);
    engine::GameObject* go = fx->gameObject();
    Park(go);
    pool->ReturnObject(go);
}

void UnitContaner::ReturnAll() {
    for (size_t i = 0; i < allUnit.size(); ++i)
        if (IUnit* u = allUnit[i].get()) ReturnObj(u);
    for (size_t i = 0; i < allFx.size(); ++i)
        if (Fx* fx = allFx[i].get()) ReturnObj(fx);
}

void UnitContaner::Update() {
    // Index walks: an update may hand out more units.
    for (size_t i = 0; i < allUnit.size(); ++i) {
        IUnit* u = allUnit[i].get();
        if (!u) continue;
        // UnitFsm_Dead sets canDestroy on entry, which makes the unit eligible here.
        if (u->currFSMStatus == UnitFsmEnumStatus::Dead && u->canDestroy) {
            u->Try2Reset();
            ReturnObj(u);
        } else {
            u->OnUpdate();
        }
    }
    // A returned effect may hand out another: the list is read afresh each step.
    for (size_t k = 0; k < liveFx_.size();) {
        size_t idx = liveFx_[k];
        Fx* fx = idx < allFx.size() ? allFx[idx].get() : nullptr;
        if (fx && !fx->IsDone()) {
            ++k;
            continue;
        }
        // Erased before ReturnFx, which may change the list. The next entry slides into k, so k is
        // not advanced.
        liveFx_.erase(liveFx_.begin() + static_cast<std::ptrdiff_t>(k));
        if (fx) ReturnFx(fx);
    }
    float now = WarTimer::Now();
    // With the last run at 3.0, a frame at 3.9 does nothing and one at 4.02 runs. The next run
    // then waits until after 5.02, so a late frame shifts the rhythm and missed seconds are not
    // made up.
    if (now - lastOnUpdatePerSecondRunTime > 1.0f) {
        lastOnUpdatePerSecondRunTime = now;
        for (size_t i = 0; i < allUnit.size(); ++i)
            if (IUnit* u = allUnit[i].get()) u->OnUpdatePerSecond();
    }
}

}  // namespace rf
