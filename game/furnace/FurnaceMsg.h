#pragma once
// Messages of the furnace simulation. Each carries, for the feedback tables,
// who it is about (feedback_from) and where (feedback_pos).
//
// Payload forms, chosen so that a busy furnace allocates nothing per message:
// units (atoms, parts) travel as a UnitHandle (AnyUnit; one machine word, so
// std::any keeps it in place, where an engine::Ref would cost a heap block
// each time). It reads as null once the unit is gone, however long the
// message waits; read it with UnitFromAny.
// Positions travel as a FeedbackPos (see framework/bus/FeedbackPos.h); read
// them with PosFromAny. Numbers are boxed int32_t, power types AtomPowerType.
#include <glm/glm.hpp>

#include "framework/bus/Evts.h"

namespace rf {

class GameMsg;
class IUnit;

// A fresh message from the bus with feedback_from = from and feedback_pos =
// pos; null when there is no bus.
GameMsg* NewFurnaceMsg(Evts code, IUnit* from, const glm::vec3& pos);
// Broadcasts on "default"; a null message is ignored.
void SendFurnaceMsg(GameMsg* msg);

}  // namespace rf
