#pragma once
// ItemGet as a write/read pair: dataObjs the gained items, one ItemGetVo each,
// in order. A reader answers nothing for another code; an entry of another
// type is a logged error and no answer.
#include <optional>
#include <vector>

#include "game/screens/ItemGetVo.h"

namespace rf {

class GameMsg;

void WriteItemGet(GameMsg& msg, const std::vector<ItemGetVo>& items);
std::optional<std::vector<ItemGetVo>> ReadItemGet(const GameMsg& msg);

}  // namespace rf
