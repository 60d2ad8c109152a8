// The whole game through its headless driver, as a player goes through it:
// the first mission on a fresh save, a failed run, the cancels, a restart
// that keeps everything, a tampered save, and the account deletion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/PlayerDB.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using rftest::Slurp;

// The opening every fresh save goes through: consent, welcome and its tip,
// the roster's greeting.
const char* kToRoster = R"(frames 5
tap UICtrl_PP/btnOK
until-state Login 10
seconds 3
tap UI_Tipes/btnClose
frames 5
tap UI_Welcome/btnClick
until-state Hero
frames 5
tap UI_Tipes/btnClose
frames 5
)";

// From the roster to the first hero's editor, its tip closed.
const char* kToEditor = R"(tap UIItem_Hero[0]/btnClick
until-state MissionInfo
frames 5
tap UI_MissionInfo/btnStart
until-state Editor
frames 10
tap UI_Tipes/btnClose
frames 5
)";

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(engine::Application::persistentDataPath()) /
              ("game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs the game on the test's save with a script; returns the exit code.
    // `runner` goes before the program (another user's rights, say).
    int Play(const std::string& script, const std::string& name = "s", const std::string& runner = "") {
        rftest::GameScriptRun run{dir, dir / "data", dir / "shots"};
        run.env = "LANGUAGE=zh_CN " + runner;
        int rc = run.Play(script, name);
        stderrText = run.err;
        return rc;
    }
    json Dump(const std::string& name) { return json::parse(Slurp(dir / "shots" / (name + ".json"))); }
    // The saved player record, read from the store the game left behind.
    json StoredRecord() {
        EXPECT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
        std::string text = engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave"));
        engine::PlayerPrefs::Close();
        return text.empty() ? json() : json::parse(text);
    }
    // The text of the one label whose path ends in name, "" when none shows.
    static std::string LabelEndingIn(const json& dump, const std::string& name) {
        for (auto& [path, text] : dump["labels"].items())
            if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
                return text.get<std::string>();
        return "";
    }
    static int64_t Bag(const json& dump, const std::string& item) {
        return dump["bag"].contains(item) ? dump["bag"][item].get<int64_t>() : 0;
    }

    fs::path dir;
    std::string stderrText;
};

TEST_F(GameTest, AFirstMissionFromConsentToTheSale) {
    std::string script = Slurp(fs::path(RINGFORGE_TEST_SOURCE_DIR) / "scripts" / "mission.rf");
    ASSERT_FALSE(script.empty());
    ASSERT_EQ(Play(script), 0) << stderrText;
    json editor = Dump("editor");
    ASSERT_EQ(editor["furnace"]["id"], "xiaomu");
    EXPECT_FALSE(editor["furnace"]["parts"].empty()) << "the bought part is on the board";
    json settlement = Dump("settlement");
    EXPECT_EQ(settlement["state"], "Settlement");
    EXPECT_GE(settlement["furnace"]["HasML"]["Normal"].get<int>(), 25) << "the first hero's request is met";
    json after = Dump("after");
    EXPECT_EQ(after["state"], "Hero");
    EXPECT_GE(Bag(after, "Gold"), 2) << "the sale paid at least the review gold";
    EXPECT_EQ(Bag(after, "OldPlayer"), 1);
    // The hero's first chapter is unlocked and the ring is linked to the hero.
    std::string labels = after["labels"].dump();
    EXPECT_NE(labels.find("故事"), std::string::npos);
    for (const char* shot : {"00_consent", "01_welcome", "04_mission", "06_shop", "08_running", "09_settlement",
                             "10_sell", "11_heroes_after"})
        EXPECT_TRUE(fs::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(GameTest, AFailedRunGoesBackToTheRosterWithTheRingKeptAndNoChapter) {
    std::string script = std::string(kToRoster) + kToEditor + R"(tap UI_Editor/btnStart
until-state Running
until-state Settlement 40
seconds 1
expect-state Settlement
dump settlement
tap UI_Settlement/btnGG
until-state Hero
frames 5
dump after
quit
)";
    ASSERT_EQ(Play(script), 0) << stderrText;
    json s = Dump("settlement");
    EXPECT_LT(s["furnace"]["HasML"]["Normal"].get<int>(), 25) << "an empty board does not meet the request";
    json after = Dump("after");
    EXPECT_EQ(after["state"], "Hero");
    EXPECT_EQ(Bag(after, "Gold"), 2) << "no sale, no gold";
    json rec = StoredRecord();
    ASSERT_TRUE(rec.is_object());
    std::string db = rec["db"].dump();
    ASSERT_TRUE(rec["db"].contains("RingService")) << db.substr(0, 300);
    EXPECT_NE(rec["db"]["RingService"].get<std::string>().find("\"ML\""), std::string::npos)
        << "the failed run's ring is kept";
}

TEST_F(GameTest, CancelsFromTheMissionTheEditorAndTheRun) {
    std::string script = std::string(kToRoster) + R"(tap UIItem_Hero[0]/btnClick
until-state MissionInfo
frames 5
tap UI_MissionInfo/btnCannel
until-state Hero
)" + kToEditor + R"(tap UI_Editor/btnCannel
until-state Hero
)" + kToEditor + R"(tap UI_Editor/btnStart
until-state Running
seconds 3
tap UI_Runing/btnCannel
until-state Editor
frames 5
expect-state Editor
dump back
quit
)";
    ASSERT_EQ(Play(script), 0) << stderrText;
    json back = Dump("back");
    EXPECT_EQ(back["furnace"]["id"], "xiaomu") << "the same hero's editor";
    EXPECT_TRUE(back["screens"]["UI_Editor"].get<bool>());
    EXPECT_FALSE(back["screens"]["UI_Runing"].get<bool>());
}

