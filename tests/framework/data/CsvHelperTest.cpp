// The CSV dialect of the configuration tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/data/CsvHelper.h"

namespace csvtest {

// The gap between 1 and 5 is deliberate: it gives the tests a number, 3, that fits the type but
// has no name.
enum class Tint : int32_t { Red = 0, Green = 1, Blue = 5 };

}  // namespace csvtest

// Supplies the names that cells are matched against and the "Tint" that appears in the warnings.
RF_ENUM_TABLE(csvtest::Tint, "Tint", {csvtest::Tint::Red, "Red"}, {csvtest::Tint::Green, "Green"},
              {csvtest::Tint::Blue, "Blue"});

namespace csvtest {
namespace {

using rf::CsvField;
using rf::CsvHelper;

// One member per supported cell type. The initial id, ML and tint differ from 0, empty and Red, so
// a member that was never written can be told from one that was parsed.
struct Row {
    int32_t id = -1;
    std::string ML = "unset";
    int64_t big = 0;
    float f = 0;
    double d = 0;
    bool on = false;
    Tint tint = Tint::Green;
    uint8_t small = 0;

    bool operator==(const Row&) const = default;

    // Ties column names to members; the table is built on the first call and shared afterwards. A
    // member missing here would keep its initial value whatever the file says.
    static const rf::CsvSchema<Row>& Schema() {
        static const rf::CsvSchema<Row> s{
            CsvField("id", &Row::id),     CsvField("ML", &Row::ML),       CsvField("big", &Row::big),
            CsvField("f", &Row::f),       CsvField("d", &Row::d),         CsvField("on", &Row::on),
            CsvField("tint", &Row::tint), CsvField("small", &Row::small),
        };
        return s;
    }
};

// Lets GoogleTest print a readable row on failure. The uint8_t is widened to int because a stream
// would print it as a character.
void PrintTo(const Row& r, std::ostream* os) {
    *os << "{id=" << r.id << " ML='" << r.ML << "' big=" << r.big << " f=" << r.f << " d=" << r.d
        << " on=" << r.on << " tint=" << static_cast<int>(r.tint) << " small=" << int(r.small) << "}";
}

// Collects the warnings logged while it lives.
class WarningLog {
public:
    // The listener captures this, so the destructor has to unregister it before the object is
    // gone. All instances use the same key, so just one should be alive at a time.
    WarningLog() {
        engine::Debug::SetLogListener(kKey,
                                      [this](const std::string& msg, const std::string&, engine::LogType t) {
                                          if (t == engine::LogType::Warning) lines.push_back(msg);
                                      });
    }
    ~WarningLog() { engine::Debug::RemoveLogListener(kKey); }
    std::vector<std::string> lines;

private:
    static constexpr const char* kKey = "csv-test-warnings";
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// Members left out of an expected row stand for Row's initial values.
struct ParseCase {
    const char* name;
    std::string csv;
    std::vector<Row> rows;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesRowsInFileOrder) {
    WarningLog log;
    EXPECT_EQ(CsvHelper::DeserializeArray<Row>(GetParam().csv), GetParam().rows);
    // None of these inputs may warn, not even the tint 3, which has no name but is a valid number.
    EXPECT_TRUE(log.lines.empty());
}

// Some cases turn on small differences. The header " id" keeps its space, matches no column and
// leaves id at -1. Numbers and bools ignore surrounding spaces, while text keeps them. Four quotes
// lose one outer pair and give two, as doubled quotes are not merged. The unterminated "abc still
// ends at its comma, because no quote follows that comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    ::testing::Values(
        ParseCase{"Lf", "id,ML\n1,a\n2,b", {{.id = 1, .ML = "a"}, {.id = 2, .ML = "b"}}},
        ParseCase{"CrLf", "id,ML\r\n1,a\r\n2,b\r\n", {{.id = 1, .ML = "a"}, {.id = 2, .ML = "b"}}},
        ParseCase{"LoneCr", "id,ML\r1,a\r2,b", {{.id = 1, .ML = "a"}, {.id = 2, .ML = "b"}}},
        ParseCase{"BlankLinesDropped", "\nid,ML\n\n1,a\n\n", {{.id = 1, .ML = "a"}}},
        ParseCase{"HeadersIgnoreCase", "ID,ml,TiNt\n3,x,Blue", {{.id = 3, .ML = "x", .tint = Tint::Blue}}},
        ParseCase{"HeaderCellsAreNotTrimmed", " id,ML\n1,a", {{.ML = "a"}}},
        ParseCase{"UnknownHeadersAndExtraCellsIgnored", "id,nothing\n4,zz,extra", {{.id = 4}}},
        ParseCase{"MissingColumnsKeepInitialValues", "ML\nonly", {{.ML = "only"}}},
        ParseCase{
            "QuotedCommaStaysOneCell", "id,ML,on\n1,\"x, y\",true", {{.id = 1, .ML = "x, y", .on = true}}},
        ParseCase{"TwoQuotesGiveEmptyString", "id,ML\n1,\"\"", {{.id = 1, .ML = ""}}},
        ParseCase{"UnterminatedQuoteKept", "ML,id\n\"abc,2", {{.id = 2, .ML = "\"abc"}}},
        ParseCase{
            "OnlyOnePairOfQuotesRemoved", "ML\n\"a\"\"b\"\n\"\"\"\"", {{.ML = "a\"\"b"}, {.ML = "\"\""}}},
        ParseCase{"StringCellsKeepSpaces", "ML\n   \n x ", {{.ML = "   "}, {.ML = " x "}}},
        ParseCase{"Numbers",
                  "id,big,f,d,small\n +7 ,-9000000000, 2.5,-1.25e-3,255\n-0,+12,.5,3.,0",
                  {{.id = 7, .big = -9000000000LL, .f = 2.5f, .d = -1.25e-3, .small = 255},
                   {.id = 0, .big = 12, .f = 0.5f, .d = 3.0, .small = 0}}},
        ParseCase{"Bools",
                  "on,id\nTRUE,1\n false ,2\nTrue,3",
                  {{.id = 1, .on = true}, {.id = 2, .on = false}, {.id = 3, .on = true}}},
        ParseCase{"EnumByNameOrNumber",
                  "tint\nBlue\n0\n3",
                  {{.tint = Tint::Blue}, {.tint = Tint::Red}, {.tint = static_cast<Tint>(3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown name is milder than a bad number: all three rows come back, the member keeps Green
// and a warning is logged. Compare BadBool below, where the whole call fails.
TEST(CsvParseEnum, UnknownCellWarnsAndKeepsMember) {
    WarningLog log;
    auto rows = CsvHelper::DeserializeArray<Row>("id,tint\n1,Purple\n2,blue\n3,Red");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].tint, Tint::Green);
    EXPECT_EQ(rows[1].tint, Tint::Green);  // names are case-sensitive
    EXPECT_EQ(rows[2].tint, Tint::Red);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enum.TryParse failed: Tint Purple",
                                                   "Enum.TryParse failed: Tint blue"}));
}

// A number outside the enumeration's 32 bits is no member: it warns and
// keeps the member's value instead of wrapping (4294967297 is not 1).
TEST(CsvParseEnum, ANumberOutsideTheEnumerationsTypeWarnsAndKeepsMember) {
    WarningLog log;
    auto rows = CsvHelper::DeserializeArray<Row>(
        "id,tint\n1,4294967297\n2,-2147483649\n3,2147483647\n4,-2147483648\n5,5");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].tint, Tint::Green);
    EXPECT_EQ(rows[1].tint, Tint::Green);
    EXPECT_EQ(static_cast<int32_t>(rows[2].tint), 2147483647);
    // The smallest int32 is written as a subtraction because 2147483648 does not fit an int, so
    // the literal would take a wider type.
    EXPECT_EQ(static_cast<int32_t>(rows[3].tint), -2147483647 - 1);
    EXPECT_EQ(rows[4].tint, Tint::Blue);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enum.TryParse failed: Tint 4294967297",
                                                   "Enum.TryParse failed: Tint -2147483649"}));
}

