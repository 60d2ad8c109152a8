#pragma once
// One file of a configuration class: its name (also the field's name) and its kind.
#include <string>
#include <utility>

#include "framework/data/CfgFileType.h"

namespace rf {

class CfgFileInfo {
public:
    CfgFileInfo(std::string name, CfgFileType type) : name(std::move(name)), type(type) {}

    std::string name;
    CfgFileType type;

    bool operator==(const CfgFileInfo&) const = default;
};

}  // namespace rf