TEST_F(GameTest, ARestartKeepsGoldRingsChaptersLayoutsAndOneShotFlags) {
    std::string first = Slurp(fs::path(RINGFORGE_TEST_SOURCE_DIR) / "scripts" / "mission.rf");
    ASSERT_EQ(Play(first, "first"), 0) << stderrText;
    json before = Dump("after");
    // The second start: consent and the greeting are not asked again.
    ASSERT_EQ(Play(R"(frames 2
until-state Login 10
seconds 3
tap UI_Welcome/btnClick
until-state Hero
frames 10
dump again
quit
)", "second"),
              0)
        << stderrText;
    json again = Dump("again");
    EXPECT_FALSE(again["screens"]["UI_Tipes"].get<bool>()) << "the greeting tip shows once in a lifetime";
    // Every login adds one OldPlayer marker; gold and parts stay (no first-run gold again).
    for (auto& [item, amount] : before["bag"].items())
        if (item != "OldPlayer") EXPECT_EQ(again["bag"][item], amount) << item;
    EXPECT_GE(Bag(again, "OldPlayer"), 1);
    for (auto& [key, value] : before["db"].items()) {
        if (key == "PlayTime" || key == "LastTime") continue;
        EXPECT_EQ(again["db"][key], value) << key;
    }
}

TEST_F(GameTest, InstallMovesAReceiverFromXiaomusFurnaceToAqingsForNoGold) {
    // A receiver bought and placed for xiaomu; back to the roster (the layout is saved).
    std::string script = std::string(kToRoster) + kToEditor + R"(tap UI_Editor/btnShop
frames 10
tap UIItem_Model[0]/btnClick
frames 10
drag RongLu_xiaomu/jieshou 0 -3
frames 5
dump xiaomu
tap UI_Editor/btnCannel
until-state Hero
frames 5
dump between
wheel UI_Heros/txtSwipeHint 1
seconds 1
tap UIItem_Hero[1]/btnClick
until-state MissionInfo
frames 5
tap UI_MissionInfo/btnStart
until-state Editor
frames 10
tap UI_Tipes/btnClose
frames 5
tap UI_Editor/btnShop
frames 10
tap UIItem_Model[0]/btnInstall
frames 10
dump aqing
screenshot aqing_installed
tap UI_Editor/btnShop
frames 10
tap UIItem_Model[0]/btnInstall
frames 10
dump again
quit
)";
    ASSERT_EQ(Play(script), 0) << stderrText;
    json xiaomu = Dump("xiaomu"), between = Dump("between"), aqing = Dump("aqing"), again = Dump("again");
    ASSERT_EQ(xiaomu["furnace"]["id"], "xiaomu");
    ASSERT_EQ(xiaomu["furnace"]["parts"].dump().find("jieshou") != std::string::npos, true)
        << xiaomu["furnace"].dump();
    ASSERT_TRUE(between["db"].contains("RongluDB_xiaomu"));
    EXPECT_NE(between["db"]["RongluDB_xiaomu"].dump().find("jieshou"), std::string::npos);
    const int64_t gold = Bag(between, "Gold");

    // aqing's board shows it, xiaomu's saved layout no longer has it, and no gold moved.
    EXPECT_EQ(aqing["furnace"]["id"], "aqing");
    EXPECT_NE(aqing["furnace"]["parts"].dump().find("jieshou"), std::string::npos) << aqing["furnace"].dump();
    EXPECT_FALSE(aqing["screens"]["UI_Shop"].get<bool>());
    EXPECT_EQ(aqing["db"]["RongluDB_xiaomu"].dump().find("jieshou"), std::string::npos)
        << aqing["db"]["RongluDB_xiaomu"].dump();
    EXPECT_EQ(Bag(aqing, "Gold"), gold);
    EXPECT_EQ(Bag(aqing, "jieshou"), 1);

    // The one receiver owned is on this board now: the second press only says so.
    EXPECT_TRUE(again["screens"]["UI_Tipes"].get<bool>());
    EXPECT_TRUE(again["screens"]["UI_Shop"].get<bool>());
    EXPECT_EQ(again["furnace"]["parts"].dump(), aqing["furnace"]["parts"].dump());
    EXPECT_EQ(Bag(again, "Gold"), gold);
    // What was saved on the way out: the receiver only in aqing's layout.
    json rec = StoredRecord();
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(rec["db"]["RongluDB_xiaomu"].get<std::string>().find("jieshou"), std::string::npos);
    EXPECT_NE(rec["db"]["RongluDB_aqing"].get<std::string>().find("jieshou"), std::string::npos);
}

