/*
 * Checks how counts are shortened for display, from a table of inputs and expected strings. Values
 * below 1000, negatives included, stay in full.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/util/StringUtils.h"

namespace {

TEST(StringUtilsTest, GetNumberStrShortensLargeCounts) {
    struct Case {
        int64_t p;
        const char* want;
    };
    // The suffix is chosen before rounding, so 999999 stays in K as 1000.0K. T is the largest
    // used, so 3200000000000000 gives 3200.0T.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1000000, "-1000000"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {1000, "1.0K"},
        {1234, "1.2K"},
        {1250, "1.3K"},  // a half rounds away from zero
        {1050, "1.0K"},  // 1.05 is a little less than that in single precision
        {999999, "1000.0K"},
        {1000000, "1.0M"},
        {1500000, "1.5M"},
        {999999999, "1000.0M"},
        {2500000000, "2.5B"},
        {999999999999, "1000.0B"},
        {1000000000000, "1.0T"},
        {3200000000000000, "3200.0T"},
    };
    for (const auto& c : cases) EXPECT_EQ(rf::StringUtils::GetNumberStr(c.p), c.want) << c.p;
}

}  // namespace
