/*
 * Play checks that the furnace has a run to repeat, hides the settlement, swaps the screens and
 * starts the furnace again from copies of that run's data. OnEvt notes the time-out, Update lets
 * kEndWait pass, and Stop undoes what Play did. The playing_ flag gates all of this, and the
 * object listens on the bus only between Play and Stop.
 */
#include "game/flow/RunReplay.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "game/flow/GameFlowUtil.h"
#include "game/furnace/AtomTypes.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuGroup.h"
#include "game/screens/UICtrl_Runing.h"
#include "game/screens/UICtrl_Settlement.h"

namespace rf {

void RunReplay::Awake() {
    instance = this;
    ReplayPort::instance = this;
}

void RunReplay::OnDestroy() {
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
    if (instance == this) instance = nullptr;
    if (ReplayPort::instance == this) ReplayPort::instance = nullptr;
}

bool RunReplay::Play(const std::string& heroId, UICtrl_Settlement* settlement) {
    if (playing_) return false;
    RongLuGroup* group = scene()->FindObjectOfType<RongLuGroup>(true);
    if (!group) return false;
    RongLuCtrl* furnace = group->GetRongLu(heroId);
    // A furnace is turned down only when all three values are empty; a run whose seed happened to
    // be 0 still replays if it has a layout or steps.
    if (furnace->runSeed == 0 && furnace->runLayout.empty() && furnace->runSteps == 0) return false;
    furnace_ = furnace;
    settlement_ = settlement;
    playing_ = true;
    timedOut_ = false;

    if (UICtrl_Runing* screen = scene()->FindObjectOfType<UICtrl_Runing>(true)) {
        for (AtomPowerType t : {AtomPowerType::Normal, AtomPowerType::FengMo, AtomPowerType::TuLong}) {
            auto it = furnace->NeedML.find(t);
            screen->SetMax(t, it == furnace->NeedML.end() ? 0 : it->second);
        }
    }
    // The settlement stays as it is, only out of sight: showing it again
    // must not grade or save anything a second time.
    if (settlement) settlement->gameObject()->SetActive(false);
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    ExecUrl("UI://UI_Away/Close");
    ExecUrl("UI://UI_Runing/Open");

    RunSetup setup{furnace->runSeed, furnace->runUpgrades};
    // The layout is a copy, so LoadGiven reads a list of its own even if loading changes the
    // furnace's runLayout.
    std::vector<RongLuObjDBVo> layout = furnace->runLayout;
    furnace->LoadGiven(layout);
    furnace->PrepareRun(setup);
    furnace->SetStatus(RongLuStatus::Running);
    return true;
}

void RunReplay::Stop() {
    if (!playing_) return;
    // Cleared before the teardown, so a second Stop or a late time-out during it returns at once.
    playing_ = false;
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
    if (RongLuCtrl* f = furnace_.get()) {
        if (f->status == RongLuStatus::Running) f->SetStatus(RongLuStatus::Stop);
        f->SetStatus(RongLuStatus::Close);
    }
    engine::Time::SetTimeScale(1.0f);
    ExecUrl("UI://UI_Runing/Close");
    ExecUrl("UI://UI_Away/Open");
    if (UICtrl_Settlement* s = settlement_.get()) s->gameObject()->SetActive(true);
}

void RunReplay::OnEvt(GameMsg* msg) {
    // Only the first time-out counts: one at 30 s sets endAt_ to 32, and another at 31 does not
    // push it back.
    if (!playing_ || !msg || msg->name != Evts::RongLuTimeOut || timedOut_) return;
    timedOut_ = true;
    endAt_ = engine::Time::time() + kEndWait;
}

void RunReplay::Update() {
    if (playing_ && timedOut_ && engine::Time::time() >= endAt_) Stop();
}

}  // namespace rf
