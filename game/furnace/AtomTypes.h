#pragma once
// What kind of atom, and what kind of light it carries.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class AtomType : int32_t {
    Power = 0,   // an ordinary atom: merges and is acted on by parts
    Damage = 1,  // no merge is started with it; splitters, accelerators,
                 // receivers and lenses leave it alone
};

enum class AtomPowerType : int32_t {
    Normal = 0,  // plain magic light (ML)
    FengMo = 1,  // seal light (FML)
    TuLong = 2,  // slayer light (LML)
};

}  // namespace rf

RF_ENUM_TABLE(rf::AtomType, "AtomType", {rf::AtomType::Power, "Power"}, {rf::AtomType::Damage, "Damage"});
RF_ENUM_TABLE(rf::AtomPowerType, "AtomPowerType", {rf::AtomPowerType::Normal, "Normal"},
              {rf::AtomPowerType::FengMo, "FengMo"}, {rf::AtomPowerType::TuLong, "TuLong"});
