#pragma once
// Login: builds the runtime singletons (sound, pools, player data, content
// services, screens) behind the loading screen, then shows the welcome
// screen; its tap leads to the hero roster.
#include <optional>

#include "engine/core/Object.h"
#include "game/flow/FSM_Tessary_2D.h"
#include "game/screens/UICtrl_Loading.h"

namespace rf {

class UnitContaner;
class UIMgr;
class GameMgr;
class SoundMgr;
class RongLuGroup;

class T_Statues_Login : public GameFsmStatus {
public:
    engine::Ref<UnitContaner> unitContaner;
    engine::Ref<UIMgr> uiMgr;
    engine::Ref<GameMgr> gameMgr;
    engine::Ref<SoundMgr> soundMgr;
    engine::Ref<RongLuGroup> mRongLuGroup;

    T_Statues_Login(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}

    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}

    // When every pool is filled: the save, the services in their order, the
    // screens, then the welcome screen. A store that cannot be used stops
    // start-up on the loading screen's box with its ways on; another failing
    // step stops there with its error in the log.
    void InitOnPoolOK();

private:
    void InitOnPoolOKSteps();
    // The record and the services, then the one save of the start; the
    // store's problem when it cannot be used (nothing is written then).
    std::optional<StoreProblem> LoadPlayer();
    void ShowStoreProblem(const StoreProblem& problem);
};

}  // namespace rf
