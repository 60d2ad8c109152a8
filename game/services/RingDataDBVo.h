#pragma once
// A ring the player has made, as it is kept in the save.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace rf {

struct RingDataDBVo {
    std::string id;  // 8-4-4-4-12 lower-case hexadecimal
    std::string name;
    std::string ResIconPath;
    int32_t ML = 0;
    int32_t FML = 0;
    int32_t LML = 0;
    int32_t lv = 0;
    std::string lvCode;
    std::string ringDesc;  // rich text

    bool operator==(const RingDataDBVo&) const = default;
};

// Saved under the members' own names; a member an older save lacks keeps its default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RingDataDBVo, id, name, ResIconPath, ML, FML, LML, lv, lvCode,
                                                ringDesc)

}  // namespace rf
