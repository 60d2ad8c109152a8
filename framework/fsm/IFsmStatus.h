#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/fsm/FsmMsg.h"
#include "framework/fsm/FsmStatusTimer.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

template <class StatusT, class EventT>
class FSM;

// One state of a machine: told when the machine enters it, leaves it, and
// once a frame while it is current. Created once and reused for every visit,
// so OnEnter must set everything it relies on.
template <class StatusT, class EventT>
class IFsmStatus {
public:
    using Machine = FSM<StatusT, EventT>;

    StatusT statsId;
    engine::Ref<engine::GameObject> rootObj;
    EvtParamPtr evtParams;
    std::vector<std::shared_ptr<FsmStatusTimer>> mFsmStatusTimers;

    IFsmStatus(StatusT id, engine::GameObject* root) : statsId(id), rootObj(root) {}
    virtual ~IFsmStatus() = default;

    // A returned message is sent to the machine at once.
    virtual std::optional<FsmMsg<EventT>> OnEnter(StatusT from, EventT evt, EvtParamPtr evtParams, Machine& m) = 0;
    virtual void OnQuit(StatusT to, EventT evt, EvtParamPtr evtParams, Machine& m) = 0;
    // `now` is real time since start-up. The base runs the timers.
    virtual void OnIng(float now) {
        for (size_t i = 0; i < mFsmStatusTimers.size(); ++i) mFsmStatusTimers[i]->Tick(now);
    }
    virtual void OnErr(const std::exception& e) = 0;
};

}  // namespace rf
