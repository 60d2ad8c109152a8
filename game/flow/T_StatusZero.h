#pragma once
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

// The start status. It is never entered; leaving it sets the engine up once.
class T_StatusZero : public GameFsmStatus {
public:
    T_StatusZero(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override {
        return std::nullopt;
    }
    void OnQuit(FsmEnumStatus to, FsmEvt evt, EvtParamPtr p, Machine& m) override;
    void OnErr(const std::exception&) override {}
};

}  // namespace rf
