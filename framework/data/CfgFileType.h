#pragma once
// How a configuration file is read once it is loaded.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class CfgFileType : int32_t {
    json = 0,
    csv = 1,
};

}  // namespace rf

RF_ENUM_TABLE(rf::CfgFileType, "CfgFileType", {rf::CfgFileType::json, "json"}, {rf::CfgFileType::csv, "csv"});
