/*
 * Packs a unit hit into a GameMsg's untyped slots and reads it back. Writer and reader must agree
 * on each slot's meaning and exact type, since std::any does not convert between types.
 */
#include "framework/units/UnitMsg.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/MsgSlots.h"
#include "framework/units/IUnit.h"

namespace rf {

namespace {

// A unit slot: a UnitHandle, or empty for none.
bool UnitSlot(const GameMsg& msg, const std::any& slot, const char* name, IUnit*& out) {
    out = nullptr;
    if (!slot.has_value()) return true;
    const auto* h = MsgSlot<UnitHandle>(msg, slot, name);
    // A slot that holds something unusable rejects the message, whereas an empty one is accepted
    // as no unit.
    if (!h) return false;
    // Null if the unit was destroyed while the message waited; the read still succeeds, so users
    // of the hit must expect null units.
    out = h->get();
    return true;
}

}  // namespace

void WriteUnitHit(GameMsg& msg, const UnitHitData& d) {
    msg.name = Evts::MsgStr_UnitHit;
    msg.dataObj_0 = d.damage;
    msg.dataObj_1 = AnyUnit(d.attacker);
    msg.dataObj_2 = AnyUnit(d.target);
    msg.feedback_pos = d.pos;
    msg.feedback_from = AnyUnit(d.from);
}

std::optional<UnitHitData> ReadUnitHit(const GameMsg& msg) {
    if (msg.name != Evts::MsgStr_UnitHit) return std::nullopt;
    if (!msg.dataObj_0.has_value() && msg.dataObj.has_value()) return std::nullopt;  // a language change
    UnitHitData d;
    const auto* damage = MsgSlot<int32_t>(msg, msg.dataObj_0, "dataObj_0");
    const auto* pos = MsgSlot<glm::vec2>(msg, msg.feedback_pos, "feedback_pos");
    // Damage and position are required, unlike the three units.
    if (!damage || !pos) return std::nullopt;
    if (!UnitSlot(msg, msg.dataObj_1, "dataObj_1", d.attacker) || !UnitSlot(msg, msg.dataObj_2, "dataObj_2", d.target) ||
        !UnitSlot(msg, msg.feedback_from, "feedback_from", d.from))
        return std::nullopt;
    d.damage = *damage;
    d.pos = *pos;
    return d;
}

}  // namespace rf
