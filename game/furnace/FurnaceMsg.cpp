#include "game/furnace/FurnaceMsg.h"

#include "framework/bus/EventBus.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/units/IUnit.h"

namespace rf {

GameMsg* NewFurnaceMsg(Evts code, IUnit* from, const glm::vec3& pos) {
    EventBus* bus = EventBus::instance;
    if (!bus) return nullptr;
    GameMsg* msg = bus->GetNewMsg(code);
    msg->feedback_from = AnyUnit(from);
    msg->feedback_pos = FeedbackPos(pos);
    return msg;
}

void SendFurnaceMsg(GameMsg* msg) {
    if (msg && EventBus::instance) EventBus::instance->broadcast(msg, EventBus::DefaultTopic);
}

}  // namespace rf
