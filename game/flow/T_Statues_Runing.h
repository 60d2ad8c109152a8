#pragma once
// Running: the hero's furnace runs with the requested amounts; two seconds of
// game time after its time-out the caught light goes on to the settlement.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/bus/IEvtHandle.h"
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

class UICtrl_Runing;
class RongLuGroup;

class T_Statues_Runing : public GameFsmStatus, public IEvtHandle {
public:
    static inline const char* StartText = "熔炼开始！";
    static inline const char* TimeUpText = "时间到！";

    engine::Ref<UICtrl_Runing> mUICtrl_Runing;
    engine::Ref<RongLuGroup> mRongLuGroup;
    std::string heroId;

    T_Statues_Runing(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    ~T_Statues_Runing() override;

    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}

    bool Enable() override { return true; }
    void OnEvt(GameMsg* msg) override;

private:
    // Shared with the finishing routine of this run; false once the run is left.
    std::shared_ptr<bool> runGoesOn_;
    bool timedOut_ = false;
};

// Settlement: the requested against the caught light; the screen grades it.
class T_Statues_Settlement : public GameFsmStatus {
public:
    T_Statues_Settlement(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}
};

// Sell: the hero's letter and the reward.
class T_Statues_Sell : public GameFsmStatus {
public:
    T_Statues_Sell(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception&) override {}
};

}  // namespace rf
