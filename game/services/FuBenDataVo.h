#pragma once
// One stage, a row of the table "fuben".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct FuBenDataVo {
    int32_t lv = 0;  // stage number
    std::string name;

    static const CsvSchema<FuBenDataVo>& Schema() {
        static const CsvSchema<FuBenDataVo> s{
            CsvField("lv", &FuBenDataVo::lv),
            CsvField("name", &FuBenDataVo::name),
        };
        return s;
    }
};

}  // namespace rf
