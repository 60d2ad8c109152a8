// The script language: what each line becomes, and every kind of bad line
// caught before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "game/driver/ScriptParser.h"

namespace {

using rf::FsmEnumStatus;
using rf::ScriptCommand;
using rf::ScriptParser;
using K = rf::ScriptCommandKind;

// Parses one line and hands back its single command. The checks are EXPECT, since gtest's ASSERT
// macros need a function returning void. A failed parse therefore runs on to the return, which
// gives a default ScriptCommand instead of indexing an empty vector.
ScriptCommand One(const std::string& line) {
    ScriptParser::Result r = ScriptParser::Parse(line);
    EXPECT_TRUE(r.ok()) << line << ": " << (r.errors.empty() ? "" : r.errors[0].message);
    EXPECT_EQ(r.commands.size(), 1u) << line;
    return r.commands.empty() ? ScriptCommand{} : r.commands[0];
}

// One accepted line and the fields it must produce. The test compares every field here, so one
// left at its default is still a claim: "quit" must leave frames at 0 and path, method and text
// empty.
struct GoodCase {
    std::string line;
    K kind;
    int64_t frames = 0;
    std::string path, method, text;
};

// Lets a row stop after the last field it cares about. The arguments are positional, so a row with
// text but no path or method, such as "dump after_run", has to pass 0 and two empty strings to
// reach the last one.
GoodCase G(std::string line, K kind, int64_t frames = 0, std::string path = "", std::string method = "",
           std::string text = "") {
    return {std::move(line), kind, frames, std::move(path), std::move(method), std::move(text)};
}

class GoodLine : public ::testing::TestWithParam<GoodCase> {};

// Compares kind, frames and the three strings only. A row such as "drag jiasu 1.5 -2" proves just
// the path here; states, points and wheel notches are checked in ReadsStatesAndPoints.
TEST_P(GoodLine, BecomesItsCommand) {
    const GoodCase& g = GetParam();
    ScriptCommand c = One(g.line);
    EXPECT_EQ(c.kind, g.kind) << g.line;
    EXPECT_EQ(c.frames, g.frames) << g.line;
    EXPECT_EQ(c.path, g.path) << g.line;
    EXPECT_EQ(c.method, g.method) << g.line;
    EXPECT_EQ(c.text, g.text) << g.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GoodLine,
    ::testing::Values(
        G("frames 5", K::Frames, 5), G("  frames 0   # nothing", K::Frames, 0),
        G("seconds 0.5", K::Seconds, 30), G("seconds 2", K::Seconds, 120),
        G("until-state Hero", K::UntilState, 600), G("until-state Editor 2.5", K::UntilState, 150),
        G("tap UI_Heros/UIItem_Hero[2]/btnGo", K::Tap, 0, "UI_Heros/UIItem_Hero[2]/btnGo"),
        G("tap \"Main Camera\"", K::Tap, 0, "Main Camera"), G("drag jiasu 1.5 -2", K::Drag, 0, "jiasu"),
        G("wheel UI_Heros/ScrollView 2", K::Wheel, 0, "UI_Heros/ScrollView"),
        G("host SDKMgr OnLogin", K::Host, 0, "SDKMgr", "OnLogin", ""),
        // The trailing text is the rest of the line as written, spaces kept.
        G("host SDKMgr OnLogin {\"a\": 1,  \"b\": 2}", K::Host, 0, "SDKMgr", "OnLogin",
          "{\"a\": 1,  \"b\": 2}"),
        G("host SDKMgr OnLogin {\"k\": \"a #b\"}  # not in the text", K::Host, 0, "SDKMgr", "OnLogin",
          "{\"k\": \"a #b\"}"),
        G("host SDKMgr OnLogin \"  padded \\\"text\\\" \"", K::Host, 0, "SDKMgr", "OnLogin",
          "  padded \"text\" "),
        G("screenshot welcome-1", K::Screenshot, 0, "", "", "welcome-1"),
        G("dump after_run", K::Dump, 0, "", "", "after_run"),
        G("expect-text UI_Top/txtGold 金币: 10", K::ExpectText, 0, "UI_Top/txtGold", "", "金币: 10"),
        // A # inside a word is text (colour tags), not a comment.
        G("expect-text t <color=#ff0000>5</color> # red", K::ExpectText, 0, "t", "",
          "<color=#ff0000>5</color>"),
        G("expect-text t \"\"", K::ExpectText, 0, "t", "", ""),
        G("expect-log OnStatusChange:Zero-->ToLoad-->Load", K::ExpectLog, 0, "", "",
          "OnStatusChange:Zero-->ToLoad-->Load"),
        // Keys by their SDL names, case ignored, kept in SDL's spelling.
        G("key Escape", K::Key, 0, "", "", "Escape"), G("key escape", K::Key, 0, "", "", "Escape"),
        G("key e", K::Key, 0, "", "", "E"), G("key Return", K::Key, 0, "", "", "Return"),
        G("quit", K::Quit)));

// Covers the command fields that GoodCase has no room for. The fractions used (0.5, -1.25, -1.5)
// are exact in binary, so plain equality holds without a tolerance.
TEST(ScriptParser, ReadsStatesAndPoints) {
    EXPECT_EQ(One("until-state Settlement 3").state, FsmEnumStatus::Settlement);
    EXPECT_EQ(One("expect-state MissionInfo").state, FsmEnumStatus::MissionInfo);
    EXPECT_EQ(One("tap-screen 540 1920").point, glm::vec2(540, 1920));
    EXPECT_EQ(One("tap-world -1.25 3").point, glm::vec2(-1.25f, 3));
    EXPECT_EQ(One("drag a 0.5 -4").point, glm::vec2(0.5f, -4));
    EXPECT_EQ(One("wheel a -1.5").notches, -1.5);
}

TEST(ScriptParser, KeepsLineNumbersAndSourcesPastCommentsAndBlankLines) {
    ScriptParser::Result r = ScriptParser::Parse("# a test\n\nframes 3   # wait\r\n   \ttap btnGo\n");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[0].source, "frames 3");
    EXPECT_EQ(r.commands[1].line, 4);
    EXPECT_EQ(r.commands[1].source, "tap btnGo");
}

