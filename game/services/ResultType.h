#pragma once
// The grade of a furnace run.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

enum class ResultType : int32_t {
    OK = 0,       // the request is met
    More = 1,     // more than half again the plain light asked for
    Perfect = 2,  // more than twice the plain light asked for
    Fail = 3,     // some kind of light fell short
};

}  // namespace rf

RF_ENUM_TABLE(rf::ResultType, "ResultType", {rf::ResultType::OK, "OK"}, {rf::ResultType::More, "More"},
              {rf::ResultType::Perfect, "Perfect"}, {rf::ResultType::Fail, "Fail"});
