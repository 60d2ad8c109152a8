// The campaign player's known solutions: their files and their prices.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/data/CsvHelper.h"
#include "game/campaign/Campaign.h"
#include "game/services/HeroDataCfgVo.h"
#include "game/services/ModelDataVo.h"

namespace {

// The first layout leaves out upgrades and expect, so it exercises the defaults; the second gives
// both.
const char* kTwo = R"({"layouts":[
 {"name":"cheap","parts":[{"id":"jieshou","pos":[0,-3,0],"perfab":"Prefabs/Model/jieshou","uuid":"a"}]},
 {"name":"long","upgrades":[1,0,5],"expect":[70,0,0],"parts":[
   {"id":"jieshou","pos":[0,-1,0],"perfab":"Prefabs/Model/jieshou","uuid":"b"},
   {"id":"tj_jq","pos":[0,-3.5,0],"perfab":"Prefabs/Model/tj_jq","uuid":"c"}]}]})";

TEST(CampaignLayouts, ReadWithTheirLevelsAndCostPartsPlusLevels) {
    auto ls = rf::CampaignLayoutsFromJson(kTwo);
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0].name, "cheap");
    EXPECT_EQ(ls[0].upgrades, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(ls[1].upgrades, (std::array<int32_t, 3>{1, 0, 5}));
    EXPECT_EQ(ls[1].expect[0], 70);
    const std::map<std::string, int32_t> prices{{"jieshou", 1}, {"tj_jq", 3}};
    EXPECT_EQ(rf::LayoutCost(ls[0], prices), 1);
    // The parts cost 1 + 3 and the levels 1 + 0 + 5, which makes 10 in all.
    EXPECT_EQ(rf::LayoutCost(ls[1], prices), 1 + 3 + 6);  // six levels at one gold each
    EXPECT_THROW(rf::LayoutCost(ls[1], {{"jieshou", 1}}), std::runtime_error)
        << "a part not in the catalogue";
}

// In order: text that is not JSON, a layout without a name, a level of 1001 and a negative level.
// The kind of exception is left open.
TEST(CampaignLayouts, BadFilesAreRefused) {
    for (const char* text : {"not json", R"({"layouts":[{"parts":[]}]})",
                             R"({"layouts":[{"name":"x","upgrades":[0,0,1001],"parts":[]}]})",
                             R"({"layouts":[{"name":"x","upgrades":[-1,0,0],"parts":[]}]})"})
        EXPECT_ANY_THROW(rf::CampaignLayoutsFromJson(text)) << text;
}

// Every playable hero has known solutions of rising cost that name only
// catalogue parts, and the first hero's cheapest fits a new smith's gold.
TEST(CampaignLayouts, EveryPlayableHeroHasSolutionsWithinTheCatalogue) {
    auto heroText = engine::Resources::LoadText("Cfg/hero");
    auto modelText = engine::Resources::LoadText("Cfg/model");
    // Stops the test here if either table is absent, since both are dereferenced below.
    ASSERT_TRUE(heroText && modelText);
    std::map<std::string, int32_t> prices;
    for (const auto& m : rf::CsvHelper::DeserializeArray<rf::ModelDataVo>(modelText->text))
        prices[m.id] = m.price;
    bool first = true;
    for (const auto& h : rf::CsvHelper::DeserializeArray<rf::HeroDataCfgVo>(heroText->text)) {
        // Skipped heroes leave the flag first untouched, so the gold check falls on the first
        // playable hero even if others precede it in the table.
        if (h.debuging) continue;
        auto text = engine::Resources::LoadText("Campaign/" + h.id);
        ASSERT_TRUE(text) << h.id;
        auto ls = rf::CampaignLayoutsFromJson(text->text);
        ASSERT_FALSE(ls.empty()) << h.id;
        // Starts at the largest value so that any real cost replaces it; the list is known not to
        // be empty by now.
        int64_t cheapest = INT64_MAX;
        for (const auto& l : ls) {
            EXPECT_FALSE(l.parts.empty()) << h.id << " " << l.name;
            // This is also the catalogue check: LayoutCost throws on a part without a price, which
            // fails the test. Taking the minimum over all layouts avoids relying on their order in
            // the file.
            cheapest = std::min(cheapest, rf::LayoutCost(l, prices));
        }
        if (first) EXPECT_LE(cheapest, 2) << "the first hero's cheapest solution against the first gold";
        first = false;
    }
}

}  // namespace