// Holds fragments instead of the full message, so the wording may change as long as the line,
// column and cell are still named.
struct ErrorCase {
    const char* name;
    std::string csv;
    std::vector<std::string> mentions;  // texts the error message must hold
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvError : public ::testing::TestWithParam<ErrorCase> {};

// One bad cell fails the entire call; the caller never receives the rows that were read before it.
TEST_P(CsvError, FailsTheWholeCall) {
    try {
        CsvHelper::DeserializeArray<Row>(GetParam().csv);
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        for (auto& m : GetParam().mentions)
            EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
}

const std::string kTooFew = "CSV must have at least a header and one data row.";

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvError,
    ::testing::Values(
        ErrorCase{"EmptyText", "", {kTooFew}}, ErrorCase{"HeaderOnly", "id,ML\n", {kTooFew}},
        ErrorCase{"HeaderAndBlankLines", "id,ML\r\n\r\n\n", {kTooFew}},
        ErrorCase{"FinalLineOfSpaces", "ML,id\nx,1\n   ", {"line 3", "column 2 (id)", "missing"}},
        ErrorCase{"ShortLine", "id,ML,f\n1,a,2\n2,b", {"line 3", "column 3 (f)", "missing"}},
        ErrorCase{"ShortLineInUnmatchedColumn", "id,zzz\n1", {"line 2", "column 2 (zzz)"}},
        ErrorCase{"EmptyNumberCell", "id,ML\n,a", {"line 2", "column 1 (id)", "\"\""}},
        ErrorCase{"TextInInteger", "ML,id\nx,abc", {"line 2", "column 2 (id)", "\"abc\"", "int32"}},
        ErrorCase{"FractionInInteger", "id\n1.5", {"line 2", "\"1.5\""}},
        ErrorCase{"DoubleSign", "id\n+-5", {"line 2", "\"+-5\""}},
        ErrorCase{"Int32Overflow", "id\n3000000000", {"line 2", "int32"}},
        ErrorCase{"ByteOverflow", "small\n256", {"line 2", "uint8"}},
        ErrorCase{"NegativeByte", "small\n-1", {"line 2", "uint8"}},
        ErrorCase{"BadFloat", "f\n1.2.3", {"line 2", "column 1 (f)", "float"}},
        ErrorCase{"BlankDouble", "id,d\n1,  ", {"line 2", "column 2 (d)", "double"}},
        ErrorCase{"BadBool", "on\nyes", {"line 2", "column 1 (on)", "bool"}},
        ErrorCase{"LateBadRow", "id\n1\n2\nx", {"line 4"}},
        ErrorCase{"LineNumbersCountCrLfOnce", "id\r\n1\r\n\r\nx", {"line 4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterised cases look for this text somewhere in the message; here it has to be the whole
// message, with no line or column added.
TEST(CsvError, TooFewLinesHasTheExactText) {
    try {
        CsvHelper::DeserializeArray<Row>("id\n");
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_EQ(std::string(e.what()), kTooFew);
    }
}

// The expected cells still have their quotes, since splitting and unquoting are separate steps.
struct SplitCase {
    std::string line;
    std::vector<std::string> cells;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "[" << c.line << "]";
}

class CsvSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, SplitsAtCommasOutsideQuotes) {
    EXPECT_EQ(CsvHelper::SplitCsvLine(GetParam().line), GetParam().cells);
}

// A comma separates when an even number of quotes follows it. In "a,b the comma has none after it
// and splits, in a,"b it has one and does not. In a,b",c the first comma has one quote after it
// and the second has none, which gives two cells.
INSTANTIATE_TEST_SUITE_P(Cases, CsvSplit,
                         ::testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}}, SplitCase{"", {""}},
                                           SplitCase{"a,,b,", {"a", "", "b", ""}},
                                           SplitCase{" a , b ", {" a ", " b "}},
                                           SplitCase{"1,\"x, y\",2", {"1", "\"x, y\"", "2"}},
                                           SplitCase{"x,\"p,q\",\"r,s\"", {"x", "\"p,q\"", "\"r,s\""}},
                                           SplitCase{"\"a\"\"b\",c", {"\"a\"\"b\"", "c"}},
                                           // only the quotes to the right of a comma count
                                           SplitCase{"\"a,b", {"\"a", "b"}}, SplitCase{"a,\"b", {"a,\"b"}},
                                           SplitCase{"a,b\",c", {"a,b\"", "c"}}));

// The separator rule read literally: a comma splits when the rest of the line
// after it holds an even number of quotes.
std::vector<std::string> SplitLiterally(const std::string& line) {
    // Starts with one cell, so an empty line yields one empty cell and a trailing comma yields an
    // empty last one.
    std::vector<std::string> cells(1);
    for (size_t i = 0; i < line.size(); ++i) {
        size_t quotesAfter = 0;
        // Counts afresh for every character. That is quadratic, but it keeps the reference simple,
        // and the lines tried have at most 11 characters.
        for (size_t j = i + 1; j < line.size(); ++j) quotesAfter += line[j] == '"';
        if (line[i] == ',' && quotesAfter % 2 == 0)
            cells.emplace_back();
        else
            cells.back().push_back(line[i]);
    }
    return cells;
}

TEST(CsvSplit, AgreesWithTheSeparatorRule) {
    // The fixed seed gives the same 2000 lines on each run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // Half of the alphabet is commas and quotes, so even short lines often contain unbalanced
    // quotes.
    const char alphabet[] = {'a', ',', '"', ' '};
    for (int n = 0; n < 2000; ++n) {
        std::string line(rng() % 12, ' ');
        for (char& c : line) c = alphabet[rng() % 4];
        ASSERT_EQ(CsvHelper::SplitCsvLine(line), SplitLiterally(line)) << "line: [" << line << "]";
    }
}

// A leading quote alone marks a value as already quoted: "abc stays as it is although it is never
// closed, while a" is wrapped. Inner quotes are not doubled.
TEST(CsvQuotes, FengzhuangWrapsUnlessAlreadyQuoted) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", "\"abc\""}, {"", "\"\""},       {"a,b", "\"a,b\""},
        {"a\"", "\"a\"\""}, {"\"abc", "\"abc"}, {"\"x\"", "\"x\""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(CsvHelper::Fengzhuang(in, "any.key"), out) << in;
}

// A pair is removed only when both ends have a quote of their own, so a single quote character
// stays, and two quotes become empty text.
TEST(CsvQuotes, UnFengzhuangRemovesOnePair) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"abc\"", "abc"}, {"\"\"", ""},       {"\"\"\"\"", "\"\""}, {"\"a,b\"", "a,b"}, {"abc", "abc"},
        {"\"abc", "\"abc"}, {"abc\"", "abc\""}, {"\"", "\""},         {"", ""},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(CsvHelper::UnFengzhuang(in), out) << in;
}

// Holds for values that do not begin with a quote. A value such as "x" would not be wrapped, and
// unwrapping would then take away its own quotes.
TEST(CsvQuotes, UnFengzhuangUndoesFengzhuang) {
    for (std::string v : {"abc", "", "x, y", "a\"b"})
        EXPECT_EQ(CsvHelper::UnFengzhuang(CsvHelper::Fengzhuang(v, "")), v);
}

}  // namespace
}  // namespace csvtest
