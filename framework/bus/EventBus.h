#pragma once
// The one publish/subscribe channel of the game. Senders take a message,
// fill it and broadcast it to a topic; every listener of the topic gets it in
// its own queue, and the bus drains the queues once a frame. Nothing is
// delivered inside the broadcast call.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/Host.h"
#include "framework/bus/Evts.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/bus/MsgPool.h"
#include "framework/bus/MsgQueue.h"

// Only declared here: who fills or reads a message includes
// framework/bus/GameMsg.h.
namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class GameMsg;

class EventBus : public engine::Component, public engine::IHostReceiver {
public:
    static inline const std::string DefaultTopic = "default";
    static inline const std::string GlobalTopic = "GlobalTopic";
    static inline EventBus* instance = nullptr;
    static constexpr int ListSize = 200;

    EventBus();
    ~EventBus() override;

    void AddEvtListener(IEvtHandle* evtHandle, const std::string& topic = DefaultTopic);
    void RemoveEvtListenerAtAllTopic(IEvtHandle* evtHandle, bool typeSame = false);
    void RemoveEvtListenerAtAllTopic(const std::vector<IEvtHandle*>& handles, bool typeSame = false);
    void ClearMsg(IEvtHandle* e);
    void Clear(const std::string& topic);
    // Fails (engine::Exception) for a topic that does not exist; nothing is queued then.
    void broadcast(GameMsg* msg, std::string_view topic = DefaultTopic);

    GameMsg* GetNewMsg(Evts code);
    GameMsg* GetNewMsg(Evts code, const std::string& dataStr);
    GameMsg* GetNewMsg(Evts code, const char* dataStr) { return GetNewMsg(code, std::string(dataStr)); }
    GameMsg* GetNewMsg(Evts code, int32_t intP1);
    // A fraction goes into floatP1; without these, 12.5f would be cut to the int 12.
    GameMsg* GetNewMsg(Evts code, float floatP1);
    GameMsg* GetNewMsg(Evts code, double floatP1) { return GetNewMsg(code, static_cast<float>(floatP1)); }
    GameMsg* GetNewMsg(Evts code, std::any dataObj);
    GameMsg* GetNewMsg(Evts code, engine::GameObject* data);
    GameMsg* GetNewMsg(Evts code, engine::GameObject* dataObj, int32_t intP1, int32_t intP2, int32_t intP3);
    GameMsg* GetNewMsg(Evts code, int32_t intP1, int32_t intP2);
    GameMsg* GetNewMsg(Evts code, int32_t intP1, int32_t intP2, int32_t intP3);
    GameMsg* GetNewMsg(Evts code, int32_t intP1, float floatP1, float floatP2);
    GameMsg* GetNewMsg(Evts code, engine::GameObject* dataObj, float floatP1, float floatP2);

    // The host injects a message code as text. Text that is no number throws
    // back to the host and nothing is broadcast.
    void OnAndroidMsg(const std::string& cmd);
    // Hands a message to the host activity; only on Android.
    void Broadcast2Android(GameMsg* msg);
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    void PrintListners();

    void Update() override;

    // Diagnostics.
    int EvtHandleCount = 0;
    std::vector<std::string> EvtHandleNameList;
    MsgPool msgPool{5000};

    // Read-only views for diagnostics and tests.
    size_t TopicCount() const { return topics_.size(); }
    const std::string& TopicName(size_t i) const { return topics_[i].name; }
    const std::vector<IEvtHandle*>* Listeners(std::string_view topic) const;
    size_t PendingCount(IEvtHandle* h) const;
    bool HasQueue(IEvtHandle* h) const { return msgQueue.count(h) > 0; }
    size_t OutstandingCount() const { return outstanding_.size(); }

    // Called by a listener that goes away.
    static void ForgetListener(IEvtHandle* h);

    // Non-zero while a delivery pass runs, and different for each pass: a
    // listener may keep what it worked out about a message for the rest of
    // the pass (the record is not reused before the pass ends).
    static uint64_t DeliveryPass() { return deliveringPass_; }

private:
    struct Topic {
        std::string name;
        std::vector<IEvtHandle*> list;
    };
    Topic* FindTopic(std::string_view name);
    const Topic* FindTopic(std::string_view name) const;
    Topic& EnsureTopic(const std::string& name);
    void DropQueue(MsgQueue& q);
    GameMsg* Take(Evts code);
    void Recycle();

    std::unordered_map<IEvtHandle*, MsgQueue> msgQueue;
    std::vector<Topic> topics_;  // map4Listner, in creation order
    std::vector<GameMsg*> outstanding_;
    size_t queuesChanged_ = 0;  // bumped when a queue is made or dropped
    static inline uint64_t deliveringPass_ = 0;
    static inline uint64_t passCount_ = 0;
};

}  // namespace rf
