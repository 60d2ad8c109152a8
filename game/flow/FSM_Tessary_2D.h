#pragma once
#include "framework/fsm/FSM.h"
#include "game/screens/FsmEnums.h"

namespace rf {

using GameFsmStatus = IFsmStatus<FsmEnumStatus, FsmEvt>;

// The game's flow machine: it writes every transition to the log.
class FSM_Tessary_2D : public FSM<FsmEnumStatus, FsmEvt> {
public:
    explicit FSM_Tessary_2D(FsmEnumStatus initial) : FSM(initial) {}

protected:
    void OnStatusChange(FsmEnumStatus from, FsmEnumStatus to, const FsmMsg<FsmEvt>& evt) override;
};

}  // namespace rf