TEST_F(GameTest, QuittingInTheEditorKeepsWhatThePlayerPlaced) {
    ASSERT_EQ(Play(std::string(kToRoster) + kToEditor + R"(tap UI_Editor/btnShop
frames 10
tap UIItem_Model[0]/btnClick
frames 10
drag RongLu_xiaomu/jieshou 0 -3
frames 5
quit
)",
                   "first"),
              0)
        << stderrText;
    ASSERT_EQ(Play(rftest::ReturningPlayerToEditor(0) + "dump editor\nquit\n", "again"),
              0)
        << stderrText;
    json f = Dump("editor")["furnace"];
    ASSERT_EQ(f["parts"].size(), 1u) << f.dump();
    EXPECT_EQ(f["parts"][0]["id"], "jieshou");
    EXPECT_NEAR(f["parts"][0]["pos"][1].get<double>(), -3.0, 0.05);
}

TEST_F(GameTest, TheWelcomeScreenShowsNoFurnaceAndTheHerosComesBackInTheEditor) {
    ASSERT_EQ(Play(std::string(kToRoster) + kToEditor + "until-shown RongLu_xiaomu 0.5\nquit\n", "editor"), 0)
        << stderrText;
    // Every furnace is put away before the welcome screen opens: waiting for
    // one to show there runs out.
    EXPECT_EQ(Play(R"(until-state Login 10
seconds 3
until-shown UI_Welcome 1
until-shown RongLu_xiaomu 0.5
)", "welcome"),
              1);
    EXPECT_NE(stderrText.find("RongLu_xiaomu"), std::string::npos) << stderrText;
}

TEST_F(GameTest, ATamperedSaveStopsAtLoadingWithTheDigestError) {
    ASSERT_EQ(Play(std::string(kToRoster) + "quit\n", "first"), 0) << stderrText;
    // Someone edits the gold in the store without the digest.
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    std::string key = rf::PlayerDB::DataKey("PlayerData", "GameSave");
    std::string text = engine::PlayerPrefs::GetString(key);
    json rec = json::parse(text);
    rec["bag"]["1"] = 9999;
    engine::PlayerPrefs::SetString(key, rec.dump());
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Play(R"(frames 2
until-state Login 10
seconds 3
expect-log PlayerDB.MD5校验失败
dump stuck
screenshot stuck
quit
)", "second"),
              0)
        << stderrText;
    json stuck = Dump("stuck");
    EXPECT_TRUE(stuck["screens"]["UI_Loading"].get<bool>());
    EXPECT_FALSE(stuck["screens"]["UI_Welcome"].get<bool>());
    EXPECT_NE(stuck["labels"].dump().find("PlayerDB.MD5校验失败"), std::string::npos) << "the error is shown";
    // The box names the file and offers every way on, the last good record too.
    EXPECT_NE(LabelEndingIn(stuck, "errorBox/txtError").find((dir / "data" / "prefs.sqlite").string()),
              std::string::npos);
    for (const char* b : {"btnRetry/Label", "btnPlayUnsaved/Label", "btnNewSave/Label", "btnRestore/Label"})
        EXPECT_FALSE(LabelEndingIn(stuck, b).empty()) << b;
}

