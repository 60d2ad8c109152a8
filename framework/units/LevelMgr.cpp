/*
 * Collects the scene's LevelCtrl components in Init, takes them through Init and then Finish, and
 * lets LoadLevel play one with the registry kept from Init. LoadLevel searches the list that Init
 * fills, so Init has to come first.
 */
#include "framework/units/LevelMgr.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/units/LevelCtrl.h"
#include "framework/units/UnitContaner.h"

namespace rf {

LevelMgr::~LevelMgr() {
    // Cleared only while it still names this object, so a newer manager stays reachable.
    if (instance == this) instance = nullptr;
}

void LevelMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelMgr::Init(UnitContaner* registry) {
    engine::Debug::Log("LevelMgr.Init....");
    levels.clear();
    for (LevelCtrl* l : scene()->FindObjectsOfType<LevelCtrl>(true)) levels.emplace_back(l);
    unitContaner = registry;
    for (auto& l : levels)
        if (LevelCtrl* lv = l.get()) lv->Init();
    // No level has a registry before it is played, so this only hides them.
    for (auto& l : levels)
        if (LevelCtrl* lv = l.get()) lv->Finish();
    instance = this;
}

LevelCtrl* LevelMgr::LoadLevel(const std::string& levelId, std::function<void(LevelCtrl*)> onLevelLoadDone) {
    for (auto& l : levels) {
        LevelCtrl* lv = l.get();
        // A level destroyed since Init reads as null and is passed over.
        if (!lv || lv->LevelID != levelId) continue;
        lv->Play(unitContaner.get(), std::move(onLevelLoadDone));
        return lv;
    }
    throw engine::Exception("未找到关卡：" + levelId);
}

}  // namespace rf
