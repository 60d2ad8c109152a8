/*
 * Takes a run of the hero's furnace from its start through the settlement to the sale, one state
 * each. T_Statues_Runing::OnEnter registers on the bus and hands the requested amounts to the
 * screen and the furnace; the furnace's time-out reaches OnEvt, which starts Finish, and Finish
 * sends FinishRun to the state machine. The event parameters carry the data between the states:
 * need_ keys are read on entering, Finish adds the has_ keys, and the settlement reads both sets.
 * The flag runGoesOn_ is shared with Finish, so that leaving the run silences a routine still
 * waiting.
 */
#include "framework/bus/GameMsg.h"
#include "engine/core/GameObject.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/flow/T_Statues_Runing.h"

#include <map>
#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/bus/EventBus.h"
#include "framework/localization/Tr.h"
#include "framework/util/ActionRunner.h"
#include "framework/ui/URIHelper.h"
#include "game/flow/GameFlowUtil.h"
#include "game/flow/T_FsmMgr.h"
#include "game/furnace/AtomTypes.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuGroup.h"
#include "game/screens/UICtrl_Runing.h"
#include "game/screens/UICtrl_Settlement.h"
#include "game/services/RingResCfgVo.h"

namespace rf {

namespace {

using Caught = std::map<AtomPowerType, int32_t>;

engine::Scene* SceneOf(const engine::Ref<engine::GameObject>& root) {
    return root ? root->scene() : engine::Scene::Active();
}

// After the time-out: two seconds of game time, then the caught light and the
// ring look join the run's parameters and go to the settlement. A map
// lacking a kind stops here; the player can still cancel the run.
engine::Routine Finish(EvtParamPtr params, std::optional<Caught> caught, std::optional<RingResCfgVo> look,
                       std::shared_ptr<const bool> runGoesOn) {
    engine::WaitSeconds wait{2.0f};
    co_await wait;
    // Only the run that timed out is finished: after a cancel (and maybe a
    // new run) this routine has nothing left to do.
    if (!runGoesOn || !*runGoesOn) co_return;
    // A missing kind throws instead of counting as 0, so it cannot be settled as if nothing had
    // been caught.
    auto get = [&](AtomPowerType t) -> int32_t {
        if (!caught) throw engine::Exception("the furnace's time-out carried no caught amounts");
        auto it = caught->find(t);
        if (it == caught->end())
            throw engine::Exception(std::string("the furnace's time-out lacks the amount of ") + engine::EnumName(t));
        return it->second;
    };
    try {
        // All three amounts are read before the map is touched, so a throw leaves the run's
        // parameters as they were.
        int32_t ml = get(AtomPowerType::Normal), lml = get(AtomPowerType::TuLong), fml = get(AtomPowerType::FengMo);
        if (!params) params = NewEvtParam();
        // Old results go first: when the time-out brought no ring look, one left from an earlier
        // run would otherwise reach the settlement.
        for (const char* k : {"has_ML", "has_LML", "has_FML", "RingResCfgVo"}) params->erase(k);
        (*params)["has_ML"] = ml;
        (*params)["has_LML"] = lml;
        (*params)["has_FML"] = fml;
        if (look) (*params)["RingResCfgVo"] = *look;
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        co_return;
    }
    if (T_FsmMgr::instance) T_FsmMgr::instance->SendEvt(FsmMsg<FsmEvt>(FsmEvt::FinishRun, params));
}

}  // namespace

T_Statues_Runing::~T_Statues_Runing() {
    if (EventBus::instance) EventBus::instance->RemoveEvtListenerAtAllTopic(this);
}

std::optional<FsmMsg<FsmEvt>> T_Statues_Runing::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr p, Machine&) {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    // Each run gets a flag of its own. Setting the old one back to true would revive a Finish
    // still waiting from a cancelled run, which would then end the new run with the old amounts.
    runGoesOn_ = std::make_shared<bool>(true);
    timedOut_ = false;
    heroId = ParamText(p, "HeroId");
    engine::Scene* scene = SceneOf(rootObj);
    int32_t ml = ParamInt(p, "need_ML"), lml = ParamInt(p, "need_LML"), fml = ParamInt(p, "need_FML");
    if (UICtrl_Runing* screen = scene->FindObjectOfType<UICtrl_Runing>(true)) {
        mUICtrl_Runing = screen;
        screen->SetMax(AtomPowerType::Normal, ml);
        screen->SetMax(AtomPowerType::TuLong, lml);
        screen->SetMax(AtomPowerType::FengMo, fml);
        screen->SetEvtParam(p);
    }
    RongLuGroup* group = scene->FindObjectOfType<RongLuGroup>(true);
    if (!group) throw engine::Exception("the scene has no furnaces (RongLuGroup)");
    mRongLuGroup = group;
    RongLuCtrl* furnace = group->GetRongLu(heroId);
    // The amounts are in place before the status becomes Load and the run message goes out, so
    // whatever reacts to either finds them set.
    furnace->SetNeed(AtomPowerType::Normal, ml);
    furnace->SetNeed(AtomPowerType::TuLong, lml);
    furnace->SetNeed(AtomPowerType::FengMo, fml);
    furnace->SetStatus(RongLuStatus::Load);
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::RongLuRun, 1), EventBus::DefaultTopic);
    ExecUrl("UI://UI_Away/Close");
    ExecUrl("UI://UI_Runing/Open");
    BigTipes(Tr("UI_BigTipes_Start", StartText));
    PlayMusic("S/Bg_Runing");
    return std::nullopt;
}

