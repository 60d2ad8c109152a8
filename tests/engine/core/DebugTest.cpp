/*
 * Checks that log entries reach listeners and the log file, that seeded random numbers repeat and
 * stay within bounds, and that enum values turn into text and back. The log's listeners, its file
 * and the random state belong to the engine and outlive a single test. A test that adds a listener
 * or opens the file therefore takes it away again, and the random test sets its own seed before
 * drawing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"
#include "support/LogCapture.h"

namespace {

TEST(Debug, SubscribersGetEveryEntryWithTypeAndStack) {
    rftest::LogCapture log;
    engine::Debug::Log("plain");
    engine::Debug::LogWarning("careful");
    engine::Debug::LogError("broken");
    engine::Debug::LogAssertion("assert");
    engine::Debug::LogException(engine::Exception("thrown"));
    ASSERT_EQ(log.entries().size(), 5u);
    const engine::LogType expected[] = {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error,
                                        engine::LogType::Assert, engine::LogType::Exception};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(log.entries()[i].type, expected[i]) << i;
    EXPECT_FALSE(log.entries()[4].stack.empty()) << "an exception carries where it was raised";
    EXPECT_STREQ(engine::LogTypeName(engine::LogType::Exception), "Exception");
}

TEST(Debug, AListenerThatLogsAgainDoesNotLoopForever) {
    int calls = 0;
    // The listener captures calls by reference, so it must be removed, under the same name, before
    // this function returns. Logging from inside it calls it again: more than one call shows that
    // the nested entry arrives, and fewer than ten that the engine cuts the chain short.
    engine::Debug::SetLogListener("echo", [&](const std::string&, const std::string&, engine::LogType) {
        ++calls;
        engine::Debug::LogError("again");
    });
    engine::Debug::Log("start");
    engine::Debug::RemoveLogListener("echo");
    EXPECT_GT(calls, 1);
    EXPECT_LT(calls, 10);
}

TEST(Debug, EntriesGoToTheLogFile) {
    auto path = std::filesystem::path(engine::Application::persistentDataPath()) / "test.log";
    ASSERT_TRUE(engine::Debug::OpenLogFile(path.string()));
    engine::Debug::LogWarning("written to the file");
    // Closing comes before reading, so that text still held in a buffer is in the file.
    engine::Debug::CloseLogFile();
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("[Warning] written to the file"), std::string::npos);
}

TEST(Random, ASeedGivesTheSameSequence) {
    engine::Random::InitState(1234);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(engine::Random::Range(0, 100));
    engine::Random::InitState(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 100), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        // The two Range versions differ at the top: whole numbers leave the upper bound out, so
        // this gives -3 to 2, while floats may return it.
        int v = engine::Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        float f = engine::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

// Crimson shares the value 1 with Red, so no lookup by value can tell them apart; the first entry
// in the table gives the name.
enum class Color { Red = 1, Green = 2, Crimson = 1 };

}  // namespace

RF_ENUM_TABLE(Color, "Color", {Color::Red, "Red"}, {Color::Green, "Green"}, {Color::Crimson, "Crimson"});

namespace {

TEST(EnumNames, NamesAndParsing) {
    EXPECT_EQ(engine::EnumName(Color::Green), "Green");
    EXPECT_EQ(engine::EnumName(Color::Crimson), "Red") << "a shared value is named by its first member";
    // 9 has no entry in the table, so the name falls back to the number as text.
    EXPECT_EQ(engine::EnumName(static_cast<Color>(9)), "9");
    struct Case {
        const char* text;
        bool ok;
        Color value;
    };
    // Names must match in case, numbers are taken too, and blanks around a number are skipped. For
    // the failing texts the value column is only a filler, since out is compared only when parsing
    // succeeds.
    const Case cases[] = {{"Green", true, Color::Green}, {"green", false, Color::Red}, {"2", true, Color::Green},
                          {" 1 ", true, Color::Red},     {"x", false, Color::Red},     {"", false, Color::Red}};
    for (const auto& c : cases) {
        Color out = Color::Red;
        EXPECT_EQ(engine::EnumTryParse(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
}

}  // namespace
