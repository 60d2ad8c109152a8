// Loading the language tables over frames, and what bad tables do.
#include "LocalizationFixture.h"

namespace loctest {
namespace {

using rf::Lang;

// Four entries under the header. The double backslash puts a backslash and an n into the file, not
// a line break, and the blanks around the last key and its texts are there to be trimmed.
const std::vector<std::string> kMainTable = {
    "key,note,Chinese,English",
    "UI_Start,start button,开始,Start",
    "KEY_Comma,quoted text,\"你好，世界\",\"Hello, world\"",
    "KEY_Lines,two lines,第一行\\n第二行,first\\nsecond",
    "  UI_Padded  ,blanks around,  前后空白  ,  padded  ",
};

TEST_F(LocalizationTest, TablesLoadOverFramesAndTheCallbackComesOnceAtTheEnd) {
    Write("Language/Main.csv", Crlf(kMainTable));
    Write("Language/More.csv", Crlf({"key,note,Chinese,English", "UI_More,,更多,More"}));
    // The second path starts with a slash and the first does not; both must lead to a file.
    WriteList({"Language/Main.csv", "/Language/More.csv"});
    MakeManager();
    mgr->Init([this] { ++loadedCalls; });
    EXPECT_EQ(loadedCalls, 0) << "Init returns before anything is read";
    EXPECT_TRUE(mgr->dic.empty());
    ASSERT_TRUE(RunUntilLoaded());
    // Further frames after the load give a repeated callback the chance to show up in loadedCalls.
    for (int i = 0; i < 5; ++i) h->Frame();
    EXPECT_EQ(loadedCalls, 1);
    ASSERT_EQ(mgr->dic.count(Lang::Chinese), 1u);
    ASSERT_EQ(mgr->dic.count(Lang::English), 1u);
    // Four entries from Main.csv and one from More.csv.
    EXPECT_EQ(mgr->dic.at(Lang::Chinese).size(), 5u);
    EXPECT_EQ(mgr->GetValue("UI_More", "?"), "更多");
}

TEST_F(LocalizationTest, QuotedCellsKeepTheirCommasAndLoseTheirQuotes) {
    Write("Language/Main.csv", Crlf(kMainTable));
    WriteList({"Language/Main.csv"});
    ASSERT_TRUE(InitAndLoad());
    // Find gives a pointer, so a missing key would crash here rather than fail the check; the key
    // has to be in the table.
    EXPECT_EQ(*mgr->dic.at(Lang::English).Find("KEY_Comma"), "Hello, world");
    EXPECT_EQ(*mgr->dic.at(Lang::Chinese).Find("KEY_Comma"), "你好，世界");
    // Stored as written; the line break is made only when a text is handed out.
    EXPECT_EQ(*mgr->dic.at(Lang::English).Find("KEY_Lines"), "first\\nsecond");
    EXPECT_EQ(*mgr->dic.at(Lang::English).Find("UI_Padded"), "padded");
}

TEST_F(LocalizationTest, ADuplicateKeyKeepsTheFirstTextAndLogsTheLineOfTheSecond) {
    rftest::LogCapture log;
    Write("Language/A.csv",
          Crlf({"key,note,Chinese,English", "UI_One,,一,one", "UI_Two,,二,two", "UI_One,,壹,ONE"}));
    Write("Language/B.csv", Crlf({"key,note,Chinese,English", "UI_Three,,三,three", "UI_Two,,贰,TWO"}));
    WriteList({"Language/A.csv", "Language/B.csv"});
    ASSERT_TRUE(InitAndLoad());
    mgr->SetLanguage(Lang::English);
    EXPECT_EQ(mgr->GetValue("UI_One", "?"), "one");
    EXPECT_EQ(mgr->GetValue("UI_Two", "?"), "two") << "the first file read wins over a later one";
    EXPECT_EQ(mgr->GetValue("UI_Three", "?"), "three") << "the rest of the second file still loads";
    EXPECT_TRUE(log.Contains("第  3  行Key值重复   UI_One"));
    EXPECT_TRUE(log.Contains("第  2  行Key值重复   UI_Two"));
}

TEST_F(LocalizationTest, ShortLinesAreSkippedAndTheRestOfTheTableLoads) {
    rftest::LogCapture log;
    // UI_Broken has two cells and reaches no language column. UI_Half has three of the four,
    // enough for Chinese but not for English.
    Write("Language/Main.csv", Crlf({
                                   "key,note,Chinese,English",
                                   "UI_Before,,前,before",
                                   "",
                                   "UI_Broken,no texts",
                                   "UI_Half,,只有中文",
                                   "UI_After,,后,after",
                               }));
    WriteList({"Language/Main.csv"});
    ASSERT_TRUE(InitAndLoad());
    const auto& zh = mgr->dic.at(Lang::Chinese);
    const auto& en = mgr->dic.at(Lang::English);
    EXPECT_TRUE(zh.Contains("UI_Before"));
    EXPECT_TRUE(zh.Contains("UI_After"));
    EXPECT_FALSE(zh.Contains("UI_Broken"));
    // A line short of the header keeps what it has; the missing language falls back.
    EXPECT_EQ(*zh.Find("UI_Half"), "只有中文");
    // The key must be absent and not stored with an empty text, or a lookup would find the empty
    // text instead of falling back.
    EXPECT_FALSE(en.Contains("UI_Half"));
    EXPECT_TRUE(log.Contains("UI_Broken"));
    EXPECT_TRUE(log.Contains("UI_Half"));
    // UI_Before, UI_Half and UI_After; neither the empty line nor UI_Broken adds an entry.
    EXPECT_EQ(zh.size(), 3u);
}

TEST_F(LocalizationTest, AMissingTableIsLoggedAndTheOthersLoad) {
    rftest::LogCapture log;
    Write("Language/Main.csv", Crlf({"key,note,Chinese,English", "UI_Here,,在,here"}));
    // The missing file stands first, so the test also shows that a failed request does not stop
    // the ones after it.
    WriteList({"Language/Gone.csv", "Language/Main.csv"});
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(mgr->GetValue("UI_Here", "?"), "在");
    EXPECT_TRUE(log.Contains("Gone.csv"));
}

// One way of having nothing to load. writeList tells a list file that is absent from one that is
// there but empty, which the text in list alone could not do.
struct EmptyCase {
    const char* name;
    bool writeList;
    std::string list;
    std::string table;
};

class NothingToLoad : public LocalizationTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(NothingToLoad, StillEndsWithTheCallbackAndNoEntries) {
    const EmptyCase& c = GetParam();
    if (c.writeList) Write("Language/CsvPaths.txt", c.list);
    // An empty table text means that no table file is written at all.
    if (!c.table.empty()) Write("Language/T.csv", c.table);
    ASSERT_TRUE(InitAndLoad());
    size_t entries = 0;
    // Sums over whatever tables exist, because dic may be empty or may hold tables without
    // entries; both count as nothing loaded.
    for (auto& [lang, table] : mgr->dic) entries += table.size();
    EXPECT_EQ(entries, 0u);
}

// The names become part of the gtest names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, NothingToLoad,
    ::testing::Values(EmptyCase{"NoListFile", false, "", ""}, EmptyCase{"EmptyListFile", true, "", ""},
                      EmptyCase{"HeaderOnly", true, "Language/T.csv\r\n", "key,note,Chinese,English\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ListPathsAreCleanedAndPlacedUnderThePackagedFilesFolder) {
    MakeManager();
    // Calls the list step directly, without Init or any frame. The blank line gives no path, and
    // blanks go from inside a path as well as from its ends: " Language/B c.csv " becomes
    // "Language/Bc.csv".
    auto paths = mgr->OnFileListLoaded({"ignored"}, "/Language/A.csv\r\n\n Language/B c.csv \r\n");
    std::string base = engine::Application::streamingAssetsPath();
    EXPECT_EQ(paths, (std::vector<std::string>{base + "/Language/A.csv", base + "/Language/Bc.csv"}));
}

TEST_F(LocalizationTest, AHeaderCellThatNamesNoLanguageIsLeftOut) {
    rftest::LogCapture log;
    // Klingon sits between two known languages. If its column were dropped instead of passed over,
    // English would read "Qapla" in place of "A".
    Write("Language/Main.csv", Crlf({"key,note,Chinese,Klingon,English", "UI_A,,甲,Qapla,A"}));
    WriteList({"Language/Main.csv"});
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(mgr->dic.size(), 2u);
    EXPECT_EQ(*mgr->dic.at(Lang::English).Find("UI_A"), "A") << "columns keep their places";
    EXPECT_TRUE(log.Contains("Klingon"));
}

TEST_F(LocalizationTest, LookupsBeforeTheEndSeeTheTablesReadSoFar) {
    Write("Language/A.csv", Crlf({"key,note,Chinese,English", "UI_A,,甲,A"}));
    Write("Language/B.csv", Crlf({"key,note,Chinese,English", "UI_B,,乙,B"}));
    WriteList({"Language/A.csv", "Language/B.csv"});
    MakeManager();
    bool sawAWithoutB = false;
    mgr->Init([this] { ++loadedCalls; });
    // Looks at the tables after every frame, because the state with A in and B still out may last
    // for a single frame. The bound makes a load that hangs fail instead of running forever.
    for (int i = 0; i < 600 && loadedCalls == 0; ++i) {
        h->Frame();
        // The empty default stands for a missing key, so this holds when A.csv has been read and
        // B.csv has not.
        if (mgr->GetValue("UI_A", "") == "甲" && mgr->GetValue("UI_B", "") == "") sawAWithoutB = true;
    }
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(sawAWithoutB) << "one table per request, each usable once it is in";
    EXPECT_EQ(mgr->GetValue("UI_B", ""), "乙");
}

// A table loads the same whatever ends its lines: saved on Windows, on Linux
// or by an old Mac editor, with or without a line end after the last line.
struct LineEndCase {
    const char* name;
    const char* end;
    // False leaves the last line open, so its last cell ends with the file and not with a line
    // end.
    bool lastLineEnded;
};

class LineEnds : public LocalizationTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnds, LoadEveryEntryWithoutAWarning) {
    const LineEndCase& c = GetParam();
    std::string table;
    const std::vector<std::string> lines = {"key,note,Chinese,English", "UI_A,,甲,A",
                                            "KEY_B,,\"乙，丙\",\"B, C\"", "UI_C,,丁,D"};
    // Every line but the last gets the line end; the last gets it when lastLineEnded is set. With
    // LfUnended the file has three line ends for four lines.
    for (size_t i = 0; i < lines.size(); ++i)
        table += lines[i] + (i + 1 < lines.size() || c.lastLineEnded ? c.end : "");
    Write("Language/T.csv", table);
    WriteList({"Language/T.csv"});
    // Capture starts just before the load, so the count of warnings below covers loading this one
    // table.
    rftest::LogCapture log;
    ASSERT_TRUE(InitAndLoad());
    EXPECT_EQ(log.CountType(engine::LogType::Warning), 0);
    ASSERT_EQ(mgr->dic.count(Lang::English), 1u);
    const rf::LangTable& en = mgr->dic.at(Lang::English);
    EXPECT_EQ(en.size(), 3u);
    ASSERT_TRUE(en.Contains("UI_C"));
    // UI_C is the last line and D its last cell, where a leftover carriage return would show as
    // "D\r".
    EXPECT_EQ(*en.Find("UI_C"), "D") << "no line end left on the last cell";
    EXPECT_EQ(*en.Find("KEY_B"), "B, C");
    EXPECT_EQ(*mgr->dic.at(Lang::Chinese).Find("UI_A"), "甲");
}

INSTANTIATE_TEST_SUITE_P(Tables, LineEnds,
                         ::testing::Values(LineEndCase{"CrLf", "\r\n", true}, LineEndCase{"Lf", "\n", true},
                                           LineEndCase{"Cr", "\r", true}, LineEndCase{"LfUnended", "\n", false},
                                           LineEndCase{"CrLfUnended", "\r\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, ATableOfOneLineOrNoneIsReported) {
    // No line at all, a header without a line end, and a header followed by a blank line. None of
    // them holds an entry.
    const std::string cases[] = {"", "key,note,Chinese,English", "key,note,Chinese,English\r\n\r\n"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Write("Language/T.csv", text);
        WriteList({"Language/T.csv"});
        rftest::LogCapture log;
        // RunUntilLoaded stops as soon as loadedCalls is not zero and wants exactly 1. Without
        // this reset the second round would return at once, before its table was read.
        loadedCalls = 0;
        // Clearing the pointer makes InitAndLoad create a new manager, so no round starts with the
        // tables of the one before.
        mgr = nullptr;
        ASSERT_TRUE(InitAndLoad());
        EXPECT_TRUE(log.Contains("语言表没有内容")) << "a table that gives nothing is worth a word";
        EXPECT_TRUE(log.Contains("T.csv"));
    }
}

TEST_F(LocalizationTest, ATextWithControlCharactersIsRefusedTheOthersLoad) {
    // UI_Tab has a real tab in both languages, UI_Esc an escape character in English alone. That
    // shows the check works on each text and not on the whole line.
    Write("Language/T.csv", Crlf({"key,note,Chinese,English", "UI_Tab,,制\t表,Tab\there", "UI_Esc,,好,bad\x1b[0m",
                                  "UI_Fine,,好,fine"}));
    WriteList({"Language/T.csv"});
    rftest::LogCapture log;
    ASSERT_TRUE(InitAndLoad());
    const rf::LangTable& en = mgr->dic.at(Lang::English);
    const rf::LangTable& zh = mgr->dic.at(Lang::Chinese);
    EXPECT_FALSE(en.Contains("UI_Tab"));
    EXPECT_FALSE(zh.Contains("UI_Tab"));
    EXPECT_FALSE(en.Contains("UI_Esc"));
    EXPECT_TRUE(zh.Contains("UI_Esc")) << "only the text with the control character is refused";
    EXPECT_TRUE(en.Contains("UI_Fine"));
    EXPECT_TRUE(log.Contains("控制字符"));
    EXPECT_TRUE(log.Contains("UI_Tab"));
    EXPECT_TRUE(log.Contains("UI_Esc"));
    mgr->SetLanguage(Lang::English);
    // The default is none of the table's texts, so getting it back proves that neither the refused
    // English text nor the Chinese one was used.
    EXPECT_EQ(mgr->GetValue("UI_Esc", "默认"), "默认") << "a refused text falls back like a missing one";
}

TEST_F(LocalizationTest, AMissingKeyIsReportedOnlyOnceTheTablesAreIn) {
    Write("Language/T.csv", Crlf({"key,note,Chinese,English", "UI_A,,甲,A"}));
    WriteList({"Language/T.csv"});
    // This setting is global; the fixture's TearDown puts LinuxPlayer back for the tests that
    // follow.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    rftest::LogCapture log;
    MakeManager();
    mgr->Init([this] { ++loadedCalls; });
    // No frame has run yet, so the table is unread and the answer is the default passed in. The
    // default equals the table's text, so the log check on the next line is what tells the two
    // cases apart.
    EXPECT_EQ(mgr->GetValue("UI_A", "甲"), "甲");
    EXPECT_FALSE(log.Contains("GetValue(noKey)")) << "a screen shown while the tables are read is no fault";
    ASSERT_TRUE(RunUntilLoaded());
    // The returned text does not matter here; the call is made for the message it logs.
    mgr->GetValue("UI_Gone", "无");
    EXPECT_TRUE(log.Contains("GetValue(noKey): key=UI_Gone"));
}

}  // namespace
}  // namespace loctest
