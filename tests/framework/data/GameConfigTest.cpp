// The configuration files and their loading from the packaged resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"

namespace {

namespace fs = std::filesystem;
using rf::CfgFileInfo;
using rf::CfgFileType;
using rf::GameConfig;
using rf::GameConfigBase;
using rf::GameConfigDB;

// The order matters as much as the names: the tests compare it with the declared file order and
// with the order of the load log. WriteAll creates one file per entry, so a name added to
// GameConfig must be added here at the same place.
const std::vector<std::string> kNames = {
    "BC",   "fuben",           "hero",     "heroStory",      "heroTalk", "model", "poolObjs",
    "ring", "ringFengmoSkill", "ringIcon", "ringTolongSkill"};

TEST(GameConfigFiles, ElevenFilesInDeclarationOrder) {
    std::vector<CfgFileInfo> expected;
    // Only poolObjs is json; the other ten names are csv. The vector comparison covers name, type
    // and position together.
    for (auto& n : kNames) expected.emplace_back(n, n == "poolObjs" ? CfgFileType::json : CfgFileType::csv);
    EXPECT_EQ(GameConfig().getCfgFileInfo(), expected);
}

TEST(GameConfigFiles, SetCfgByNameFillsThatMember) {
    GameConfig cfg;
    cfg.SetCfgByName("heroTalk", "talk text");
    cfg.SetCfgByName("poolObjs", "[]");
    EXPECT_EQ(cfg.heroTalk, "talk text");
    EXPECT_EQ(cfg.poolObjs, "[]");
    EXPECT_EQ(cfg.GetCfgByName("heroTalk"), "talk text");
    // hero and heroStory share their first letters with heroTalk, so a lookup that matched on a
    // prefix would show up here.
    EXPECT_EQ(cfg.hero, "");
    EXPECT_EQ(cfg.heroStory, "");
    EXPECT_THROW(cfg.SetCfgByName("HeroTalk", "x"), engine::Exception);  // names are exact
    EXPECT_THROW(cfg.GetCfgByName("nothing"), engine::Exception);
}

TEST(GameConfigFiles, ACopyWritesIntoItsOwnTexts) {
    GameConfig a;
    a.SetCfgByName("ring", "from a");
    // The copy is taken after a text is set. If the registered entries pointed at the strings of
    // a, the write through b would land in a.ring.
    GameConfig b = a;
    b.SetCfgByName("ring", "from b");
    EXPECT_EQ(a.ring, "from a");
    EXPECT_EQ(b.ring, "from b");
}

// Another configuration class: registration order, not name order, decides.
class TwoFiles : public GameConfigBase {
public:
    TwoFiles() {
        // A member pointer is registered, not the address of a string, so the base class can reach
        // the string inside whichever object it is called on.
        CfgFile(CfgFileType::json, "zeta", &TwoFiles::zeta);
        CfgFile(CfgFileType::csv, "alpha", &TwoFiles::alpha);
    }
    std::string zeta, alpha;
};

TEST(GameConfigFiles, SubclassesDeclareTheirOwnFiles) {
    TwoFiles t;
    EXPECT_EQ(t.getCfgFileInfo(),
              (std::vector<CfgFileInfo>{{"zeta", CfgFileType::json}, {"alpha", CfgFileType::csv}}));
    t.SetCfgByName("alpha", "a");
    EXPECT_EQ(t.alpha, "a");
    EXPECT_EQ(t.zeta, "");
}

// A packaged content folder of its own, with one file per configuration name.
class GameConfigLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that overlap in time out of each other's folder; a
        // leftover folder with the same id is removed before use.
        root_ = fs::temp_directory_path() / ("rf-csv-cfg-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // The old path has to be read before it is replaced, because TearDown puts it back for the
        // tests that follow.
        oldDataPath_ = engine::Application::dataPath();
        engine::Application::SetDataPath(root_.string());
        // Several tests use the same Cfg paths. A text cached by one of them could hide the file
        // that MissingFileFailsWithoutCallback removes.
        engine::Resources::ClearCache();
        engine::Debug::SetLogListener(kKey,
                                      [this](const std::string& msg, const std::string&, engine::LogType t) {
                                          if (t == engine::LogType::Log && msg.starts_with("LoadByRes:"))
                                              loadLogs_.push_back(msg);
                                      });
    }
    void TearDown() override {
        // The listener captures this, and the fixture is destroyed after each test, so it must not
        // stay registered.
        engine::Debug::RemoveLogListener(kKey);
        engine::Application::SetDataPath(oldDataPath_);
        engine::Resources::ClearCache();
        // With an error_code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Writes every file under folder as prefix + name, with mixed extensions
    // and contents that must arrive byte for byte.
    std::map<std::string, std::string> WriteAll(const std::string& folder, const std::string& prefix) {
        std::map<std::string, std::string> texts;
        fs::create_directories(root_ / folder);
        for (auto& n : kNames) {
            // The load patterns carry no extension, so the loader has to find .json, .csv and .txt
            // files by their bare names.
            std::string ext = n == "poolObjs" ? ".json" : n == "ring" ? ".csv" : ".txt";
            // The text holds CRLF line ends, a comma inside quotes and non-ASCII letters, and its
            // own name, so both a converted text and a swapped file are noticed.
            std::string text = n == "poolObjs" ? "[{\"name\":\"atom\",\"count\":3}]\n"
                                               : "id,name\r\n1,\"" + n + ", 名字\"\r\n";
            // Binary mode stops newline conversion, and the temporary stream closes at the end of
            // the statement, so the file is complete before a load reads it.
            std::ofstream(root_ / folder / (prefix + n + ext), std::ios::binary) << text;
            texts[n] = text;
        }
        return texts;
    }

    static constexpr const char* kKey = "csv-test-loadbyres";
    fs::path root_;
    std::string oldDataPath_;
    std::vector<std::string> loadLogs_;
};

TEST_F(GameConfigLoad, LoadsEveryFileThenCallsBackBeforeReturning) {
    auto texts = WriteAll("Cfg", "");
    GameConfig cfg;
    GameConfigDB db(cfg);
    int calls = 0;
    bool returned = false;
    db.LoadByRes("Cfg/{0}", [&](GameConfigBase& loaded) {
        ++calls;
        // The flag is set only after LoadByRes returns, so a callback that ran later would fail
        // here.
        EXPECT_FALSE(returned);
        EXPECT_EQ(&loaded, &cfg);
        EXPECT_EQ(cfg.ringTolongSkill, texts["ringTolongSkill"]);  // the last file is in before the call
    });
    returned = true;
    EXPECT_EQ(calls, 1);
    for (auto& n : kNames) EXPECT_EQ(cfg.GetCfgByName(n), texts[n]) << n;

    std::vector<std::string> expectedLogs;
    for (auto& n : kNames) expectedLogs.push_back("LoadByRes:Cfg/" + n);
    EXPECT_EQ(loadLogs_, expectedLogs);
}

TEST_F(GameConfigLoad, FileNameGoesIntoThePattern) {
    auto texts = WriteAll("Tables/sub", "t_");
    GameConfig cfg;
    GameConfigDB(cfg).LoadByRes("Tables/sub/t_{0}", nullptr);
    EXPECT_EQ(cfg.hero, texts["hero"]);
    // This must hold before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(loadLogs_.size(), kNames.size());
    EXPECT_EQ(loadLogs_.front(), "LoadByRes:Tables/sub/t_BC");
}

TEST_F(GameConfigLoad, MissingFileFailsWithoutCallback) {
    WriteAll("Cfg", "");
    // model is the sixth name. Five files load and are logged before it, and the five after it,
    // poolObjs first, stay unread.
    fs::remove(root_ / "Cfg" / "model.txt");
    GameConfig cfg;
    bool called = false;
    try {
        GameConfigDB(cfg).LoadByRes("Cfg/{0}", [&](GameConfigBase&) { called = true; });
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        // The message must name the resource with the pattern already filled in, so that the
        // missing file can be identified.
        EXPECT_NE(std::string(e.what()).find("Cfg/model"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(called);
    // Loading stops at the missing file.
    EXPECT_EQ(loadLogs_,
              (std::vector<std::string>{"LoadByRes:Cfg/BC", "LoadByRes:Cfg/fuben", "LoadByRes:Cfg/hero",
                                        "LoadByRes:Cfg/heroStory", "LoadByRes:Cfg/heroTalk"}));
    EXPECT_EQ(cfg.poolObjs, "");
}

TEST(GameConfigCurr, OwnsTheLoadedConfiguration) {
    auto cfg = std::make_unique<GameConfig>();
    cfg->hero = "heroes";
    // The plain pointer is taken before the move, since cfg is null afterwards.
    GameConfig* raw = cfg.get();
    GameConfig::SetCurr(std::move(cfg));
    EXPECT_EQ(GameConfig::curr(), raw);
    EXPECT_EQ(GameConfig::curr()->hero, "heroes");
    GameConfig::SetCurr(nullptr);
    EXPECT_EQ(GameConfig::curr(), nullptr);
}

}  // namespace
