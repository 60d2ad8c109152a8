#pragma once
// One hero, a row of the table "hero".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct HeroDataCfgVo {
    std::string id;
    int32_t lv = 0;  // also bounds the gold of a sale
    std::string icon;
    std::string name;
    std::string desc;
    std::string desc2;
    int32_t ml = 0;      // the hero's own strength in plain light
    int32_t diffML = 0;  // how hard the hero's quest is; diffML / 750 is its stage
    int32_t diffFML = 0;
    int32_t diffLML = 0;
    int32_t RequestML = 0;  // 0 or less: the hero asks for nothing
    int32_t RequestFML = 0;
    int32_t RequestLML = 0;
    bool debuging = false;  // still in preparation: shown dark, cannot be chosen

    static const CsvSchema<HeroDataCfgVo>& Schema() {
        static const CsvSchema<HeroDataCfgVo> s{
            CsvField("id", &HeroDataCfgVo::id),
            CsvField("lv", &HeroDataCfgVo::lv),
            CsvField("icon", &HeroDataCfgVo::icon),
            CsvField("name", &HeroDataCfgVo::name),
            CsvField("desc", &HeroDataCfgVo::desc),
            CsvField("desc2", &HeroDataCfgVo::desc2),
            CsvField("ml", &HeroDataCfgVo::ml),
            CsvField("diffML", &HeroDataCfgVo::diffML),
            CsvField("diffFML", &HeroDataCfgVo::diffFML),
            CsvField("diffLML", &HeroDataCfgVo::diffLML),
            CsvField("RequestML", &HeroDataCfgVo::RequestML),
            CsvField("RequestFML", &HeroDataCfgVo::RequestFML),
            CsvField("RequestLML", &HeroDataCfgVo::RequestLML),
            CsvField("debuging", &HeroDataCfgVo::debuging),
        };
        return s;
    }
};

}  // namespace rf