TEST_F(GameTest, ATamperedSaveIsPutBackFromTheLastGoodRecordAndKept) {
    ASSERT_EQ(Play(std::string(kToRoster) + "quit\n", "first"), 0) << stderrText;
    const int64_t gold = StoredRecord()["bag"].value("1", int64_t{0});
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    std::string key = rf::PlayerDB::DataKey("PlayerData", "GameSave");
    json rec = json::parse(engine::PlayerPrefs::GetString(key));
    rec["bag"]["1"] = 9999;
    engine::PlayerPrefs::SetString(key, rec.dump());
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Play(R"(frames 2
until-shown UI_Loading/btnRestore 15
tap UI_Loading/btnRestore
until-shown UI_Welcome 10
tap UI_Welcome/btnClick
until-state Hero
frames 5
dump restored
quit
)", "second"),
              0)
        << stderrText;
    EXPECT_EQ(Bag(Dump("restored"), "Gold"), gold) << "the last good record, not the edited one";
    // The refused record is not lost.
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    std::string refused = engine::PlayerPrefs::GetString(rf::PlayerDB::RefusedKey("PlayerData", "GameSave"));
    engine::PlayerPrefs::Close();
    EXPECT_NE(refused.find("9999"), std::string::npos);
}

// A record with its right digest but a float where an integer belongs is
// refused the same way, with the last good record offered.
TEST_F(GameTest, AFloatInASavedIntegerRefusesTheRecordOnTheLoadingScreen) {
    ASSERT_EQ(Play(std::string(kToRoster) + "quit\n", "first"), 0) << stderrText;
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    rf::PlayerDB::Init("Editor");
    json rec = json::parse(engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave")));
    rec["db"]["RingService"] = R"({"r":{"id":"r","ML":1e34}})";
    rec["db"]["hero2Ring"] = R"({"xiaomu":"r"})";
    ASSERT_TRUE(rf::PlayerDB::Save("PlayerData", "GameSave", rec.dump()));
    const std::string stored = engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave"));
    engine::PlayerPrefs::Close();
    ASSERT_EQ(Play(R"(frames 2
until-shown UI_Loading/btnRestore 15
dump box
quit
)", "second"),
              0)
        << stderrText;
    std::string text = LabelEndingIn(Dump("box"), "errorBox/txtError");
    EXPECT_NE(text.find("记录无法读取"), std::string::npos) << text;
    EXPECT_NE(text.find("1e+34"), std::string::npos) << text;
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave")), stored)
        << "the refused record is left as it is";
    engine::PlayerPrefs::Close();
}

// Quitting at the sale (or the game ending there) loses nothing: the next
// start pays the reward fixed when the sale opened, once.
TEST_F(GameTest, QuitAtTheSaleAndTheNextStartPaysTheRewardOnce) {
    std::string mission = Slurp(fs::path(RINGFORGE_TEST_SOURCE_DIR) / "scripts" / "mission.rf");
    auto cut = mission.find("screenshot 10_sell");
    ASSERT_NE(cut, std::string::npos);
    ASSERT_EQ(Play(mission.substr(0, cut) + "dump sale\nquit\n", "first"), 0) << stderrText;
    json sale = Dump("sale");
    ASSERT_EQ(sale["state"], "Sell");
    const int64_t before = Bag(sale, "Gold");
    const std::string shown = LabelEndingIn(sale, "txtCountGold");
    ASSERT_EQ(shown.substr(0, 1), "+");
    const int64_t reward = std::stoll(shown.substr(1));
    ASSERT_GT(reward, 0);
    EXPECT_EQ(sale["db"]["saleOpen"]["gold"], reward);

    const char* restart = R"(frames 2
until-state Login 10
seconds 3
tap UI_Welcome/btnClick
until-state Hero
frames 5
dump again
quit
)";
    ASSERT_EQ(Play(restart, "second"), 0) << stderrText;
    EXPECT_EQ(Bag(Dump("again"), "Gold"), before + reward) << "paid at the next start";
    EXPECT_FALSE(Dump("again")["db"].contains("saleOpen"));
    // The previous session's log is kept beside the new one.
    EXPECT_NE(Slurp(dir / "data" / "ringforge.log.1").find("Sell"), std::string::npos);
    // The start saves once: the record, the services and the paid sale together.
    const std::string log = Slurp(dir / "data" / "ringforge.log");
    const std::string boot = log.substr(0, log.find("UI://UI_Welcome/Open"));
    int saves = 0;
    for (size_t at = boot.find("PlayerData saving"); at != std::string::npos; at = boot.find("PlayerData saving", at + 1))
        ++saves;
    EXPECT_EQ(saves, 1) << boot.substr(0, 2000);
    ASSERT_EQ(Play(restart, "third"), 0) << stderrText;
    EXPECT_EQ(Bag(Dump("again"), "Gold"), before + reward) << "and never twice";
}

// Files in the data folder and their bytes.
std::map<std::string, std::string> Folder(const fs::path& d) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(d)) out[e.path().filename().string()] = Slurp(e.path());
    return out;
}

