#pragma once
// One gained item for the item-get dialog: what it is and how many.
#include <cstdint>

#include "framework/data/ItemID.h"

namespace rf {

struct ItemGetVo {
    ItemID id = ItemID::NO;
    int32_t num = 0;
};

}  // namespace rf
