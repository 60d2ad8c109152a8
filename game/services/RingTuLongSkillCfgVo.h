#pragma once
// One special ability of slayer rings, a row of the table "ringTolongSkill".
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct RingTuLongSkillCfgVo {
    std::string id;
    std::string desc;

    static const CsvSchema<RingTuLongSkillCfgVo>& Schema() {
        static const CsvSchema<RingTuLongSkillCfgVo> s{
            CsvField("id", &RingTuLongSkillCfgVo::id),
            CsvField("desc", &RingTuLongSkillCfgVo::desc),
        };
        return s;
    }
};

}  // namespace rf
