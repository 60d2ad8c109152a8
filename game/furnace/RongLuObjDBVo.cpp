/*
 * Converts bought parts, singly or as a whole layout, to JSON and back. One pair of templates
 * serves both nlohmann JSON types, so the two forms cannot drift apart; the layout functions use
 * the ordered type, whose objects keep members in insertion order.
 */
#include "game/furnace/RongLuObjDBVo.h"

#include "engine/core/Debug.h"
#include "framework/data/PlayerData.h"

namespace rf {

namespace {

template <class Json>
void Write(Json& j, const RongLuObjDBVo& v) {
    // The assignment order below is the saved member order for ordered_json; plain json sorts its
    // keys, giving id, perfab, pos, uuid.
    j = Json::object();
    j["id"] = v.id;
    j["pos"] = v.pos;
    j["perfab"] = v.perfab;
    j["uuid"] = v.uuid;
}

template <class Json>
void Read(const Json& j, RongLuObjDBVo& v) {
    if (!j.is_object()) throw engine::Exception("a saved furnace part is an object, not " + j.dump());
    // Resets a reused record, so a missing or null member ends up at its default: {} gives empty
    // strings and position (0, 0, 0).
    v = RongLuObjDBVo{};
    if (auto it = j.find("id"); it != j.end() && !it->is_null()) v.id = it->template get<std::string>();
    if (auto it = j.find("pos"); it != j.end() && !it->is_null()) v.pos = it->template get<glm::vec3>();
    if (auto it = j.find("perfab"); it != j.end() && !it->is_null())
        v.perfab = it->template get<std::string>();
    if (auto it = j.find("uuid"); it != j.end() && !it->is_null()) v.uuid = it->template get<std::string>();
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const RongLuObjDBVo& v) {
    Write(j, v);
}
void from_json(const nlohmann::ordered_json& j, RongLuObjDBVo& v) {
    Read(j, v);
}
void to_json(nlohmann::json& j, const RongLuObjDBVo& v) {
    Write(j, v);
}
void from_json(const nlohmann::json& j, RongLuObjDBVo& v) {
    Read(j, v);
}

std::string LayoutToJson(const std::vector<RongLuObjDBVo>& list) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const auto& v : list) arr.push_back(v);
    return arr.dump();
}

std::vector<RongLuObjDBVo> LayoutFromJson(const std::string& text) {
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        throw engine::Exception(std::string("a furnace layout is not JSON: ") + e.what());
    }
    // The text "null" counts as an empty layout, while an empty text has already failed in parse.
    if (j.is_null()) return {};
    if (!j.is_array()) throw engine::Exception("a furnace layout is an array, not " + j.dump());
    // One unreadable element throws out of the whole call, so no partial layout is returned.
    return j.get<std::vector<RongLuObjDBVo>>();
}

}  // namespace rf
