#pragma once
// A level: a scene node with spawn markers. Playing it shows the node, spawns
// one unit per marker (one a frame), runs the level's own opening and then
// reports that the level is loaded.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/bus/IEvtHandle.h"

namespace rf {

class UnitContaner;
class UnitInitCreator;

class LevelCtrl : public engine::Component, public IEvtHandle {
public:
    std::string LevelID;
    engine::Ref<UnitContaner> unitContaner;
    std::vector<engine::Ref<UnitInitCreator>> mUnitInitCreators;
    std::function<void(LevelCtrl*)> onLevelLoadDone;

    bool Enable() override { return isActiveAndEnabled(); }
    // Finds the markers (inactive ones too) and takes the id.
    virtual void Init();
    virtual std::string GetLvID() = 0;
    // The level's own opening, run after the spawning.
    virtual engine::Routine StartLevelRoutine() = 0;
    void OnEvt(GameMsg* msg) override { (void)msg; }
    virtual engine::GameObject* GetObj() { return gameObject(); }

    void Play(UnitContaner* registry, std::function<void(LevelCtrl*)> onLoadDone);
    // Hides the level; with a registry, every unit and effect goes back to its pool.
    void Finish();

private:
    engine::Routine LoadRoutine();
};

}  // namespace rf
