// The run the player sees is the run that counts: a mission played through
// the driver, as a player plays it, against `ringforge --simulate` with the
// seed, layout and upgrades the game's dump reports, for every hero's
// reference layout at three run seeds; the time-up that stops everything at
// once; and the replay that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/ItemID.h"
#include "framework/data/PlayerDB.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using rftest::Slurp;

std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The heroes in the order of the hero table (the roster's order).
std::vector<std::string> HeroOrder() {
    std::ifstream in(fs::path(RINGFORGE_TEST_ASSETS) / "Cfg" / "hero.csv");
    std::vector<std::string> ids;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r") continue;
        ids.push_back(line.substr(0, line.find(',')));
    }
    return ids;
}

class GameRuns : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::path(RINGFORGE_TEST_BINARY_DIR) / "run-truth" / name;
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    int Play(const std::string& script, const std::string& name, int seed = 11) {
        rftest::GameScriptRun run{dir, dir / "data", dir / "shots"};
        run.seed = seed;
        int rc = run.Play(script, name);
        stderrText = run.err;
        return rc;
    }
    json Dump(const std::string& name) { return json::parse(Slurp(dir / "shots" / (name + ".json"))); }
    // `ringforge --simulate` of the run a dump's furnace shows: its hero,
    // layout, upgrade levels and seed.
    json SimulateAsDumped(const json& furnace, const std::string& name) {
        fs::path layoutFile = dir / (name + ".json");
        std::ofstream(layoutFile) << furnace["layout"].dump();
        std::string up = std::to_string(furnace["upgrades"][0].get<int>()) + "," +
                         std::to_string(furnace["upgrades"][1].get<int>()) + "," +
                         std::to_string(furnace["upgrades"][2].get<int>());
        std::string out = Output("'" + std::string(RINGFORGE_APP_PATH) + "' --simulate " +
                                 furnace["id"].get<std::string>() + " --layout '" + layoutFile.string() +
                                 "' --upgrades " + up + " --seed " +
                                 std::to_string(furnace["seed"].get<uint64_t>()) + " 2>/dev/null");
        return json::parse(out.substr(0, out.find('\n')));
    }

    // A returning player who can afford and reach this hero, with the
    // hero's reference layout as the furnace's saved layout.
    void PrepareSave(const std::string& hero, const json* layoutOverride = nullptr) {
        ASSERT_EQ(Play(R"(frames 5
tap UICtrl_PP/btnOK
until-state Login 10
seconds 3
quit
)",
                       "fresh"),
                  0)
            << stderrText;
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
        json rec = json::parse(rf::PlayerDB::Load("PlayerData", "GameSave"));
        json layout = json::parse(Slurp(fs::path(RINGFORGE_TEST_SOURCE_DIR) / "tests" / "game" / "scene" / "boards" /
                                        "layouts" / (hero + ".json")));
        rec["db"]["RongluDB_" + hero] = (layoutOverride ? *layoutOverride : layout).dump();
        // A best result that unlocks every hero, and the one-time tips seen.
        rec["db"]["BestML_unlocker"] = "100000";
        json once = json::object();
        if (rec["db"].contains("OnceService")) once = json::parse(rec["db"]["OnceService"].get<std::string>());
        for (const char* k : {"GameTipes", "jgd", "BCTipes_1"}) once[k] = 20;
        once["heroTipes_" + hero] = 20;
        rec["db"]["OnceService"] = once.dump();
        rec["bag"][std::to_string(static_cast<int>(rf::ItemID::Gold))] = 500;
        ASSERT_TRUE(rf::PlayerDB::Save("PlayerData", "GameSave", rec.dump()));
        engine::PlayerPrefs::Close();
    }

    fs::path dir;
    std::string stderrText;
};

class RunTruth : public GameRuns, public ::testing::WithParamInterface<std::string> {};

// One mission with the saved layout, from the start of the game to the
// settlement.
std::string OneRun(int card) {
    return rftest::ReturningPlayerToEditor(card) + R"(tap UI_Editor/btnStart
until-state Running
until-state Settlement 60
dump settle
quit
)";
}

