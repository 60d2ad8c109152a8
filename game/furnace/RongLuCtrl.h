#pragma once
// One furnace: a board with a launcher and fixed parts, onto which the player
// places bought parts. It runs the timed run, keeps the tallies of caught
// light per power type, lets the player drag parts while editing, and saves
// and rebuilds the layout of bought parts ("RongluDB_<id>" in the save).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/bus/IEvtHandle.h"
#include "game/furnace/AtomTypes.h"
#include "game/furnace/RongLuStatus.h"
#include "game/services/ModelDataVo.h"
#include "game/services/RingResCfgVo.h"

namespace rf {

class FaSheCtrl;
class IRongLuObjBase;

class RongLuCtrl : public engine::Component, public IEvtHandle {
public:
    using MLMap = std::map<AtomPowerType, int32_t>;
    using PartAction = std::function<void(IRongLuObjBase*)>;

    static inline const std::string NamePrefix = "RongLu_";
    static inline const std::string SaveKeyPrefix = "RongluDB_";

    std::string id;
    engine::Ref<FaSheCtrl> faSheCtrl;
    RongLuStatus status = RongLuStatus::Stop;
    std::vector<engine::Ref<IRongLuObjBase>> rongLuObjBases;
    MLMap NeedML;
    MLMap HasML;
    float startTime = 0;
    float leftTime = 0;
    int32_t ttl = 60;
    std::optional<RingResCfgVo> mRingResCfgVo;
    engine::Ref<IRongLuObjBase> selectedObj;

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
    void SaveObjsData();
    void LoadObjs();
    // Removes the bought parts: the first step runs at once (see RemoveRLObjsRoutine).
    void RemoveRLObjs(PartAction onEachDel, std::function<void()> onFinish);
    void Run();
    void StopAndClear();
    void Close();

    std::string SaveKey() const { return SaveKeyPrefix + id; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine RemoveRLObjsRoutine(PartAction onEachDel, std::function<void()> onFinish);
    // The first step of the removal: kills the bought parts and calls the actions.
    void RemoveBoughtParts(const PartAction& onEachDel, const std::function<void()>& onFinish);
    void UpdateDrag();
};

}  // namespace rf
