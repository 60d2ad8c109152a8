#pragma once
// A small finite state machine over a status and an event enumeration:
// transitions are a table, each status has one state object, and a state's
// enter step may chain a further event.
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "framework/fsm/IFsmStatus.h"

namespace rf {

template <class StatusT, class EventT>
class FSM {
public:
    using Status = IFsmStatus<StatusT, EventT>;

    StatusT currStatus;
    Status* currStatusObj = nullptr;
    std::map<StatusT, std::map<EventT, StatusT>> statusMap;
    std::map<StatusT, std::shared_ptr<Status>> statusObjMap;

    explicit FSM(StatusT initial) : currStatus(initial) {}
    virtual ~FSM() = default;

    // Declaring the same (src, evt) twice is an error.
    void SetPath(StatusT src, StatusT target, EventT evt) {
        auto& inner = statusMap[src];
        if (!inner.emplace(evt, target).second)
            throw engine::Exception("An item with the same key has already been added. Key: " +
                                    engine::EnumName(evt));
    }

    // Binding a status again replaces its object for the next visits. The
    // object the machine is in stays alive and current until it is left
    // (it is the one told OnIng and OnQuit), so it is never freed under the
    // machine.
    void Bind(std::shared_ptr<Status> statusObj) {
        auto& slot = statusObjMap[statusObj->statsId];
        if (slot && slot.get() == currStatusObj) retired_ = slot;
        slot = std::move(statusObj);
    }

    // False only when the current status has no transition for the event.
    // Every error of the transition is logged and handed to the current
    // state's OnErr; the call then answers true.
    bool SendEvt(FsmMsg<EventT> fsmMsg) {
        try {
            auto row = statusMap.find(currStatus);
            if (row == statusMap.end())
                throw engine::Exception("找不到当前状态的转换路径-当前状态未定义任何转换关系: " +
                                        engine::EnumName(currStatus));
            auto cell = row->second.find(fsmMsg.evt);
            if (cell == row->second.end()) return false;
            StatusT from = currStatus;
            StatusT to = cell->second;
            EvtParamPtr p = fsmMsg.evtParams;
            if (currStatusObj && currStatusObj->statsId == currStatus)
                currStatusObj->OnQuit(to, fsmMsg.evt, p, *this);
            else if (auto cur = statusObjMap.find(currStatus); cur != statusObjMap.end())
                cur->second->OnQuit(to, fsmMsg.evt, p, *this);
            currStatus = to;
            auto next = statusObjMap.find(to);
            if (next == statusObjMap.end())
                throw engine::Exception("找不到状态的对应实现类，状态: " + engine::EnumName(to) +
                                        ", 事件: " + engine::EnumName(fsmMsg.evt));
            currStatusObj = next->second.get();
            currStatusObj->evtParams = p;
            auto chained = currStatusObj->OnEnter(from, fsmMsg.evt, p, *this);
            OnStatusChange(from, currStatus, fsmMsg);
            if (chained) return SendEvt(std::move(*chained));
            return true;
        } catch (const std::exception& e) {
            engine::Debug::LogException(e);
            if (currStatusObj) currStatusObj->OnErr(e);
            return true;
        }
    }

    void OnUpdate() {
        if (currStatusObj) currStatusObj->OnIng(engine::Time::realtimeSinceStartup());
    }

    StatusT GetCurrStatus() const { return currStatus; }
    Status* GetCurrStatusObj() const { return currStatusObj; }
    // The parameters of the object bound to the current status (an error if none is).
    EvtParamPtr GetCurrStatusEvtParams() const {
        auto it = statusObjMap.find(currStatus);
        if (it == statusObjMap.end())
            throw engine::Exception("no state object for the status " + engine::EnumName(currStatus));
        return it->second->evtParams;
    }

protected:
    // The replaced object of the current status, kept while the machine is in it.
    std::shared_ptr<Status> retired_;

    virtual void OnStatusChange(StatusT from, StatusT to, const FsmMsg<EventT>& evt) {
        (void)from;
        (void)to;
        (void)evt;
    }
};

}  // namespace rf
