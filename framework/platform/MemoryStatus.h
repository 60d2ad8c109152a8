#pragma once
#include "engine/core/EnumNames.h"

namespace rf {

// How much main memory the device has.
enum class MemoryStatus : int { MinimumMemory = 0, LowMemory = 1, MidMemory = 2, HighMemory = 3 };

}  // namespace rf

RF_ENUM_TABLE(rf::MemoryStatus, "MemoryStatus", {rf::MemoryStatus::MinimumMemory, "MinimumMemory"},
              {rf::MemoryStatus::LowMemory, "LowMemory"}, {rf::MemoryStatus::MidMemory, "MidMemory"},
              {rf::MemoryStatus::HighMemory, "HighMemory"});
