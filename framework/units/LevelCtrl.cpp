/*
 * Init collects the spawn markers, Play starts a routine that works through them, and Finish
 * empties the level again. Init has to come before Play, or there is nothing to spawn.
 */
#include "framework/units/LevelCtrl.h"

#include "engine/core/GameObject.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/UnitInitCreator.h"

namespace rf {

void LevelCtrl::Init() {
    mUnitInitCreators.clear();
    for (UnitInitCreator* c : gameObject()->GetComponentsInChildren<UnitInitCreator>(true))
        mUnitInitCreators.emplace_back(c);
    LevelID = GetLvID();
}

void LevelCtrl::Play(UnitContaner* registry, std::function<void(LevelCtrl*)> onLoadDone) {
    // Stored before the routine starts, because the routine reads both from the fields.
    unitContaner = registry;
    onLevelLoadDone = std::move(onLoadDone);
    gameObject()->SetActive(true);
    StartRoutine(LoadRoutine());
}

void LevelCtrl::Finish() {
    gameObject()->SetActive(false);
    if (UnitContaner* registry = unitContaner.get()) registry->ReturnAll();
}

engine::Routine LevelCtrl::LoadRoutine() {
    for (size_t i = 0; i < mUnitInitCreators.size(); ++i) {
        if (UnitInitCreator* c = mUnitInitCreators[i].get()) c->CreateOnThisPos(unitContaner.get());
        // Waits after the last marker too, so the opening begins a frame after the last spawn.
        co_await engine::NextFrame{};
    }
    co_await StartLevelRoutine();
    if (onLevelLoadDone) onLevelLoadDone(this);
}

}  // namespace rf