// A data folder that cannot be written: the box says so, nothing is written,
// and the player can play on unsaved with the progress the file holds.
TEST_F(GameTest, AReadOnlyDataFolderShowsTheBoxAndIsNeverWritten) {
    ASSERT_EQ(Play(std::string(kToRoster) + "quit\n", "first"), 0) << stderrText;
    const int64_t gold = StoredRecord()["bag"].value("1", int64_t{0});
    const fs::path data = dir / "data";
    fs::remove(data / "ringforge.log");
    fs::remove(data / "ringforge.log.1");
    fs::permissions(data / "prefs.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directories(dir / "shots");
    fs::permissions(dir / "shots", fs::perms::all);
    fs::permissions(dir, fs::perms::all);
    const auto before = Folder(data);
    // Permissions do not hold the superuser back: the game runs as nobody then.
    const std::string runner = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    ASSERT_EQ(Play(R"(frames 2
until-shown UI_Loading/btnPlayUnsaved 15
dump box
screenshot readonly_box
tap UI_Loading/btnPlayUnsaved
until-shown UI_Welcome 10
frames 2
screenshot readonly_unsaved
dump unsaved
tap UI_Welcome/btnClick
until-state Hero
frames 5
quit
)", "second", runner),
              0)
        << stderrText;
    json box = Dump("box");
    std::string text = LabelEndingIn(box, "errorBox/txtError");
    EXPECT_NE(text.find((data / "prefs.sqlite").string()), std::string::npos) << text;
    EXPECT_NE(text.find("只读"), std::string::npos) << text;
    for (const char* b : {"btnRetry/Label", "btnPlayUnsaved/Label", "btnNewSave/Label"})
        EXPECT_FALSE(LabelEndingIn(box, b).empty()) << b;
    EXPECT_TRUE(LabelEndingIn(box, "btnRestore/Label").empty()) << "the record itself is fine";
    json unsaved = Dump("unsaved");
    EXPECT_EQ(Bag(unsaved, "Gold"), gold) << "the progress in the file plays on";
    EXPECT_FALSE(LabelEndingIn(unsaved, "UnsavedBanner/strip/txtUnsaved").empty()) << "said on screen";
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(Folder(data), before) << "the data folder is as it was";
}

// A store file of garbage: the box, then a new save with the old file moved
// aside, never deleted.
TEST_F(GameTest, AGarbageStoreIsMovedAsideForANewSave) {
    const fs::path data = dir / "data";
    std::string garbage;
    for (int i = 0; i < 200; ++i) garbage += "not a save " + std::to_string(i) + "\n";
    std::ofstream(data / "prefs.sqlite", std::ios::binary) << garbage;
    ASSERT_EQ(Play(R"(frames 5
tap UICtrl_PP/btnOK
until-shown UI_Loading/btnNewSave 15
dump box
tap UI_Loading/btnNewSave
until-shown UI_Welcome 10
seconds 1
dump fresh
quit
)"),
              0)
        << stderrText;
    EXPECT_NE(LabelEndingIn(Dump("box"), "errorBox/txtError").find("不是存档"), std::string::npos);
    json fresh = Dump("fresh");
    EXPECT_TRUE(fresh["screens"]["UI_Welcome"].get<bool>());
    int moved = 0;
    for (auto& [name, bytes] : Folder(data))
        if (name.rfind("prefs.sqlite.unusable-", 0) == 0) {
            ++moved;
            EXPECT_EQ(bytes, garbage) << name;
        }
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(StoredRecord().is_object()) << "the new save holds a record";
    ASSERT_TRUE(engine::PlayerPrefs::Open((data / "prefs.sqlite").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyAccepted"), 1) << "the consent is not asked again";
    engine::PlayerPrefs::Close();
}

TEST_F(GameTest, DeletingTheAccountFromTheHostStopsTheSaveOnQuit) {
    // Time spent on a mission screen is saved when the game quits...
    auto playTime = [this](bool deleteAccount) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::string script = std::string(kToRoster) + R"(tap UIItem_Hero[0]/btnClick
until-state MissionInfo
seconds 5
)";
        if (deleteAccount) script += "host EventBus OnAndroidMsg 8888888\nframes 5\n";
        script += "quit\n";
        EXPECT_EQ(Play(script), 0) << stderrText;
        json rec = StoredRecord();
        return rec.is_object() ? rec.value("playTimeLen", 0.0) : -1.0;
    };
    double kept = playTime(false);
    double deleted = playTime(true);
    EXPECT_GT(kept, deleted) << "...but not once the account is deleted";
}

}  // namespace
