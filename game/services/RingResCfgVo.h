#pragma once
// One ring look, a row of the table "ringIcon".
#include <cstdint>
#include <string>

#include "framework/data/CsvHelper.h"

namespace rf {

struct RingResCfgVo {
    // Look groups: which kind of light the ring holds.
    static constexpr int32_t kPlain = 1;
    static constexpr int32_t kSeal = 2;
    static constexpr int32_t kSlayer = 3;

    std::string id;
    int32_t type = 0;
    std::string res;   // icon path; the screens put "T/Ring/" in front when it lacks it
    std::string name;  // suffix of the ring's name

    static const CsvSchema<RingResCfgVo>& Schema() {
        static const CsvSchema<RingResCfgVo> s{
            CsvField("id", &RingResCfgVo::id),
            CsvField("type", &RingResCfgVo::type),
            CsvField("res", &RingResCfgVo::res),
            CsvField("name", &RingResCfgVo::name),
        };
        return s;
    }

    bool operator==(const RingResCfgVo&) const = default;
};

}  // namespace rf
