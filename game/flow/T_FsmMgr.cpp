/*
 * Holds the transition table of the game and keeps the machine running. Start creates the machine,
 * binds the states, sets the paths and leaves a routine to send ToLoad on the next frame; from
 * then on Update drives it and SendEvt feeds it. The main round is Hero, MissionInfo, Editor,
 * Running, Settlement, Sell and back to Hero. Until Start has run, events are dropped and the
 * status reads as Zero.
 */
#include "game/flow/T_FsmMgr.h"

#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/PlayerData.h"
#include "game/flow/GameStates.h"
#include "game/flow/T_Statues_Editor.h"

namespace rf {

T_FsmMgr::~T_FsmMgr() {
    if (instance == this) instance = nullptr;
    if (FlowPort::instance == this) FlowPort::instance = nullptr;
}

void T_FsmMgr::Awake() {
    instance = this;
    FlowPort::instance = this;
    // The callback reads the flag when it is called, so a later change of SaveOnExit counts
    // without registering again.
    PlayerData::saveOnExitAllowed = [] { return T_FsmMgr::SaveOnExit; };
    if (EventBus::instance) EventBus::instance->AddEvtListener(this, EventBus::DefaultTopic);
}

void T_FsmMgr::Start() {
    fsm = std::make_unique<FSM_Tessary_2D>(FsmEnumStatus::Zero);
    for (auto& state : CreateGameStates(gameObject())) fsm->Bind(state);
    using S = FsmEnumStatus;
    using E = FsmEvt;
    fsm->SetPath(S::Zero, S::Load, E::ToLoad);
    fsm->SetPath(S::Load, S::Login, E::LoadCfgFinish);
    fsm->SetPath(S::Login, S::Hero, E::LoginSuccess);
    fsm->SetPath(S::Hero, S::MissionInfo, E::SelectHero);
    fsm->SetPath(S::MissionInfo, S::Editor, E::StartMssion);
    fsm->SetPath(S::MissionInfo, S::Hero, E::Cannel);
    fsm->SetPath(S::Editor, S::Running, E::Run);
    fsm->SetPath(S::Editor, S::Hero, E::Cannel);
    fsm->SetPath(S::Running, S::Settlement, E::FinishRun);
    // Cannel depends on where it is sent: a run goes back to its editor, while MissionInfo and
    // Editor go back to Hero.
    fsm->SetPath(S::Running, S::Editor, E::Cannel);
    fsm->SetPath(S::Settlement, S::Sell, E::ConfirmSettlement);
    fsm->SetPath(S::Settlement, S::Hero, E::GG);
    fsm->SetPath(S::Sell, S::Hero, E::Selled);
    StartRoutine(StartRoutineBody());
}

void T_FsmMgr::OnApplicationQuit() {
    if (!SaveOnExit || !fsm || fsm->GetCurrStatus() != FsmEnumStatus::Editor) return;
    if (auto* editor = dynamic_cast<T_Statues_Editor*>(fsm->GetCurrStatusObj())) editor->SaveLayout();
}

engine::Routine T_FsmMgr::StartRoutineBody() {
    co_await engine::NextFrame{};
    SendEvt(FsmMsg<FsmEvt>(FsmEvt::ToLoad, NewEvtParam()));
}

void T_FsmMgr::Update() {
    if (fsm) fsm->OnUpdate();
}

void T_FsmMgr::SendEvt(FsmMsg<FsmEvt> fsmMsg) {
    if (fsm) fsm->SendEvt(std::move(fsmMsg));
}

FsmEnumStatus T_FsmMgr::GetCurrStatus() const { return fsm ? fsm->GetCurrStatus() : FsmEnumStatus::Zero; }
GameFsmStatus* T_FsmMgr::GetCurrStatusObj() const { return fsm ? fsm->GetCurrStatusObj() : nullptr; }
EvtParamPtr T_FsmMgr::GetCurrStatusParam() const { return fsm ? fsm->GetCurrStatusEvtParams() : nullptr; }

void T_FsmMgr::OnEvt(GameMsg* msg) {
    // Nothing here turns the flag on again, and being static it keeps its value after this object
    // is gone.
    if (msg->name == Evts::ClearAndDelAcc) SaveOnExit = false;
}

}  // namespace rf