// One refused line with a fragment of its error. The fragment is searched for inside the message,
// so the wording around it may change, but the fragment itself may not.
struct BadCase {
    std::string line;
    std::string why;  // part of the message
};

class BadLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLine, IsAUsageErrorSayingWhy) {
    ScriptParser::Result r = ScriptParser::Parse("frames 1\n" + GetParam().line + "\n");
    ASSERT_EQ(r.errors.size(), 1u) << GetParam().line;
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_NE(r.errors[0].message.find(GetParam().why), std::string::npos) << r.errors[0].message;
}

// The range rows guard the conversion to frames and coordinates: 1e300 is a valid double but fits
// neither, and 86401 is one second more than a day. 5184000000 does not fit in 32 bits, so a
// narrow integer would wrap to a plausible count instead of failing. Command names are
// case-sensitive and may not be quoted, and a state must be given by name, so "expect-state 3" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLine,
    ::testing::Values(
        BadCase{"jump 3", "unknown command jump"}, BadCase{"\"frames\" 3", "unknown command"},
        BadCase{"Frames 3", "unknown command"}, BadCase{"frames", "missing arguments"},
        BadCase{"frames 1 2", "too many arguments"}, BadCase{"frames -1", "whole number"},
        BadCase{"frames 2.5", "whole number"}, BadCase{"seconds soon", "must be a number"},
        BadCase{"seconds -1", "negative"}, BadCase{"seconds inf", "must be a number"},
        BadCase{"seconds 1e300", "out of range"}, BadCase{"seconds 86401", "out of range"},
        BadCase{"frames 5184000000", "out of range"}, BadCase{"until-state Hero 1e20", "out of range"},
        BadCase{"until-shown a 1e300", "out of range"}, BadCase{"tap-screen 1e300 5", "out of range"},
        BadCase{"tap-world 1 -1e10", "out of range"}, BadCase{"drag a 1e12 0", "out of range"},
        BadCase{"until-state Nowhere", "unknown state Nowhere"}, BadCase{"until-state Hero 0", "more than 0"},
        BadCase{"expect-state 3", "unknown state"}, BadCase{"tap", "missing arguments"},
        BadCase{"tap a b", "too many"}, BadCase{"tap a//b", "empty name"}, BadCase{"tap a/", "empty name"},
        BadCase{"tap a[x]", "bad index"}, BadCase{"tap [1]", "bad index"}, BadCase{"tap a[-1]", "bad index"},
        BadCase{"tap-screen 10", "missing"}, BadCase{"tap-world 1 y", "Y must be a number"},
        BadCase{"drag a 1", "missing"}, BadCase{"wheel a", "missing"}, BadCase{"wheel a 0", "must not be 0"},
        BadCase{"wheel a down", "N must be a number"}, BadCase{"host OnlyObject", "missing"},
        BadCase{"screenshot ../up", "plain file name"}, BadCase{"dump a/b", "plain file name"},
        BadCase{"dump .hidden", "plain file name"}, BadCase{"expect-text onlyPath", "missing"},
        BadCase{"expect-log", "missing"}, BadCase{"expect-log \"\"", "must not be empty"},
        BadCase{"quit now", "too many"}, BadCase{"key", "missing"}, BadCase{"key NoSuchKey", "SDL key name"},
        BadCase{"key C E", "too many"}, BadCase{"tap \"Main Camera", "not closed"},
        BadCase{"tap \"a\"b", "closing quote"}));

TEST(ScriptParser, ReportsEveryBadLineAndRunsNone) {
    ScriptParser::Result r = ScriptParser::Parse("frames 1\nfly\nframes 2\ntap\nquit\n");
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].line, 2);
    EXPECT_EQ(r.errors[1].line, 4);
    // The usage of the command is named, so the fix is plain.
    EXPECT_NE(r.errors[1].message.find("(tap PATH)"), std::string::npos) << r.errors[1].message;
}

}  // namespace
