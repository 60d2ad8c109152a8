/*
 * Packs furnace event data into bus messages and unpacks it again. A sender takes a message from
 * NewFurnaceMsg, fills it with a Write function and passes it to SendFurnaceMsg; a listener calls
 * the matching Read function, which checks the code before the slots. Slots are typed at run time,
 * so a writer must box exactly the type its reader asks for. An empty outer optional means nothing
 * could be read, which differs from a null atom or an absent ring inside a filled one.
 */
#include "game/furnace/FurnaceMsg.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/MsgSlots.h"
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

// The amount goes out three times, but ReadPowGet takes it from dataObj_0 alone; keep the copies
// equal.
void WritePowGet(GameMsg& msg, const PowGetData& d) {
    msg.name = Evts::PowGet;
    msg.data = d.furnace;
    msg.intP1 = d.amount;
    msg.dataObj_0 = d.amount;
    msg.dataObj_1 = d.left;
    msg.dataObj_2 = d.kind;
    msg.feedback_value = d.amount;
}

std::optional<PowGetData> ReadPowGet(const GameMsg& msg) {
    if (msg.name != Evts::PowGet) return std::nullopt;
    const auto* amount = MsgSlot<int32_t>(msg, msg.dataObj_0, "dataObj_0");
    const auto* left = MsgSlot<int32_t>(msg, msg.dataObj_1, "dataObj_1");
    const auto* kind = MsgSlot<AtomPowerType>(msg, msg.dataObj_2, "dataObj_2");
    if (!amount || !left || !kind) return std::nullopt;
    return PowGetData{*amount, *left, *kind, msg.data.get()};
}

namespace {

void WriteAtom(GameMsg& msg, Evts code, IUnit* atom) {
    msg.name = code;
    msg.dataObj_0 = AnyUnit(atom);
}

// Callers must test twice: first that the optional is filled, then that the pointer in it is not
// null.
std::optional<IUnit*> ReadAtom(const GameMsg& msg, Evts code) {
    if (msg.name != code) return std::nullopt;
    // Tested before the typed read, so an empty slot counts as a null atom and not as a wrong
    // type.
    if (!msg.dataObj_0.has_value()) return nullptr;
    const auto* h = MsgSlot<UnitHandle>(msg, msg.dataObj_0, "dataObj_0");
    if (!h) return std::nullopt;
    return h->get();
}

}  // namespace

void WriteAtomFaShe(GameMsg& msg, IUnit* atom) { WriteAtom(msg, Evts::AtomFaShe, atom); }
std::optional<IUnit*> ReadAtomFaShe(const GameMsg& msg) { return ReadAtom(msg, Evts::AtomFaShe); }

void WriteAtomChangeDirect(GameMsg& msg, IUnit* atom) { WriteAtom(msg, Evts::AtomChangeDirect, atom); }
std::optional<IUnit*> ReadAtomChangeDirect(const GameMsg& msg) { return ReadAtom(msg, Evts::AtomChangeDirect); }

void WriteTimeCounter(GameMsg& msg, float secondsLeft) {
    msg.name = Evts::RongLuTimeCounter;
    msg.dataObj_0 = secondsLeft;
}

std::optional<float> ReadTimeCounter(const GameMsg& msg) {
    if (msg.name != Evts::RongLuTimeCounter) return std::nullopt;
    const auto* left = MsgSlot<float>(msg, msg.dataObj_0, "dataObj_0");
    if (!left) return std::nullopt;
    return *left;
}

void WriteTimeOut(GameMsg& msg, const TimeOutData& d) {
    msg.name = Evts::RongLuTimeOut;
    msg.dataObj_0 = d.need;
    msg.dataObj_1 = d.has;
    // The optional itself is boxed, so the slot is filled even when there is no ring.
    msg.dataObj_2 = d.ring;
}

std::optional<TimeOutData> ReadTimeOut(const GameMsg& msg) {
    if (msg.name != Evts::RongLuTimeOut) return std::nullopt;
    const auto* need = MsgSlot<LightTally>(msg, msg.dataObj_0, "dataObj_0");
    const auto* has = MsgSlot<LightTally>(msg, msg.dataObj_1, "dataObj_1");
    const auto* ring = MsgSlot<std::optional<RingResCfgVo>>(msg, msg.dataObj_2, "dataObj_2");
    if (!need || !has || !ring) return std::nullopt;
    return TimeOutData{*need, *has, *ring};
}

namespace {
// Neither mark is 0, so a message whose intP1 is 0 is reported as an error and not taken for "no
// ring".
constexpr int32_t kNoRing = 1;
constexpr int32_t kRing = 2;
}  // namespace

void WriteRingResult(GameMsg& msg, const std::optional<RingResCfgVo>& ring) {
    msg.name = Evts::RingResultChange;
    // Cleared first because the text is built by appending.
    msg.dataStr.clear();
    if (!ring) {
        msg.intP1 = kNoRing;
        msg.intP2 = msg.intP3 = msg.intP4 = 0;
        return;
    }
    msg.intP1 = kRing;
    msg.intP2 = ring->type;
    msg.intP3 = static_cast<int32_t>(ring->id.size());
    msg.intP4 = static_cast<int32_t>(ring->res.size());
    // Id "r1", picture "ab" and name "xyz" give "r1abxyz" with intP3 = 2 and intP4 = 2. The name's
    // length is not stored: it is whatever follows the first two.
    msg.dataStr.append(ring->id).append(ring->res).append(ring->name);
}

std::optional<std::optional<RingResCfgVo>> ReadRingResult(const GameMsg& msg) {
    if (msg.name != Evts::RingResultChange) return std::nullopt;
    if (msg.intP1 == kNoRing) return std::optional<RingResCfgVo>();
    // Widened to 64 bits so that the sum of two large lengths cannot overflow and slip past the
    // size check.
    const auto idLen = static_cast<int64_t>(msg.intP3), resLen = static_cast<int64_t>(msg.intP4);
    if (msg.intP1 != kRing || idLen < 0 || resLen < 0 ||
        idLen + resLen > static_cast<int64_t>(msg.dataStr.size())) {
        engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": holds no ring nor its absence (intP1 " +
                                std::to_string(msg.intP1) + ", lengths " + std::to_string(idLen) + " and " +
                                std::to_string(resLen) + " in a text of " + std::to_string(msg.dataStr.size()) + ")");
        return std::nullopt;
    }
    std::string_view text = msg.dataStr;
    RingResCfgVo ring;
    ring.id = text.substr(0, static_cast<size_t>(idLen));
    ring.type = msg.intP2;
    ring.res = text.substr(static_cast<size_t>(idLen), static_cast<size_t>(resLen));
    // The check above keeps this start within the text; when it equals the size, the name is
    // empty.
    ring.name = text.substr(static_cast<size_t>(idLen + resLen));
    return std::optional<RingResCfgVo>(std::move(ring));
}

void WriteCreateModel(GameMsg& msg, const ModelDataVo& part) {
    msg.name = Evts::CreateModelInRonglu;
    msg.dataObj_0 = part;
}

std::optional<ModelDataVo> ReadCreateModel(const GameMsg& msg) {
    if (msg.name != Evts::CreateModelInRonglu) return std::nullopt;
    const auto* part = MsgSlot<ModelDataVo>(msg, msg.dataObj_0, "dataObj_0");
    if (!part) return std::nullopt;
    return *part;
}

}  // namespace rf
