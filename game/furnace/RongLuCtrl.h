#pragma once
// One furnace: a board with a launcher and fixed parts, onto which the player
// places bought parts. It runs the timed run, keeps the tallies of caught
// light per power type, lets the player drag parts while editing, and saves
// and rebuilds the layout of bought parts ("RongluDB_<id>" in the save).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/units/UnitHandle.h"
#include "game/furnace/AtomTypes.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/furnace/RongLuStatus.h"
#include "game/services/ModelDataVo.h"
#include "game/services/RingResCfgVo.h"

namespace engine {
class Collider2D;
}

namespace rf {

class AtomCtrl;
class FaSheCtrl;
class IRongLuObjBase;

// What a run depends on besides the hero's board and the bought parts: the
// seed of its random stream and the upgrade levels (power limit, aim
// reflections, run time) it started with.
struct RunSetup {
    uint64_t seed = 0;
    std::array<int32_t, 3> upgrades{0, 0, 0};
};

class RongLuCtrl : public engine::Component, public IEvtHandle {
public:
    using MLMap = std::map<AtomPowerType, int32_t>;
    using PartAction = std::function<void(IRongLuObjBase*)>;

    static inline const std::string NamePrefix = "RongLu_";
    static inline const std::string SaveKeyPrefix = "RongluDB_";

    std::string id;
    UnitRef<FaSheCtrl> faSheCtrl;
    RongLuStatus status = RongLuStatus::Stop;
    std::vector<UnitRef<IRongLuObjBase>> rongLuObjBases;
    MLMap NeedML;
    MLMap HasML;
    float startTime = 0;
    float leftTime = 0;
    int32_t ttl = 60;
    std::optional<RingResCfgVo> mRingResCfgVo;
    UnitRef<IRongLuObjBase> selectedObj;

    // The current or last run: its seed, upgrade levels and bought parts,
    // and how many furnace steps it has run.
    uint64_t runSeed = 0;
    std::array<int32_t, 3> runUpgrades{0, 0, 0};
    std::vector<RongLuObjDBVo> runLayout;
    int64_t runSteps = 0;

    void OnEvt(GameMsg* msg) override;
    bool Enable() override;
    virtual engine::GameObject* GetObj();

    void Init();
    void InitAllObjs();
    void InitUnits();
    static void InitML(MLMap& d);
    void SetNeed(AtomPowerType type, int need);
    void SetStatus(RongLuStatus s);
    void CreateModel(const ModelDataVo& vo);
    // Moves a part just made to the free spot nearest the board's middle,
    // clear of walls and other parts; false when the board has none.
    bool PlaceAtFreeSpot(IRongLuObjBase* part);
    void SaveObjsData();
    void LoadObjs();
    // Like Load, with the bought parts of the given layout instead of the
    // saved one (a replay, the simulation); a part that cannot be built is
    // thrown to the caller, the furnace ending in Stop all the same.
    void LoadGiven(const std::vector<RongLuObjDBVo>& layout);
    // Rebuilds the bought parts of a layout (after the ones there are gone).
    void LoadLayout(const std::vector<RongLuObjDBVo>& list);
    // The bought parts as saved-layout records, in the furnace's order.
    std::vector<RongLuObjDBVo> CurrentLayout() const;
    // The next run uses this seed and these levels instead of drawing a seed
    // from the game's random source and reading the levels from the bag.
    void PrepareRun(const RunSetup& setup) { nextRun_ = setup; }
    // Light caught by a part of this furnace, counted in the step it happens.
    void AddCaught(AtomPowerType type, int32_t amount) { HasML[type] += amount; }
    // Atoms alive in the furnace now.
    int LiveAtoms() const;
    void CollectAtoms(std::vector<AtomCtrl*>& out) const;
    // One step of the run (FurnaceRun::kStep seconds); FixedUpdate calls it.
    void Tick();
    // Removes the bought parts: the first step runs at once (see RemoveRLObjsRoutine).
    void RemoveRLObjs(PartAction onEachDel, std::function<void()> onFinish);
    void Run();
    void StopAndClear();
    void Close();

    std::string SaveKey() const { return SaveKeyPrefix + id; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    static constexpr float kBoardHalfWidth = 3.5f, kBoardHalfHeight = 5.5f;
    static constexpr float kFreeSpotRadius = 0.6f;  // a part and a finger's room around it
    std::vector<engine::Collider2D*> spotScratch_;
    std::optional<RunSetup> nextRun_;
    engine::RandomStream runRng_;
    std::vector<AtomCtrl*> atomScratch_;
    engine::Routine RemoveRLObjsRoutine(PartAction onEachDel, std::function<void()> onFinish);
    // The first step of the removal: kills the bought parts and calls the actions.
    void RemoveBoughtParts(const PartAction& onEachDel, const std::function<void()>& onFinish);
    void UpdateDrag();
};

}  // namespace rf
