#pragma once
#include "framework/fsm/EvtParam.h"

namespace rf {

// One event for a state machine, with the parameters for the state it leads to.
template <class EventT>
struct FsmMsg {
    EventT evt;
    EvtParamPtr evtParams;  // may be null

    explicit FsmMsg(EventT e) : evt(e) {}
    FsmMsg(EventT e, EvtParamPtr p) : evt(e), evtParams(std::move(p)) {}
};

}  // namespace rf
