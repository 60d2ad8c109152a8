#pragma once
#include "engine/core/EnumNames.h"

namespace rf {

// How fast the device draws the game, by its rolling frame-rate average.
enum class ProfileStatus : int { LowFPS = 0, MidFPS = 10, HighFPS = 20 };

}  // namespace rf

RF_ENUM_TABLE(rf::ProfileStatus, "ProfileStatus", {rf::ProfileStatus::LowFPS, "LowFPS"},
              {rf::ProfileStatus::MidFPS, "MidFPS"}, {rf::ProfileStatus::HighFPS, "HighFPS"});