void T_Statues_Runing::OnEvt(GameMsg* msg) {
    if (msg->name != Evts::RongLuTimeOut) return;
    // One time-out per run, and none once the run is left.
    if (timedOut_ || !runGoesOn_ || !*runGoesOn_) return;
    timedOut_ = true;
    BigTipes(Tr("UI_BigTipes_TimeUp", TimeUpText));
    std::optional<Caught> caught;
    std::optional<RingResCfgVo> look;
    // When the message cannot be read, both stay empty; Finish still starts, and after its wait it
    // logs the missing amounts and sends no event.
    if (auto out = ReadTimeOut(*msg)) {
        caught = out->has;
        look = out->ring;
    }
    // The routine belongs to the scene's runner, so leaving this state does not stop it.
    if (ActionRunner* runner = ActionRunner::instance) runner->RunAction(Finish(evtParams, caught, look, runGoesOn_));
}

void T_Statues_Runing::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    // Finish holds the same bool, so it has to be written through the pointer; merely dropping the
    // pointer would leave the routine reading true.
    if (runGoesOn_) *runGoesOn_ = false;
    if (RongLuGroup* group = mRongLuGroup.get()) group->SetStatus(heroId, RongLuStatus::Close);
    ExecUrl("UI://UI_Away/Open");
    ExecUrl("UI://UI_Runing/Close");
    if (EventBus::instance) EventBus::instance->RemoveEvtListenerAtAllTopic(this);
}

std::optional<FsmMsg<FsmEvt>> T_Statues_Settlement::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr p, Machine&) {
    engine::Scene* scene = SceneOf(rootObj);
    UICtrl_Settlement* screen = scene->FindObjectOfType<UICtrl_Settlement>(true);
    if (!screen) throw engine::Exception("the scene has no settlement screen (UICtrl_Settlement)");
    if (p) {
        auto it = p->find("RingResCfgVo");
        // The pointer form of any_cast answers null for another type, so a wrongly typed entry is
        // passed over instead of throwing.
        if (it != p->end())
            if (const RingResCfgVo* look = std::any_cast<RingResCfgVo>(&it->second)) screen->SetRingRes(*look);
    }
    // The key endings name the kinds: ML is Normal, LML is TuLong and FML is FengMo, the same
    // pairing Finish uses when it writes the has_ keys.
    screen->SetNeed(AtomPowerType::Normal, ParamInt(p, "need_ML"));
    screen->SetNeed(AtomPowerType::TuLong, ParamInt(p, "need_LML"));
    screen->SetNeed(AtomPowerType::FengMo, ParamInt(p, "need_FML"));
    screen->SetHas(AtomPowerType::Normal, ParamInt(p, "has_ML"));
    screen->SetHas(AtomPowerType::TuLong, ParamInt(p, "has_LML"));
    screen->SetHas(AtomPowerType::FengMo, ParamInt(p, "has_FML"));
    screen->SetEvtParam(p);
    PlayMusic("S/Bg_Result");
    ExecUrl("UI://UI_Settlement/Open");
    return std::nullopt;
}

void T_Statues_Settlement::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) { ExecUrl("UI://UI_Settlement/Close"); }

std::optional<FsmMsg<FsmEvt>> T_Statues_Sell::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr p, Machine&) {
    // The id is escaped because a '&' or '=' in it would otherwise read as further query
    // parameters.
    ExecUrl("UI://UI_Sell/Open?heroId=" + URIHelper::EscapeDataString(ParamText(p, "HeroId")));
    PlayMusic("S/Bg_Mail");
    return std::nullopt;
}

void T_Statues_Sell::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) { ExecUrl("UI://UI_Sell/Close"); }

}  // namespace rf
