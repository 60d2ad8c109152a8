#pragma once
// A ring the player has made, as it is kept in the save.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/data/SaveJson.h"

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

// Saved under the members' own names; a member an older save lacks keeps its
// default. The amounts and the level take only integers in range.
inline void to_json(nlohmann::json& j, const RingDataDBVo& r) {
    j = nlohmann::json{{"id", r.id}, {"name", r.name},     {"ResIconPath", r.ResIconPath},
                       {"ML", r.ML}, {"FML", r.FML},       {"LML", r.LML},
                       {"lv", r.lv}, {"lvCode", r.lvCode}, {"ringDesc", r.ringDesc}};
}

inline void from_json(const nlohmann::json& j, RingDataDBVo& r) {
    if (!j.is_object())
        throw engine::Exception("a saved ring is " + j.dump(-1).substr(0, 80) + ", not an object");
    RingDataDBVo out;
    const std::string where = "ring";
    savejson::Member(j, "id", out.id, where);
    savejson::Member(j, "name", out.name, where);
    savejson::Member(j, "ResIconPath", out.ResIconPath, where);
    savejson::Member(j, "ML", out.ML, where);
    savejson::Member(j, "FML", out.FML, where);
    savejson::Member(j, "LML", out.LML, where);
    savejson::Member(j, "lv", out.lv, where);
    savejson::Member(j, "lvCode", out.lvCode, where);
    savejson::Member(j, "ringDesc", out.ringDesc, where);
    r = std::move(out);
}

}  // namespace rf
