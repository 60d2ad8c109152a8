#pragma once
// One furnace part of the shop's catalogue, a row of the table "model".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct ModelDataVo {
    std::string id;  // also the part's pool name and its key in saved layouts
    std::string name;
    std::string desc;
    int32_t itemID = 0;  // the ItemID counting the player's stock of the part
    std::string iconResPath;
    int32_t sort = 0;    // position in the shop
    std::string perfab;  // template the furnace makes the part from
    int32_t price = 0;   // gold

    static const CsvSchema<ModelDataVo>& Schema() {
        static const CsvSchema<ModelDataVo> s{
            CsvField("id", &ModelDataVo::id),
            CsvField("name", &ModelDataVo::name),
            CsvField("desc", &ModelDataVo::desc),
            CsvField("itemID", &ModelDataVo::itemID),
            CsvField("iconResPath", &ModelDataVo::iconResPath),
            CsvField("sort", &ModelDataVo::sort),
            CsvField("perfab", &ModelDataVo::perfab),
            CsvField("price", &ModelDataVo::price),
        };
        return s;
    }
};

}  // namespace rf
