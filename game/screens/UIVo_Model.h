#pragma once
// One row of the part shop: a catalogue part with its price and how many of
// it the player holds.
#include <cstdint>
#include <string>

namespace rf {

struct UIVo_Model {
    std::string id;  // key of the part catalogue
    std::string name;
    std::string desc;
    std::string iconResPath;
    int32_t sort = 0;
    int32_t price = 0;     // gold
    int32_t hasCount = 0;  // parts of this kind the player holds
};

}  // namespace rf
