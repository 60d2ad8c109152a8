/*
 * Start-up runs in two halves. OnEnter sets up the timer, the sound and the object pools, and
 * needs the configuration that the Load state made current; when the pools are filled, their
 * routine calls InitOnPoolOK, which loads the player and services and then brings up the screens
 * and furnaces. If the save cannot be used, the loading screen offers several ways on, and each of
 * them calls InitOnPoolOK again. OnQuit gives a new player the starting gold and saves.
 */
#include "game/flow/T_Statues_Login.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/data/GameConfig.h"
#include "framework/data/ItemID.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/UIMgr.h"
#include "framework/units/PoolCfg.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/flow/GameFlowUtil.h"
#include "game/services/GameCfgVo.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/RongLuGroup.h"
#include "game/screens/UICtrl_Loading.h"
#include "game/screens/UICtrl_PP.h"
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
    // Components are added only when missing, so entering Login again reuses those on the root.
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
    // OnEnter returns while the pools are still filling; what follows happens in the callback,
    // which uses this state object and so needs it alive until then.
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

namespace {

constexpr const char* kUser = "Editor";
constexpr const char* kRecordScene = "PlayerData";
constexpr const char* kRecordKey = "GameSave";

// Translates the store's own problem values into those the loading screen shows. None ends up as
// NotAStore, so a caller gets a kind even when the store names no problem.
StoreProblem::Kind KindOf(engine::PlayerPrefs::Problem p) {
    using P = engine::PlayerPrefs::Problem;
    using K = StoreProblem::Kind;
    switch (p) {
        case P::NoPlace:
            return K::NoPlace;
        case P::ReadOnly:
            return K::ReadOnly;
        case P::CannotRead:
            return K::CannotRead;
        case P::CannotSave:
            return K::CannotSave;
        case P::CannotMove:
            return K::CannotMove;
        case P::None:
        case P::NotAStore:
            break;
    }
    return K::NotAStore;
}

// Describes the store's problem as it stands now, so it is called right after the step that
// failed. It does not set canRestore, which is filled in only for a refused record.
StoreProblem FromPrefs() {
    StoreProblem p;
    p.kind = KindOf(engine::PlayerPrefs::problem());
    p.file = engine::PlayerPrefs::path();
    p.detail = engine::PlayerPrefs::lastError();
    return p;
}

UICtrl_Loading* LoadingScreen(engine::GameObject* root) {
    engine::Scene* scene = root ? root->scene() : engine::Scene::Active();
    return scene ? scene->FindObjectOfType<UICtrl_Loading>(true) : nullptr;
}

void LoadServices(const GameConfig& c) {
    HeroService::Create().LoadData(c.hero, c.heroTalk, c.heroStory);
    RingService::Create().LoadData(c.ring, c.ringIcon, c.ringFengmoSkill, c.ringTolongSkill);
    FuBenService::Create().LoadData(c.fuben);
    ModelService::Create().LoadData(c.model);
    BCommitService::Create().LoadData(c.BC);
    OnceService::Create().LoadData();
}

}  // namespace

// Returns nothing once a record is loaded and saved, and a problem otherwise. It can run several
// times in one start, once for each way on the player picks.
std::optional<StoreProblem> T_Statues_Login::LoadPlayer() {
    const GameConfig& c = *GameConfig::curr();
    const bool unsaved = engine::PlayerPrefs::isDetached();
    // A detached store is let through although it is not open, since that is how a session played
    // without saving looks.
    if (!engine::PlayerPrefs::isOpen() && !unsaved) return FromPrefs();
    // The record, the services reading their values from it, and a sale the
    // game ended in, paid now.
    auto load = [&c](bool fresh) {
        if (fresh)
            PlayerData::LoadOrCreateNew("");
        else
            PlayerData::Read(kUser);
        LoadServices(c);
        // Needs LoadServices to have run, as the sale is paid through the hero service created
        // there.
        if (int64_t paid = HeroService::Instance->PaySale(false); paid > 0)
            engine::Debug::Log("the sale left open last time paid " + std::to_string(paid) + " gold");
    };
    auto refused = [&](StoreProblem::Kind kind, const std::exception& e) -> std::optional<StoreProblem> {
        // Drops whatever the failed load left as the current record, so nothing goes on working
        // with half of it.
        PlayerData::Forget();
        if (!unsaved) {
            StoreProblem p{kind, engine::PlayerPrefs::path(), e.what()};
            p.canRestore = PlayerDB::HasLastGood(kRecordScene, kRecordKey);
            return p;
        }
        // Playing unsaved: the refused record stays in the store as it is.
        engine::Debug::LogWarning(
            "this session starts from a new record; the refused one stays in the store");
        // This runs inside a catch block, so an error thrown here skips the handlers beside it and
        // reaches InitOnPoolOK, which logs it.
        load(true);
        return std::nullopt;
    };
    std::optional<StoreProblem> problem;
    // Only these two errors turn into a problem the player can answer; others pass up to
    // InitOnPoolOK and stop the start there.
    try {
        load(false);
    } catch (const DigestError& e) {
        problem = refused(StoreProblem::Kind::Digest, e);
    } catch (const BadSaveError& e) {
        problem = refused(StoreProblem::Kind::BadRecord, e);
    }
    if (problem) return problem;
    // Everything loaded goes to disk in the one save of the start.
    if (!PlayerData::curr->Save()) {
        // A retry must begin from what the store holds, not from the copy in memory that may
        // already have been paid for a sale.
        PlayerData::Forget();
        return FromPrefs();
    }
    return std::nullopt;
}

