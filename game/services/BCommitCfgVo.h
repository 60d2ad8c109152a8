#pragma once
// One scrolling comment, a row of the table "BC".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct BCommitCfgVo {
    int32_t lv = 0;  // the comment group it plays in
    std::string bc;

    static const CsvSchema<BCommitCfgVo>& Schema() {
        static const CsvSchema<BCommitCfgVo> s{
            CsvField("lv", &BCommitCfgVo::lv),
            CsvField("bc", &BCommitCfgVo::bc),
        };
        return s;
    }
};

}  // namespace rf