TEST_P(RunTruth, TheGamesRunIsTheSimulationsRunToTheUnit) {
    const std::string hero = GetParam();
    std::vector<std::string> order = HeroOrder();
    auto at = std::find(order.begin(), order.end(), hero);
    ASSERT_NE(at, order.end());
    PrepareSave(hero);
    if (HasFatalFailure()) return;

    std::vector<uint64_t> seeds;
    for (int i = 0; i < 3; ++i) {
        // Each start seeds the game's random source differently, so each run
        // draws a seed of its own.
        ASSERT_EQ(Play(OneRun(static_cast<int>(at - order.begin())), "run" + std::to_string(i), 21 + i), 0)
            << stderrText;
        json f = Dump("settle")["furnace"];
        ASSERT_EQ(f["id"], hero);
        EXPECT_EQ(f["atoms"], 0);
        uint64_t seed = f["seed"].get<uint64_t>();
        seeds.push_back(seed);
        json sim = SimulateAsDumped(f, "layout" + std::to_string(i));
        EXPECT_EQ(sim["caught"]["Normal"], f["HasML"]["Normal"]) << "run " << i << " seed " << seed;
        EXPECT_EQ(sim["caught"]["FengMo"], f["HasML"]["FengMo"]) << "run " << i << " seed " << seed;
        EXPECT_EQ(sim["caught"]["TuLong"], f["HasML"]["TuLong"]) << "run " << i << " seed " << seed;
    }
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_NE(seeds[1], seeds[2]);
}

// Every hero a player can play (lvren is still in development: the roster
// shows him but does not let him ask).
INSTANTIATE_TEST_SUITE_P(EveryHero, RunTruth,
                         ::testing::Values("xiaomu", "aqing", "laohei", "sangsang", "tiechui", "yueying", "longgu",
                                           "baiye", "yunzhou"));

}  // namespace

// From the start of the game to xiaomu's editor with the saved layout.
const std::string kToXiaomusEditor = rftest::ReturningPlayerToEditor(0);

json WithoutClock(json db) {
    db.erase("PlayTime");
    db.erase("LastTime");
    return db;
}

TEST_F(GameRuns, TimeUpStopsEveryAtomAtOnceAndTheReplayChangesNothing) {
    PrepareSave("xiaomu");
    if (HasFatalFailure()) return;
    // The run starts a frame after the running state; 30.5 s in, the time is
    // up (after 30 s of the run) and the settlement is still 2 s away.
    ASSERT_EQ(Play(kToXiaomusEditor + R"(tap UI_Editor/btnStart
until-state Running
seconds 30.5
dump timeup
seconds 1
expect-state Running
dump later
until-state Settlement 10
seconds 1
dump settle
tap UI_Settlement/btnReplay
until-shown UI_Runing 5
seconds 2
dump replaying
until-shown UI_Settlement 40
seconds 1
dump replayed
quit
)",
                   "timeup"),
              0)
        << stderrText;
    json up = Dump("timeup"), later = Dump("later"), settle = Dump("settle");
    EXPECT_EQ(up["furnace"]["status"], "Stop");
    EXPECT_EQ(up["furnace"]["atoms"], 0);
    EXPECT_EQ(later["furnace"]["atoms"], 0);
    EXPECT_GT(up["furnace"]["HasML"]["Normal"].get<int>(), 0);
    EXPECT_EQ(later["furnace"]["HasML"], up["furnace"]["HasML"]);
    // The settlement's plain bar shows what was caught at time-up.
    std::string caught = std::to_string(up["furnace"]["HasML"]["Normal"].get<int>());
    bool shown = false;
    for (auto& [path, text] : settle["labels"].items())
        if (path.find("UI_Settlement") != std::string::npos) {
            const std::string t = text.get<std::string>();
            if (t.find("(" + caught + "/") != std::string::npos || t.find(">" + caught + "<") != std::string::npos)
                shown = true;
        }
    EXPECT_TRUE(shown) << settle["labels"].dump();

    // The replay is the same run again, atom for atom, and leaves the player's
    // things as they were.
    json replaying = Dump("replaying"), replayed = Dump("replayed");
    EXPECT_EQ(replaying["furnace"]["status"], "Running");
    EXPECT_TRUE(replaying["screens"]["UI_Runing"].get<bool>());
    EXPECT_EQ(replayed["state"], "Settlement");
    EXPECT_TRUE(replayed["screens"]["UI_Settlement"].get<bool>());
    EXPECT_EQ(replayed["furnace"]["HasML"], up["furnace"]["HasML"]);
    EXPECT_EQ(replayed["furnace"]["seed"], up["furnace"]["seed"]);
    EXPECT_EQ(replayed["bag"], settle["bag"]);
    EXPECT_EQ(WithoutClock(replayed["db"]), WithoutClock(settle["db"]));
}

