#pragma once
// What a screen may ask of the game's flow and of the replay, both of which
// sit above the screens: they plug themselves in here while they live, so a
// screen moves the game on without knowing the flow's machine.
#include <string>

#include "framework/fsm/FsmMsg.h"
#include "game/screens/FsmEnums.h"

namespace rf {

class UICtrl_Settlement;

class FlowPort {
public:
    static inline FlowPort* instance = nullptr;
    virtual void SendEvt(FsmMsg<FsmEvt> fsmMsg) = 0;

protected:
    ~FlowPort() = default;
};

class ReplayPort {
public:
    static inline ReplayPort* instance = nullptr;
    // Replays the last run of the hero's furnace over the settlement screen;
    // false (nothing happens) when that furnace has not run yet.
    virtual bool Play(const std::string& heroId, UICtrl_Settlement* settlement) = 0;
    // Ends a replay early (Cancel), or after its time-out.
    virtual void Stop() = 0;
    virtual bool playing() const = 0;

protected:
    ~ReplayPort() = default;
};

// Sends the event to the flow; false when there is no flow.
inline bool SendFlowEvt(FsmEvt evt, EvtParamPtr params = nullptr) {
    if (!FlowPort::instance) return false;
    FlowPort::instance->SendEvt(FsmMsg<FsmEvt>(evt, std::move(params)));
    return true;
}

}  // namespace rf
