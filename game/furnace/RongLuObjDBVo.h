#pragma once
// One bought part of a saved furnace layout. The saved form is a JSON object
// with the members id, pos, perfab, uuid in that order (pos as [x, y, z]).
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace rf {

struct RongLuObjDBVo {
    std::string id;       // catalogue id
    glm::vec3 pos{0.0f};  // local position under the furnace
    std::string perfab;   // template path
    std::string uuid;     // the part's identity

    bool operator==(const RongLuObjDBVo&) const = default;
};

void to_json(nlohmann::ordered_json& j, const RongLuObjDBVo& v);
void from_json(const nlohmann::ordered_json& j, RongLuObjDBVo& v);
void to_json(nlohmann::json& j, const RongLuObjDBVo& v);
void from_json(const nlohmann::json& j, RongLuObjDBVo& v);

// A whole layout in its saved text form, and back (throws on a malformed text).
std::string LayoutToJson(const std::vector<RongLuObjDBVo>& list);
std::vector<RongLuObjDBVo> LayoutFromJson(const std::string& text);

}  // namespace rf
