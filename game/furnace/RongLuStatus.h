#pragma once
// What a furnace is doing.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class RongLuStatus : int32_t {
    Load = 0,     // rebuilding the layout (passes at once to Stop)
    Running = 1,  // a timed run is going on
    Timeout = 2,  // the run time is up (passes at once to Stop)
    Stop = 3,     // idle and editable; the launcher does not fire
    Close = 4,    // bought parts removed, furnace hidden
};

}  // namespace rf

RF_ENUM_TABLE(rf::RongLuStatus, "RongLuStatus", {rf::RongLuStatus::Load, "Load"},
              {rf::RongLuStatus::Running, "Running"}, {rf::RongLuStatus::Timeout, "Timeout"},
              {rf::RongLuStatus::Stop, "Stop"}, {rf::RongLuStatus::Close, "Close"});
