// Every hero's board must be solvable with bought parts (the strongest of the
// player's known solutions in assets/Campaign, with its upgrade levels, or the
// reference layout for a hero without any, catches the hero's whole request)
// and, past the first two heroes, must not solve itself. The reference layouts
// come from search_layouts.py beside this file (run it on a Release build of
// ringforge); campaign_layouts.py measures the known solutions.
#include <gtest/gtest.h>

#ifndef RINGFORGE_BOARD_LAYOUTS
#define RINGFORGE_BOARD_LAYOUTS RINGFORGE_TEST_ASSETS "/../tests/game/scene/boards/layouts"
#endif

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "framework/data/PlayerData.h"
#include "game/campaign/Campaign.h"
#include "game/scene/FurnaceSimulation.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/scene/boards/FurnaceBoards.h"

namespace {

struct HeroAsk {
    std::string id;
    int ml = 0, fml = 0, lml = 0;
    int index = 0;
};

// The heroes of the hero table with their first requests.
std::vector<HeroAsk> Heroes() {
    auto text = engine::Resources::LoadText("Cfg/hero");
    std::vector<HeroAsk> out;
    if (!text) return out;
    std::istringstream in(text->text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> cols;
    {
        std::istringstream h(line);
        for (std::string c; std::getline(h, c, ',');) cols.push_back(c);
    }
    auto col = [&](const std::string& n) {
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i] == n) return i;
        return cols.size();
    };
    size_t cId = col("id"), cMl = col("RequestML"), cF = col("RequestFML"), cL = col("RequestLML");
    while (std::getline(in, line)) {
        if (line.empty() || line == "\r") continue;
        std::vector<std::string> f;
        std::istringstream r(line);
        for (std::string c; std::getline(r, c, ',');) f.push_back(c);
        if (f.size() < cols.size()) continue;
        out.push_back(
            {f[cId], std::stoi(f[cMl]), std::stoi(f[cF]), std::stoi(f[cL]), static_cast<int>(out.size())});
    }
    return out;
}

rf::FurnaceSimulationResult Simulate(const std::string& hero, std::vector<rf::RongLuObjDBVo> layout,
                                     std::array<int32_t, 3> upgrades = {0, 0, 0}) {
    rf::FurnaceSimulationOptions o;
    o.heroId = hero;
    o.layout = std::move(layout);
    o.upgrades = upgrades;
    o.seed = 7;
    rf::FurnaceSimulationResult r = rf::RunFurnaceSimulation(o);
    rf::PlayerData::ResetForTests();
    return r;
}

TEST(Boards, EveryHeroHasABoard) {
    auto heroes = Heroes();
    ASSERT_FALSE(heroes.empty());
    for (const HeroAsk& h : heroes) EXPECT_NE(rf::FindBoard(h.id), nullptr) << h.id;
}

class Board : public ::testing::TestWithParam<int> {
protected:
    HeroAsk Hero() {
        auto heroes = Heroes();
        if (GetParam() >= static_cast<int>(heroes.size())) return {};
        return heroes[GetParam()];
    }
};

TEST_P(Board, StrongestKnownSolutionCatchesTheRequest) {
    HeroAsk h = Hero();
    if (h.id.empty()) GTEST_SKIP() << "fewer heroes";
    std::vector<rf::RongLuObjDBVo> parts;
    std::array<int32_t, 3> upgrades{0, 0, 0};
    if (auto known = engine::Resources::LoadText("Campaign/" + h.id)) {
        auto layouts = rf::CampaignLayoutsFromJson(known->text);
        ASSERT_FALSE(layouts.empty()) << h.id;
        // The solutions come at rising budgets: the last is the strongest.
        parts = layouts.back().parts;
        upgrades = layouts.back().upgrades;
    } else {
        std::ifstream f(std::string(RINGFORGE_BOARD_LAYOUTS) + "/" + h.id + ".json");
        ASSERT_TRUE(f) << "no reference layout for " << h.id;
        std::stringstream ss;
        ss << f.rdbuf();
        parts = rf::LayoutFromJson(ss.str());
    }
    auto r = Simulate(h.id, parts, upgrades);
    EXPECT_GE(r.caughtNormal, h.ml) << r.ToJson();
    EXPECT_GE(r.caughtFengMo, h.fml) << r.ToJson();
    EXPECT_GE(r.caughtTuLong, h.lml) << r.ToJson();
}

TEST_P(Board, BareBoardFallsShortAfterTheFirstTwo) {
    HeroAsk h = Hero();
    if (h.id.empty() || h.index < 2) GTEST_SKIP() << "the first two boards may solve themselves";
    auto r = Simulate(h.id, {});
    int asked = h.ml + h.fml + h.lml;
    EXPECT_LT(r.caughtNormal + r.caughtFengMo + r.caughtTuLong, asked) << r.ToJson();
}

INSTANTIATE_TEST_SUITE_P(Heroes, Board, ::testing::Range(0, 10));

}  // namespace