TEST_F(GameRuns, AFinishingRoutineNeverEndsTheNextRun) {
    PrepareSave("xiaomu");
    if (HasFatalFailure()) return;
    // Cancel right after time-up, start again at once: 2.5 s into the new
    // run it is still running (the old run's routine would have ended it).
    ASSERT_EQ(Play(kToXiaomusEditor + R"(tap UI_Editor/btnStart
until-state Running
seconds 30.2
tap UI_Runing/btnCannel
until-state Editor 10
frames 5
tap UI_Editor/btnStart
until-state Running
seconds 2.5
expect-state Running
dump second
quit
)",
                   "stale"),
              0)
        << stderrText;
    EXPECT_EQ(Dump("second")["furnace"]["status"], "Running");
}

TEST_F(GameRuns, ASavedPartTheCatalogueLacksLeavesTheEditorUsable) {
    json layout = json::parse(Slurp(fs::path(RINGFORGE_TEST_SOURCE_DIR) / "tests" / "game" / "scene" / "boards" / "layouts" /
                                    "xiaomu.json"));
    ASSERT_FALSE(layout.empty());
    json broken = json::array({layout[0], layout[0]});
    broken[1]["id"] = "no_such_part";
    broken[1]["uuid"] = "00000000-0000-4000-8000-000000000000";
    PrepareSave("xiaomu", &broken);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Play(kToXiaomusEditor + R"(until-shown UI_Editor/btnStart 5
until-shown UI_Editor/btnShop 5
expect-log could not be rebuilt
dump editor
quit
)",
                   "broken"),
              0)
        << stderrText;
    json f = Dump("editor")["furnace"];
    EXPECT_EQ(f["status"], "Stop");
    // The record before the broken one stands.
    ASSERT_EQ(f["parts"].size(), 1u);
    EXPECT_EQ(f["parts"][0]["uuid"], layout[0]["uuid"]);
}

TEST_F(GameRuns, APauseHoldsTheWholeFurnaceAndChangesNothingInTheRun) {
    PrepareSave("laohei");
    if (HasFatalFailure()) return;
    ASSERT_EQ(Play(rftest::ReturningPlayerToEditor(2) + R"(tap UI_Editor/btnStart
until-state Running
seconds 8
tap UI_Runing/btnPause
frames 1
dump paused
seconds 4
dump stillPaused
tap UI_Runing/btnPause
until-state Settlement 60
dump settle
quit
)",
                   "pause"),
              0)
        << stderrText;
    json paused = Dump("paused"), still = Dump("stillPaused"), settle = Dump("settle");
    // While paused the veil says so, the button offers to go on, and the
    // furnace stands still: the same atoms, the same catches, the same clock.
    EXPECT_TRUE(paused["labels"].dump().find("已暂停") != std::string::npos);
    EXPECT_EQ(paused["labels"]["UIRoot/UI_Runing/btnPause/Label"], "继续");
    EXPECT_EQ(still["furnace"]["HasML"], paused["furnace"]["HasML"]);
    EXPECT_EQ(still["furnace"]["atoms"], paused["furnace"]["atoms"]);
    EXPECT_EQ(still["labels"]["UIRoot/UI_Runing/TopPanel/txtCDTimer"],
              paused["labels"]["UIRoot/UI_Runing/TopPanel/txtCDTimer"]);
    // The paused run is the same run as one never paused.
    json f = settle["furnace"];
    json sim = SimulateAsDumped(f, "layout");
    EXPECT_EQ(sim["caught"]["Normal"], f["HasML"]["Normal"]);
}
