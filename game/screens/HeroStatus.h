#pragma once
// Whether a hero may visit yet.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class HeroStatus : int32_t {
    Lock = 0,  // not yet available
    Task = 1,  // available: the hero has a request for the smith
};

}  // namespace rf

RF_ENUM_TABLE(rf::HeroStatus, "HeroStatus", {rf::HeroStatus::Lock, "Lock"}, {rf::HeroStatus::Task, "Task"});
