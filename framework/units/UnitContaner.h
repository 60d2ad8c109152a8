#pragma once
// The one registry of simulated objects. It fills the named pools from the
// pool configuration, hands out units and effects by pool name, keeps every
// unit it ever handed out in lookup tables (by object, id and force), updates
// them each frame and once a game-clock second, and takes dead units and
// finished effects back. Nothing it owns is destroyed during play.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/PoolCfg.h"
#include "framework/units/UnitEnums.h"
#include "framework/units/UnitHandle.h"

namespace rf {

class IUnit;
class Fx;

class UnitContaner : public engine::Component {
public:
    // The asset project's form of a template path: the resource folder in
    // front and the template file's suffix behind ("assets/Units/Atom.tpl").
    // Both are stripped wherever they occur.
    static inline const std::string ResFolderPrefix = "assets/";
    static inline const std::string TemplateSuffix = ".tpl";
    // A registry on an object with this tag keeps units of unknown pools
    // instead of failing.
    static inline const std::string IntrinsicUnitTag = "IntrinsicUnit";

    static inline UnitContaner* instance = nullptr;

    std::unordered_map<std::string, ObjectPool> pools;
    std::vector<PoolCfg> cfgs;
    float lastOnUpdatePerSecondRunTime = 0;
    std::map<UnitForce, std::vector<UnitRef<IUnit>>> allUnitsByType;
    std::vector<UnitRef<IUnit>> allUnit;
    std::unordered_map<int, UnitRef<IUnit>> allUnitDict;  // by the unit object's instance number
    std::unordered_map<int64_t, UnitRef<IUnit>> allUnitIdDict;
    std::vector<engine::Ref<Fx>> allFx;
    std::unordered_map<int, engine::Ref<Fx>> allFxDict;

    UnitContaner();
    ~UnitContaner() override;

    // Builds the pools over frames (one template load a frame), then calls
    // OnOK. Start it on the registry.
    engine::Routine Init(std::vector<PoolCfg> cfgs, std::function<void()> OnOK);
    // The configured path as a resource path.
    static std::string TrimTemplatePath(std::string path);

    IUnit* GetNewUnit(const std::string& name, UnitForce force, engine::GameObject* parent,
                      const glm::vec3& p, const glm::vec3& direct, bool setLayer);
    void TryReg(IUnit* unit);
    IUnit* TryGetUnitObj(const engine::GameObject* go) const;
    const std::vector<UnitRef<IUnit>>& GetAllUnit() const { return allUnit; }
    // The stored list, or an empty one that is not kept.
    const std::vector<UnitRef<IUnit>>& GetUnitByForce(UnitForce force) const;
    IUnit* FindUnitByID(int64_t unitID) const;
    void ReturnObj(IUnit* unit);

    void GetNewFx(const std::string& name, const glm::vec3& p, engine::GameObject* parent);
    void TryReg(Fx* fx);
    void ReturnObj(Fx* fx);

    // Every registered unit, then every registered effect, back to its pool.
    void ReturnAll();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    ObjectPool* FindPool(const std::string& name);
    void Park(engine::GameObject* go);
    // Effects out of their pool, as indices into allFx in ascending order: only
    // these are looked at each frame, so a finished effect is taken back once.
    void MarkFxLive(Fx* fx);
    void ReturnFx(Fx* fx);
    std::vector<size_t> liveFx_;
    std::unordered_map<int, size_t> fxIndex_;  // by the effect object's instance number
};

}  // namespace rf
