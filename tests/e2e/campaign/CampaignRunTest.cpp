// The whole game played by `ringforge --campaign`: the progression the
// content tables give a careful player.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/data/CsvHelper.h"
#include "game/services/HeroDataCfgVo.h"

namespace {

// Starts the real program, reads its standard output as one JSON object per ring plus a closing
// summary, and recomputes the player's gold from ring to ring. RunApp supplies the exit code and
// text, and Lines turns the text into objects. The first test checks each ring against the running
// balance and the hero table, then the summary; the second checks that bad arguments play nothing.
struct AppRun {
    int code = -1;
    std::string out;
};

// Drops stderr so that only standard output is parsed. The code stays -1 when the program cannot
// be started or does not exit normally, which matches no expected exit code.
AppRun RunApp(const std::string& args) {
    AppRun r;
    std::string cmd = std::string(RINGFORGE_APP_PATH) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Skips lines that do not begin with a brace; one that does but is not valid JSON throws and fails
// the test.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> v;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') v.push_back(nlohmann::json::parse(line));
    return v;
}

TEST(Campaign, SeedOneReachesEveryPlayableHeroWithAGentleCurveAndHonestGold) {
    AppRun r = RunApp("--campaign --seed 1");
    ASSERT_EQ(r.code, 0) << r.out;
    auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 2u) << r.out;
    // A copy, not a reference, because the next line removes the element. The size check above
    // guarantees a summary and at least one ring.
    const nlohmann::json summary = lines.back();
    lines.pop_back();
    ASSERT_TRUE(summary.value("summary", false)) << summary.dump();

    // Every hero of the table but the ones still in development is served a ring.
    auto text = engine::Resources::LoadText("Cfg/hero");
    ASSERT_TRUE(text);
    std::set<std::string> playable, served;
    for (const auto& h : rf::CsvHelper::DeserializeArray<rf::HeroDataCfgVo>(text->text))
        if (!h.debuging) playable.insert(h.id);
    ASSERT_FALSE(playable.empty());

    EXPECT_GE(lines.size(), 25u);
    EXPECT_LE(lines.size(), 60u);
    EXPECT_EQ(summary["rings"], lines.size());
    // Carried through the loop as an independent ledger, so one wrong amount shows at the ring
    // where it happens.
    int64_t gold = 2;  // a new smith's gold
    int ringNo = 0;
    for (const auto& ring : lines) {
        EXPECT_EQ(ring["ring"], ++ringNo);
        EXPECT_LE(ring["unlocked"].size(), 2u) << ring.dump();
        for (const auto& u : ring["unlocked"])
            EXPECT_TRUE(playable.count(u.get<std::string>())) << ring.dump();
        // The purchase before the run is paid from the gold in hand and the
        // refunds of cleared parts; the sale pays only a passing ring.
        const int64_t spent = ring["spent"].get<int64_t>();
        const int64_t refunded = ring["refunded"].get<int64_t>();
        const int64_t paid = ring["paid"].get<int64_t>();
        EXPECT_GE(spent, 0);
        EXPECT_GE(refunded, 0);
        EXPECT_LE(spent, gold + refunded) << ring.dump();
        // Any result other than "Fail" counts as a pass. Only passes add to served, so the
        // comparison after the loop demands a passing ring for each playable hero.
        const bool passed = ring["result"] != "Fail";
        if (passed) {
            EXPECT_GE(paid, 2) << ring.dump();
            served.insert(ring["hero"].get<std::string>());
        } else {
            EXPECT_EQ(paid, 0) << ring.dump();
            EXPECT_TRUE(ring["unlocked"].empty()) << ring.dump();
        }
        // With 2 gold in hand, 1 refunded, 3 spent and 4 paid, the ring must report 2 + 1 - 3 + 4
        // = 4.
        gold = gold + refunded - spent + paid;
        EXPECT_EQ(ring["gold"], gold) << ring.dump();
        EXPECT_GE(gold, 0) << ring.dump();
        EXPECT_TRUE(playable.count(ring["hero"].get<std::string>())) << ring.dump();
    }
    EXPECT_EQ(served, playable);
    EXPECT_TRUE(summary["finished"].get<bool>());
    EXPECT_TRUE(summary["unreached"].empty()) << summary.dump();
    EXPECT_LE(summary["max_unlocks_per_ring"].get<int>(), 2);
}

// Covers a missing, a negative and a non-numeric seed, and an option that does not go with a
// campaign.
TEST(Campaign, UsageErrorsExitTwo) {
    for (const char* args :
         {"--campaign --seed", "--campaign --seed -3", "--campaign --seed x", "--campaign --frames 3"}) {
        AppRun r = RunApp(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(r.out.empty()) << args << ": no ring is played";
    }
}

}  // namespace
