/*
 * Carries pooled messages from senders to listeners in a pass run once per Update. GetNewMsg takes
 * a record from the pool and notes it as outstanding, and broadcast puts the same pointer into the
 * queue of each listener of the topic, counting the references. Update drains the queues through
 * OnEvt, then Recycle returns the records that were broadcast and are in no queue. A listener has
 * one queue, shared by all its topics. Listeners are held as raw pointers, so their destructor has
 * to unregister them.
 */
#include "framework/bus/EventBus.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/IPlatformInterface.h"
#include "framework/util/Utils.h"

namespace rf {

IEvtHandle::~IEvtHandle() { EventBus::ForgetListener(this); }

EventBus::EventBus() {
    instance = this;
    msgQueue.reserve(ListSize);
    topics_.reserve(16);
    outstanding_.reserve(5000);
    topics_.push_back(Topic{DefaultTopic, {}});
    topics_.back().list.reserve(ListSize);
    topics_.push_back(Topic{GlobalTopic, {}});
    topics_.back().list.reserve(ListSize);
}

EventBus::~EventBus() {
    // A bus constructed later has already replaced instance, and its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

// The pointer holds only until a topic is added, because a growing vector may move its entries.
EventBus::Topic* EventBus::FindTopic(std::string_view name) {
    for (auto& t : topics_)
        if (t.name == name) return &t;
    return nullptr;
}

const EventBus::Topic* EventBus::FindTopic(std::string_view name) const {
    for (auto& t : topics_)
        if (t.name == name) return &t;
    return nullptr;
}

// Listening is what creates a topic; broadcast throws for a name nobody has registered.
EventBus::Topic& EventBus::EnsureTopic(const std::string& name) {
    if (Topic* t = FindTopic(name)) return *t;
    topics_.push_back(Topic{name, {}});
    topics_.back().list.reserve(ListSize);
    return topics_.back();
}

// Null means the topic does not exist, unlike an empty list.
const std::vector<IEvtHandle*>* EventBus::Listeners(std::string_view topic) const {
    const Topic* t = FindTopic(topic);
    return t ? &t->list : nullptr;
}

size_t EventBus::PendingCount(IEvtHandle* h) const {
    auto it = msgQueue.find(h);
    return it == msgQueue.end() ? 0 : it->second.size();
}

// Popping alone is not enough: a record whose count never reaches zero would never be recycled.
void EventBus::DropQueue(MsgQueue& q) {
    while (!q.empty()) {
        GameMsg* m = q.pop();
        --m->queueRefs_;
    }
}

void EventBus::AddEvtListener(IEvtHandle* evtHandle, const std::string& topic) {
    if (!evtHandle) return;
    Topic& t = EnsureTopic(topic);
    // A fresh queue: whatever was pending for this listener is dropped.
    auto it = msgQueue.find(evtHandle);
    // The queue serves every topic of the listener, so joining a second topic also drops what is
    // pending from the first.
    if (it != msgQueue.end()) {
        DropQueue(it->second);
        it->second = MsgQueue(ListSize);
    } else {
        msgQueue.emplace(evtHandle, MsgQueue(ListSize));
        // An insertion may rehash the map and invalidate the iterator Update holds; the counter
        // tells it to look again. Replacing a queue in place, as above, moves nothing and needs no
        // bump.
        ++queuesChanged_;
    }
    // Registering again moves the listener to the end of the topic, so it is listed once and
    // served last.
    auto pos = std::find(t.list.begin(), t.list.end(), evtHandle);
    if (pos != t.list.end()) t.list.erase(pos);
    t.list.push_back(evtHandle);
    PrintListners();
}

// With typeSame, every listener of the same dynamic type as evtHandle goes, not just that object.
// The queues stay: pending messages are no longer delivered, and they keep their records out of
// the pool until ClearMsg, a new AddEvtListener or the listener's destruction drops them.
void EventBus::RemoveEvtListenerAtAllTopic(IEvtHandle* evtHandle, bool typeSame) {
    if (!evtHandle) return;
    std::vector<IEvtHandle*> found;
    for (auto& t : topics_) {
        for (IEvtHandle* h : t.list) {
            if (!h) continue;
            bool match = typeSame ? typeid(*h) == typeid(*evtHandle) : h == evtHandle;
            if (match && std::find(found.begin(), found.end(), h) == found.end()) found.push_back(h);
        }
    }
    for (IEvtHandle* h : found)
        for (auto& t : topics_) std::erase(t.list, h);
}

void EventBus::RemoveEvtListenerAtAllTopic(const std::vector<IEvtHandle*>& handles, bool typeSame) {
    for (IEvtHandle* h : handles) RemoveEvtListenerAtAllTopic(h, typeSame);
}

void EventBus::ClearMsg(IEvtHandle* e) {
    auto it = msgQueue.find(e);
    if (it != msgQueue.end()) DropQueue(it->second);
}

void EventBus::Clear(const std::string& topic) {
    // The topic itself remains, so broadcasting to it still works and reaches nobody.
    if (Topic* t = FindTopic(topic)) t->list.clear();
    PrintListners();
}

void EventBus::broadcast(GameMsg* msg, std::string_view topic) {
    Topic* t = FindTopic(topic);
    // A message sent nowhere still goes back to the stock.
    if (msg) msg->broadcast_ = true;
    // Checked before the null message, so an unknown topic fails even when there is nothing to
    // send.
    if (!t) throw engine::Exception("EventBus: no topic named " + std::string(topic));
    if (!msg) return;
    for (IEvtHandle* h : t->list) {
        if (!h) continue;
        auto it = msgQueue.find(h);
        if (it == msgQueue.end()) continue;
        it->second.push(msg);
        // One count per queue: a message to three listeners stands at 3 and is free again after
        // the third pop.
        ++msg->queueRefs_;
    }
}

GameMsg* EventBus::Take(Evts code) {
    GameMsg* m = msgPool.GetMsg(code);
    m->takenFrame_ = engine::Time::frameCount();
    // A reused record may still carry true from its last use; Recycle would then take it back
    // before the sender has broadcast it.
    m->broadcast_ = false;
    outstanding_.push_back(m);
    return m;
}

// Each overload sets just the fields it is given; the others stay as the pool handed them out.
GameMsg* EventBus::GetNewMsg(Evts code) { return Take(code); }
GameMsg* EventBus::GetNewMsg(Evts code, const std::string& dataStr) {
    GameMsg* m = Take(code);
    m->dataStr = dataStr;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, int32_t intP1) {
    GameMsg* m = Take(code);
    m->intP1 = intP1;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, float floatP1) {
    GameMsg* m = Take(code);
    m->floatP1 = floatP1;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, std::any dataObj) {
    GameMsg* m = Take(code);
    m->dataObj = std::move(dataObj);
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, engine::GameObject* data) {
    GameMsg* m = Take(code);
    m->data = data;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, engine::GameObject* dataObj, int32_t intP1, int32_t intP2, int32_t intP3) {
    GameMsg* m = Take(code);
    m->data = dataObj;
    m->intP1 = intP1;
    m->intP2 = intP2;
    m->intP3 = intP3;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, int32_t intP1, int32_t intP2) {
    GameMsg* m = Take(code);
    m->intP1 = intP1;
    m->intP2 = intP2;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, int32_t intP1, int32_t intP2, int32_t intP3) {
    GameMsg* m = Take(code);
    m->intP1 = intP1;
    m->intP2 = intP2;
    m->intP3 = intP3;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, int32_t intP1, float floatP1, float floatP2) {
    GameMsg* m = Take(code);
    m->intP1 = intP1;
    m->floatP1 = floatP1;
    m->floatP2 = floatP2;
    return m;
}
GameMsg* EventBus::GetNewMsg(Evts code, engine::GameObject* dataObj, float floatP1, float floatP2) {
    GameMsg* m = Take(code);
    m->data = dataObj;
    m->floatP1 = floatP1;
    m->floatP2 = floatP2;
    return m;
}

void EventBus::OnAndroidMsg(const std::string& cmd) {
    // Host text reaches the log escaped, so it cannot forge a line.
    engine::Debug::Log("From Android Msg:" + IPlatformInterface::ForLog(cmd));
    std::string_view s = cmd;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    std::string_view digits = s;
    // from_chars accepts a minus sign but no plus, so the plus is removed here: " +42 " becomes
    // 42.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int32_t code = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The whole text has to be the number: "12a" stops before the end, and a value beyond 32 bits
    // reports an error, so both throw.
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size())
        throw engine::Exception("OnAndroidMsg: not a message code: " + IPlatformInterface::ForLog(cmd));
    broadcast(GetNewMsg(static_cast<Evts>(code)), DefaultTopic);
}

void EventBus::Broadcast2Android(GameMsg* msg) {
    if (!Utils::IsAndroidPhone() || !msg) return;
    // The host gets the code and dataStr; the message's other fields are not sent.
    engine::Host::Current().Call("game_msgFromGame", {static_cast<int32_t>(msg->name), msg->dataStr});
}

bool EventBus::OnHostMessage(const std::string& method, const std::string& text) {
    if (method != "OnAndroidMsg") return false;
    OnAndroidMsg(text);
    return true;
}

void EventBus::PrintListners() {
    if (!Utils::isEditor()) return;
    // Rebuilt from scratch on each call. A listener in two topics counts twice and is named twice.
    EvtHandleCount = 0;
    EvtHandleNameList.clear();
    for (auto& t : topics_) {
        EvtHandleCount += static_cast<int>(t.list.size());
        for (IEvtHandle* h : t.list)
            if (h) EvtHandleNameList.push_back(engine::DemangleTypeName(typeid(*h).name()));
    }
}

void EventBus::Update() {
    // Incremented before use, so passes are numbered from 1 and 0 is left to mean that none is
    // running.
    deliveringPass_ = ++passCount_;
    try {
        // Walked by index because a handler may add a topic, which can move the vector's entries.
        for (size_t ti = 0; ti < topics_.size(); ++ti) {
            // The list may grow or shrink while it is walked: read its length every step.
            for (size_t i = 0; i < topics_[ti].list.size(); ++i) {
                IEvtHandle* h = topics_[ti].list[i];
                if (!h) continue;
                // The listener's queue is looked up again only when a handler
                // made or dropped a queue (which may move the others).
                auto it = msgQueue.find(h);
                // Enable is asked before each message, so a handler that disables its listener
                // leaves the rest queued. A message the handler sends to its own listener is
                // delivered in this same loop.
                while (it != msgQueue.end() && !it->second.empty() && h->Enable()) {
                    GameMsg* m = it->second.pop();
                    // Released before the handler runs, so a message whose handler throws is not
                    // delivered again. The record stays valid meanwhile, as recycling waits for
                    // the end of the pass.
                    --m->queueRefs_;
                    size_t before = queuesChanged_;
                    h->OnEvt(m);
                    // If the handler destroyed its own listener, the lookup finds nothing and the
                    // loop ends before h is used again.
                    if (queuesChanged_ != before) it = msgQueue.find(h);
                }
            }
        }
    } catch (const std::exception& e) {
        // The rest waits for the next frame.
        engine::Debug::LogException(e);
    }
    // Reached after a caught exception as well, so the pass is closed and finished records are
    // recycled either way.
    deliveringPass_ = 0;
    Recycle();
}

void EventBus::Recycle() {
    // Records that were broadcast and that no queue holds any more go back to
    // the stock. One taken but not broadcast yet still belongs to its sender,
    // however many frames it keeps it: handing it to another sender would
    // give both the same record.
    size_t keep = 0;
    // Compacts in place: of records a, b and c with b free, c moves to index 1 and the list
    // shrinks to 2.
    for (size_t i = 0; i < outstanding_.size(); ++i) {
        GameMsg* m = outstanding_[i];
        bool free = m->queueRefs_ == 0 && m->broadcast_;
        if (free)
            msgPool.Return(m);
        else
            outstanding_[keep++] = m;
    }
    outstanding_.resize(keep);
}

// Runs from the listener's base destructor, when its derived part is already gone, so h is
// compared by address and never called.
void EventBus::ForgetListener(IEvtHandle* h) {
    EventBus* bus = instance;
    if (!bus) return;
    for (auto& t : bus->topics_) std::erase(t.list, h);
    auto it = bus->msgQueue.find(h);
    if (it != bus->msgQueue.end()) {
        bus->DropQueue(it->second);
        bus->msgQueue.erase(it);
        ++bus->queuesChanged_;
    }
}

}  // namespace rf
