#pragma once
// One bus message. The same record is queued for every listener of a topic,
// so a change one listener makes is seen by the listeners after it.
// A listener must copy what it needs: once no queue holds a record any more
// the bus takes it back for later messages.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/bus/Evts.h"

// Only the weak handle is needed here; who stores or reads an object
// includes engine/core/GameObject.h itself.
namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class GameMsg {
public:
    GameMsg() = default;
    explicit GameMsg(Evts code) : name(code) {}

    Evts name = Evts::None;
    engine::Ref<engine::GameObject> data;
    std::any dataObj;
    std::any dataObj_0, dataObj_1, dataObj_2, dataObj_3, dataObj_4, dataObj_5, dataObj_6;
    std::any feedback_from;
    std::any feedback_value;
    std::any feedback_pos;
    std::string dataStr;
    int32_t intP1 = 0, intP2 = 0, intP3 = 0, intP4 = 0;
    float floatP1 = 0, floatP2 = 0;
    std::function<void()> action, action1;
    std::function<void(std::any)> actionObj;
    std::function<void(std::string)> actionStr;
    std::vector<std::any> dataObjs;

    // Back to a blank record with code None (keeps string and list capacity).
    void Clear();

private:
    friend class EventBus;
    friend class MsgPool;
    int queueRefs_ = 0;     // how many listener queues hold it
    bool broadcast_ = false;
    int64_t takenFrame_ = 0;
    bool pooled_ = false;   // owned by the bus's stock
};

}  // namespace rf
