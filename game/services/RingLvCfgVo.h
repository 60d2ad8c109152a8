#pragma once
// One ring level, a row of the table "ring".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct RingLvCfgVo {
    int32_t lv = 0;
    int32_t ml = 0;    // light amount of the level; kept with the row, nothing reads it
    std::string code;  // short code on ring badges
    std::string desc;  // level name, put in front of the ring's name

    static const CsvSchema<RingLvCfgVo>& Schema() {
        static const CsvSchema<RingLvCfgVo> s{
            CsvField("lv", &RingLvCfgVo::lv),
            CsvField("ml", &RingLvCfgVo::ml),
            CsvField("code", &RingLvCfgVo::code),
            CsvField("desc", &RingLvCfgVo::desc),
        };
        return s;
    }
};

}  // namespace rf
