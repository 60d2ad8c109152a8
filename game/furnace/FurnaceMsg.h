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
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>

#include "framework/bus/Evts.h"
#include "game/furnace/AtomTypes.h"
#include "game/services/ModelDataVo.h"
#include "game/services/RingResCfgVo.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class GameMsg;
class IUnit;

// Light per kind, as the furnace counts it.
using LightTally = std::map<AtomPowerType, int32_t>;

// A fresh message from the bus with feedback_from = from and feedback_pos =
// pos; null when there is no bus.
GameMsg* NewFurnaceMsg(Evts code, IUnit* from, const glm::vec3& pos);
// Broadcasts on "default"; a null message is ignored.
void SendFurnaceMsg(GameMsg* msg);

// The furnace's messages that carry data: one pair each, the only code that
// knows which slots a message uses and their types. A reader answers nothing
// for another code; for its own code with a slot of the wrong type it logs an
// error and answers nothing.

// PowGet: a receiver caught light. dataObj_0 amount (int32_t), dataObj_1 what
// the atom kept (int32_t), dataObj_2 its kind (AtomPowerType), data the
// furnace that already counted it (or none); intP1 and feedback_value repeat
// the amount for the feedback tables.
struct PowGetData {
    int32_t amount = 0;
    int32_t left = 0;
    AtomPowerType kind = AtomPowerType::Normal;
    engine::GameObject* furnace = nullptr;  // read as it arrives, not kept
};
void WritePowGet(GameMsg& msg, const PowGetData& d);
std::optional<PowGetData> ReadPowGet(const GameMsg& msg);

// AtomFaShe: the launcher fired; dataObj_0 the atom (a UnitHandle).
void WriteAtomFaShe(GameMsg& msg, IUnit* atom);
// The atom, or null (also for one that is gone); nothing for another code.
std::optional<IUnit*> ReadAtomFaShe(const GameMsg& msg);

// AtomChangeDirect: an atom bounced; dataObj_0 the atom (a UnitHandle).
void WriteAtomChangeDirect(GameMsg& msg, IUnit* atom);
std::optional<IUnit*> ReadAtomChangeDirect(const GameMsg& msg);

// RongLuTimeCounter: dataObj_0 the seconds left (float).
void WriteTimeCounter(GameMsg& msg, float secondsLeft);
std::optional<float> ReadTimeCounter(const GameMsg& msg);

// RongLuTimeOut: dataObj_0 the request and dataObj_1 the catch (LightTally),
// dataObj_2 the ring the catch makes (std::optional<RingResCfgVo>).
struct TimeOutData {
    LightTally need, has;
    std::optional<RingResCfgVo> ring;
};
void WriteTimeOut(GameMsg& msg, const TimeOutData& d);
std::optional<TimeOutData> ReadTimeOut(const GameMsg& msg);

// RingResultChange: the ring the catch now makes, none when it makes none.
// Sent at every catch, so it is written into the record's kept text and
// numbers (intP1 1 for none, 2 for a ring; intP2 its group; dataStr its id,
// picture and name one after the other, intP3 and intP4 the first two
// lengths) rather than into a boxed value made anew each time.
void WriteRingResult(GameMsg& msg, const std::optional<RingResCfgVo>& ring);
std::optional<std::optional<RingResCfgVo>> ReadRingResult(const GameMsg& msg);

// CreateModelInRonglu: the shop puts a part on the board; dataObj_0 the
// part's record (ModelDataVo, by value).
void WriteCreateModel(GameMsg& msg, const ModelDataVo& part);
std::optional<ModelDataVo> ReadCreateModel(const GameMsg& msg);

}  // namespace rf
