#include "framework/util/StringUtils.h"

#include <cmath>

namespace rf {

namespace {

// One digit after the point, rounded half away from zero. The float is
// widened to double before scaling, which is exact, so a quotient that lies on
// a half (1.25) rounds up and one just below it (1.05f) does not.
std::string OneDecimal(float q, const char* unit) {
    auto tenths = static_cast<int64_t>(std::llround(static_cast<double>(q) * 10.0));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + unit;
}

}  // namespace

std::string StringUtils::GetNumberStr(int64_t p) {
    if (p <= 999) return std::to_string(p);
    const float f = static_cast<float>(p);
    if (p <= 999999) return OneDecimal(f / 1000.0f, "K");
    if (p <= 999999999) return OneDecimal(f / 1000000.0f, "M");
    if (p <= 999999999999) return OneDecimal(f / 1000000000.0f, "B");
    return OneDecimal(f / 1000000000000.0f, "T");
}

}  // namespace rf
