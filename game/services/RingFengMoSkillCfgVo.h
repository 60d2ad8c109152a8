#pragma once
// One special ability of seal rings, a row of the table "ringFengmoSkill".
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct RingFengMoSkillCfgVo {
    std::string id;
    std::string desc;

    static const CsvSchema<RingFengMoSkillCfgVo>& Schema() {
        static const CsvSchema<RingFengMoSkillCfgVo> s{
            CsvField("id", &RingFengMoSkillCfgVo::id),
            CsvField("desc", &RingFengMoSkillCfgVo::desc),
        };
        return s;
    }
};

}  // namespace rf
