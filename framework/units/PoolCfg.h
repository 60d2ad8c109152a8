#pragma once
// One pool of the pool configuration (the `poolObjs` text).
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

struct PoolCfg {
    std::string name;  // the key units and effects are asked for by
    int32_t size = 0;  // clones made up front
    std::string path;  // resource path of the template, maybe in the asset project's form

    // The configuration text: a JSON array of {"name", "size", "path"}.
    // Missing keys keep their defaults; text that is no array is an error.
    static std::vector<PoolCfg> ParseArray(const std::string& json);
};

}  // namespace rf
