/*
 * Turns the pool configuration text into PoolCfg records, keeping their order. One bad entry fails
 * the whole parse, and errors surface as engine::Exception.
 */
#include "framework/units/PoolCfg.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace rf {

std::vector<PoolCfg> PoolCfg::ParseArray(const std::string& json) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw engine::Exception(std::string("poolObjs is not JSON: ") + e.what());
    }
    if (!doc.is_array()) throw engine::Exception("poolObjs is not a JSON array");
    std::vector<PoolCfg> out;
    out.reserve(doc.size());
    for (auto& row : doc) {
        if (!row.is_object())
            throw engine::Exception("poolObjs holds an entry that is no record: " + row.dump());
        PoolCfg c;
        try {
            // value() falls back only for a missing key: {"name":"Atom"} gives size 0 and an empty
            // path, while "size":"5" has the wrong type and throws.
            c.name = row.value("name", std::string());
            c.size = row.value("size", 0);
            c.path = row.value("path", std::string());
        } catch (const nlohmann::json::exception& e) {
            throw engine::Exception("poolObjs entry " + row.dump() + ": " + e.what());
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace rf
