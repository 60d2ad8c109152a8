#pragma once
#include "framework/bus/Evts.h"

namespace rf {

class GameMsg;

// A bus listener. A listener that goes away takes its registrations and its
// queue with it, so the bus never holds a dangling listener.
class IEvtHandle {
public:
    virtual void OnEvt(GameMsg* msg) = 0;
    // Whether it accepts delivery now; messages wait in its queue while it does not.
    virtual bool Enable() = 0;
    virtual ~IEvtHandle();

protected:
    IEvtHandle() = default;
    IEvtHandle(const IEvtHandle&) = default;
    IEvtHandle& operator=(const IEvtHandle&) = default;
};

}  // namespace rf