// Screens and furnaces are touched only after the player has loaded, so a start that stops at a
// store problem can be repeated from the top.
void T_Statues_Login::InitOnPoolOKSteps() {
    if (auto problem = LoadPlayer()) {
        ShowStoreProblem(*problem);
        return;
    }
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
    // The loading screen closes only here, so a step that fails earlier leaves it up.
    ExecUrl("UI://UI_Loading/Close");
    ExecUrl("UI://UI_Welcome/Open");
    PlayMusic("S/Bg_Welcome");
}

void T_Statues_Login::ShowStoreProblem(const StoreProblem& problem) {
    // Logged before the screen is looked up, so the problem is on record even when there is no
    // loading screen to show it.
    engine::Debug::LogError("the save cannot be used: " + problem.file + ": " + problem.detail);
    UICtrl_Loading* screen = LoadingScreen(rootObj.get());
    if (!screen) return;
    const std::string path = engine::PlayerPrefs::path();
    // Each way on ends in the same steps again, which show the box again if
    // the store is still not usable.
    auto again = [this] { InitOnPoolOK(); };
    // The callbacks run after this function has returned, so path and again are captured by value.
    screen->onRetry = [path, again] {
        engine::PlayerPrefs::Open(path);
        again();
    };
    screen->onPlayUnsaved = [again] {
        // After this isDetached is true, so the next LoadPlayer passes its first check; if the
        // record is refused once more, it starts a new one instead of showing the box.
        engine::PlayerPrefs::Detach();
        again();
    };
    screen->onNewSave = [again] {
        // The consent was given to come this far; the new save keeps it.
        std::string movedTo;
        // If the old file cannot be moved, the consent is not written and the next attempt meets
        // the same store again.
        if (engine::PlayerPrefs::MoveAside(movedTo)) {
            engine::PlayerPrefs::SetInt(UICtrl_PP::PrivacyPolicyKey, 1);
            engine::PlayerPrefs::Save();
        }
        again();
    };
    screen->onRestore = [again] {
        // Both outcomes try again: a restored record is read as usual, while after a failure the
        // refused one is met again and the box returns.
        if (!PlayerDB::RestoreLastGood(kRecordScene, kRecordKey))
            engine::Debug::LogError("the last good record cannot be put back: " +
                                    engine::PlayerPrefs::lastError());
        again();
    };
    screen->ShowStoreProblem(problem);
}

void T_Statues_Login::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    engine::Scene* scene = rootObj ? rootObj->scene() : engine::Scene::Active();
    // InitOnPoolOKSteps normally has set the furnaces up by now; checking the reference keeps Init
    // from running on them twice.
    if (!mRongLuGroup.get()) {
        if (RongLuGroup* group = scene->FindObjectOfType<RongLuGroup>(true)) {
            group->Init();
            mRongLuGroup = group;
        }
    }
    PlayerData& player = *PlayerData::curr;
    // The count is tested before it is raised below. A new player has 0, gets InitGold and ends
    // with 1; at the next start the 1 blocks the gold. With the steps swapped nobody would receive
    // it. One save then covers both changes.
    if (player.GetItem(ItemID::OldPlayer) <= 0) player.AddItem(ItemID::Gold, GameCfgVo::InitGold);
    if (WelcomeAinm* anim = scene->FindObjectOfType<WelcomeAinm>(true)) anim->gameObject()->SetActive(false);
    player.AddItem(ItemID::OldPlayer, 1);
    player.Save();
    ExecUrl("UI://UI_Welcome/Close");
}

}  // namespace rf
