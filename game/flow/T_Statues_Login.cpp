#include "game/flow/T_Statues_Login.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/data/GameConfig.h"
#include "framework/data/ItemID.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIMgr.h"
#include "framework/units/PoolCfg.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/flow/GameFlowUtil.h"
#include "game/furnace/GameCfgVo.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/RongLuGroup.h"
#include "game/screens/WelcomeAinm.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/ModelService.h"
#include "game/services/OnceService.h"
#include "game/services/RingService.h"

namespace rf {

std::optional<FsmMsg<FsmEvt>> T_Statues_Login::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    ExecUrl("UI://UI_Loading/Open");
    engine::GameObject* root = rootObj.get();
    if (!root) throw engine::Exception("the flow's root object is gone");
    if (!root->GetComponent<WarTimer>()) root->AddComponent<WarTimer>();
    engine::Scene* scene = root->scene();
    if (SoundMgr* snd = scene ? scene->FindObjectOfType<SoundMgr>(true) : nullptr) {
        engine::Camera* cam = engine::Camera::main();
        engine::AudioListener* ear = cam ? cam->gameObject()->GetComponent<engine::AudioListener>() : nullptr;
        snd->Init(ear, cam);
        soundMgr = snd;
    }
    GameConfig* cfg = GameConfig::curr();
    if (!cfg) throw engine::Exception("the configuration has not been loaded");
    std::vector<PoolCfg> pools = PoolCfg::ParseArray(cfg->poolObjs);
    UnitContaner* reg = root->GetComponent<UnitContaner>();
    if (!reg) reg = root->AddComponent<UnitContaner>();
    unitContaner = reg;
    reg->StartRoutine(reg->Init(std::move(pools), [this] { InitOnPoolOK(); }));
    return std::nullopt;
}

void T_Statues_Login::InitOnPoolOK() {
    // This runs from the pool routine, outside the flow machine's own catch.
    try {
        InitOnPoolOKSteps();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void T_Statues_Login::InitOnPoolOKSteps() {
    PlayerData::Load("Editor");
    PlayerData::curr->Save();
    const GameConfig& c = *GameConfig::curr();
    HeroService::Create().LoadData(c.hero, c.heroTalk, c.heroStory);
    RingService::Create().LoadData(c.ring, c.ringIcon, c.ringFengmoSkill, c.ringTolongSkill);
    FuBenService::Create().LoadData(c.fuben);
    ModelService::Create().LoadData(c.model);
    BCommitService::Create().LoadData(c.BC);
    OnceService::Create().LoadData();
    engine::Scene* scene = rootObj ? rootObj->scene() : engine::Scene::Active();
    if (UIMgr* mgr = scene->FindObjectOfType<UIMgr>(true)) {
        mgr->Init();
        uiMgr = mgr;
    }
    gameMgr = scene->FindObjectOfType<GameMgr>(true);
    // The furnaces are set up and put away before the welcome screen shows,
    // so it draws only itself; each furnace comes back when its hero's is loaded.
    if (RongLuGroup* group = scene->FindObjectOfType<RongLuGroup>(true)) {
        group->Init();
        mRongLuGroup = group;
    }
    ExecUrl("UI://UI_Loading/Close");
    ExecUrl("UI://UI_Welcome/Open");
    PlayMusic("S/Bg_Welcome");
}

void T_Statues_Login::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    engine::Scene* scene = rootObj ? rootObj->scene() : engine::Scene::Active();
    if (!mRongLuGroup.get()) {
        if (RongLuGroup* group = scene->FindObjectOfType<RongLuGroup>(true)) {
            group->Init();
            mRongLuGroup = group;
        }
    }
    PlayerData& player = *PlayerData::curr;
    if (player.GetItem(ItemID::OldPlayer) <= 0) player.AddItem(ItemID::Gold, GameCfgVo::InitGold);
    if (WelcomeAinm* anim = scene->FindObjectOfType<WelcomeAinm>(true)) anim->gameObject()->SetActive(false);
    player.AddItem(ItemID::OldPlayer, 1);
    player.Save();
    ExecUrl("UI://UI_Welcome/Close");
}

}  // namespace rf
