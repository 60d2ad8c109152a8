// The one reading rule of event parameters: each value form, read as text and
// as a whole number, with what is logged as an error.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/fsm/EvtParam.h"
#include "support/LogCapture.h"

namespace {

constexpr int32_t kDef = -7;  // the caller's default, to tell it from a read 0

// One row is a value and what both readers must give for it. The two error flags are separate
// because a form can suit one reader and not the other: 5.0 reads as the number 5, yet as text it
// is empty and an error.
struct ParamCase {
    const char* what;
    std::any value;  // no value: nothing under the key
    int32_t asInt;
    bool intIsError;
    std::string asText;
    bool textIsError;
};

TEST(EvtParamTest, EveryValueFormReadsByTheOneRule) {
    // 2^40 is 1099511627776, which fits int64 but not int32: the number read falls back to the
    // default with an error, while the text read keeps all the digits.
    const int64_t big = int64_t{1} << 40;
    const ParamCase cases[] = {
        {"missing", std::any(), kDef, false, "", false},
        {"int32", std::any(int32_t{42}), 42, false, "42", false},
        {"negative int32", std::any(int32_t{-3}), -3, false, "-3", false},
        {"int64 in range", std::any(int64_t{1234}), 1234, false, "1234", false},
        {"int64 at the int32 low end", std::any(int64_t{std::numeric_limits<int32_t>::min()}),
         std::numeric_limits<int32_t>::min(), false, "-2147483648", false},
        {"int64 out of range", std::any(big), kDef, true, "1099511627776", false},
        {"whole double", std::any(5.0), 5, false, "", true},
        {"fractional double", std::any(2.5), kDef, true, "", true},
        {"double out of range", std::any(1e12), kDef, true, "", true},
        {"float", std::any(3.0f), kDef, true, "", true},
        {"decimal text", std::any(std::string("17")), 17, false, "17", false},
        {"signed text", std::any(std::string("+8")), 8, false, "+8", false},
        {"negative text", std::any(std::string("-8")), -8, false, "-8", false},
        {"text with a tail", std::any(std::string("12abc")), kDef, true, "12abc", false},
        {"text with a space", std::any(std::string(" 12")), kDef, true, " 12", false},
        {"empty text", std::any(std::string()), kDef, true, "", false},
        {"two signs", std::any(std::string("+-1")), kDef, true, "+-1", false},
        {"text out of range", std::any(std::string("99999999999")), kDef, true, "99999999999", false},
        {"a C string", std::any(static_cast<const char*>("hero_1")), kDef, true, "hero_1", false},
        {"another type", std::any(std::vector<int>{1}), kDef, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rf::EvtParamPtr p = rf::NewEvtParam();
        // The "missing" row stores nothing, so it tests an absent key and not a key that holds an
        // empty value. That is why it expects the default without an error.
        if (c.value.has_value()) (*p)["k"] = c.value;
        EXPECT_EQ(rf::HasParam(p, "k"), c.value.has_value());
        rftest::LogCapture log;
        EXPECT_EQ(rf::ParamInt(p, "k", kDef), c.asInt);
        EXPECT_EQ(log.CountType(engine::LogType::Error), c.intIsError ? 1 : 0);
        // Both reads can log, so the capture is emptied between them. For 2.5 each read logs one
        // error, and without this the second count would be 2.
        log.Clear();
        EXPECT_EQ(rf::ParamText(p, "k"), c.asText);
        EXPECT_EQ(log.CountType(engine::LogType::Error), c.textIsError ? 1 : 0);
    }
}

// A null dictionary counts as having no keys: the readers give the default or empty text and log
// nothing, as in the "missing" row above.
TEST(EvtParamTest, NoDictionaryReadsAsMissing) {
    rftest::LogCapture log;
    EXPECT_FALSE(rf::HasParam(nullptr, "k"));
    EXPECT_EQ(rf::ParamInt(nullptr, "k", kDef), kDef);
    EXPECT_EQ(rf::ParamText(nullptr, "k"), "");
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0);
}

TEST(EvtParamTest, AWrongTypeIsLoggedWithItsKey) {
    rf::EvtParamPtr p = rf::NewEvtParam();
    (*p)["need_ML"] = 1.5;
    rftest::LogCapture log;
    // 1.5 has a fraction and is refused; with no default passed, the fallback is 0.
    EXPECT_EQ(rf::ParamInt(p, "need_ML"), 0);
    EXPECT_TRUE(log.Contains("need_ML"));
}

}  // namespace
