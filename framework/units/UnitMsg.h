#pragma once
// The units' message that carries data, as a write/read pair: the only code
// that knows which slots it uses and their types.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

namespace rf {

class GameMsg;
class IUnit;

// MsgStr_UnitHit: dataObj_0 the damage (int32_t), dataObj_1 who is credited
// with it, dataObj_2 the unit hit (UnitHandles), feedback_from the unit that
// touched, feedback_pos where (glm::vec2). The code has the number of
// MsgStr_ChangleLanguage; a language change (dataObj set, dataObj_0 empty) is
// no hit and is passed over quietly. Units read as they arrive, not kept.
struct UnitHitData {
    int32_t damage = 0;
    IUnit* attacker = nullptr;
    IUnit* target = nullptr;
    IUnit* from = nullptr;
    glm::vec2 pos{0};
};
void WriteUnitHit(GameMsg& msg, const UnitHitData& d);
std::optional<UnitHitData> ReadUnitHit(const GameMsg& msg);

}  // namespace rf
