// The packaged content: every table loads into its service, and the content
// has what the game leans on (a difficulty curve, enough looks and abilities,
// the six parts and their pools, stories for every hero, language keys).
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/EnumNames.h"
#include "framework/data/CsvHelper.h"
#include "framework/data/ItemID.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/ModelService.h"
#include "game/services/RingService.h"
#include "support/ContentTexts.h"

namespace {

using svctest::Cfg;

class ContentTablesTest : public svctest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // In the login's order.
        heroes.LoadData(Cfg().hero, Cfg().heroTalk, Cfg().heroStory);
        rings.LoadData(Cfg().ring, Cfg().ringIcon, Cfg().ringFengmoSkill, Cfg().ringTolongSkill);
        stages.LoadData(Cfg().fuben);
        models.LoadData(Cfg().model);
        comments.LoadData(Cfg().BC);
    }
    rf::HeroService heroes;
    rf::RingService rings;
    rf::FuBenService stages;
    rf::ModelService models;
    rf::BCommitService comments;
};

TEST_F(ContentTablesTest, HeroesClimbFromBeginnersToAFewThousand) {
    const auto& list = heroes.dataList;
    ASSERT_GE(list.size(), 8u);
    int seal = 0, slayer = 0, inPreparation = 0, openOnAFreshGame = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& h = list[i];
        EXPECT_FALSE(h.name.empty()) << h.id;
        EXPECT_FALSE(h.icon.empty()) << h.id;
        EXPECT_GT(h.RequestML, 0) << h.id;
        EXPECT_GT(h.ml, 0) << h.id;
        EXPECT_GT(h.diffML, h.ml) << h.id << ": a quest the hero wins alone needs no ring";
        if (i > 0) {
            EXPECT_GT(h.RequestML, list[i - 1].RequestML) << h.id << ": the roster climbs";
            EXPECT_GT(h.lv, list[i - 1].lv) << h.id;
        }
        seal += h.RequestFML > 0;
        slayer += h.RequestLML > 0;
        inPreparation += h.debuging;
        openOnAFreshGame += rf::HeroService::IsUnlocked(h, 0) && !h.debuging;
        EXPECT_NO_THROW(stages.GetFuBenByDiffMl(h.diffML)) << h.id;
    }
    EXPECT_LT(list.front().RequestML, 99);
    EXPECT_GE(list.back().RequestML, 2000);
    EXPECT_LE(list.back().RequestML, 9999);
    EXPECT_GE(seal, 2);
    EXPECT_GE(slayer, 2);
    EXPECT_GE(inPreparation, 1);
    EXPECT_GE(openOnAFreshGame, 1);
    // The step to the next hero is one a player can make: 85% of it is within
    // reach of a ring asked for by the heroes already open.
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(0.85f * list[i].RequestML, 1.3f * 1.3f * 1.3f * list[i - 1].RequestML) << list[i].id;
}

TEST_F(ContentTablesTest, EveryHeroHasLinesAndAStoryToReadInEachLanguage) {
    for (rf::Lang lang : {rf::Lang::Chinese, rf::Lang::English}) {
        SCOPED_TRACE(engine::EnumName(lang));
        // The texts as the boot puts them in place, in that language.
        rf::GameConfig cfg = Cfg();
        rftest::PutContentTexts(cfg, lang);
        rf::HeroService heroes;
        heroes.LoadData(cfg.hero, cfg.heroTalk, cfg.heroStory);
        for (const auto& h : heroes.dataList) {
            EXPECT_EQ(h.name.find("KEY_"), std::string::npos) << h.id;
            ASSERT_TRUE(heroes.talks.contains(h.id)) << h.id;
            EXPECT_GE(heroes.talks.at(h.id).size(), 3u) << h.id;
            for (auto& t : heroes.talks.at(h.id)) EXPECT_FALSE(t.empty()) << h.id;

            auto story = heroes.GetStoryData(h.id);
            ASSERT_GE(story.size(), 3u) << h.id;
            for (size_t i = 0; i < story.size(); ++i) {
                // The story screen opens chapter sort n once n - 1 sales are made.
                EXPECT_EQ(story[i].sort, static_cast<int>(i) + 1) << h.id;
                EXPECT_FALSE(story[i].title.empty()) << h.id;
                EXPECT_GE(story[i].talk.size(), 60u) << h.id << " chapter " << i + 1 << " is hardly a story";
                EXPECT_NE(story[i].talk.find("\\n"), std::string::npos) << h.id << " chapter " << i + 1;
            }
        }
        // Lines and chapters all belong to heroes of the table.
        for (auto& [id, lines] : heroes.talks) EXPECT_TRUE(heroes.dataDict.contains(id)) << id;
        for (auto& [id, chapters] : heroes.story) EXPECT_TRUE(heroes.dataDict.contains(id)) << id;
    }
}

TEST_F(ContentTablesTest, RingLevelsLooksAndAbilities) {
    ASSERT_GE(rings.ringLvCfg.size(), 12u);
    std::set<std::string> codes;
    for (size_t i = 0; i < rings.ringLvCfg.size(); ++i) {
        const auto& row = rings.ringLvCfg[i];
        EXPECT_EQ(row.lv, static_cast<int>(i) + 1);
        EXPECT_FALSE(row.desc.empty()) << row.lv;
        EXPECT_TRUE(codes.insert(row.code).second) << "code " << row.code << " twice";
        EXPECT_NE(row.code, "Max");
    }
    for (int group : {rf::RingResCfgVo::kPlain, rf::RingResCfgVo::kSeal, rf::RingResCfgVo::kSlayer}) {
        ASSERT_TRUE(rings.ringResCfg.contains(group));
        EXPECT_GE(rings.ringResCfg.at(group).size(), 3u) << "group " << group;
        for (auto& look : rings.ringResCfg.at(group)) {
            EXPECT_TRUE(look.res.starts_with("T/Ring/")) << look.id;
            EXPECT_FALSE(look.name.empty()) << look.id;
        }
    }
    EXPECT_EQ(rings.ringResCfg.size(), 3u) << "a look in no group";
    EXPECT_GE(rings.ringFengMoSkillCfgVos.size(), 8u);
    EXPECT_GE(rings.ringTuLongSkillCfgVos.size(), 8u);
    std::set<std::string> texts;
    for (auto& a : rings.ringFengMoSkillCfgVos) EXPECT_TRUE(texts.insert(a.desc).second) << a.id;
    for (auto& a : rings.ringTuLongSkillCfgVos) EXPECT_TRUE(texts.insert(a.desc).second) << a.id;
}

TEST_F(ContentTablesTest, TheSixPartsWithTheirItemsIconsAndTemplates) {
    const std::set<int32_t> expectedItems = {100, 101, 102, 103, 104, 105};
    std::set<int32_t> items;
    std::set<int32_t> sorts;
    for (auto& vo : models.GetList()) {
        items.insert(vo.itemID);
        EXPECT_TRUE(sorts.insert(vo.sort).second) << vo.id << ": two parts share a shop place";
        const std::string item = engine::EnumName(static_cast<rf::ItemID>(vo.itemID));
        EXPECT_EQ(vo.id, item);
        EXPECT_EQ(vo.iconResPath, "T/Item/" + item);
        EXPECT_EQ(vo.perfab, "Prefabs/Model/" + item);
        EXPECT_FALSE(vo.name.empty()) << vo.id;
        EXPECT_FALSE(vo.desc.empty()) << vo.id;
        EXPECT_GT(vo.price, 0) << vo.id;
    }
    EXPECT_EQ(items, expectedItems);
    // The receiver is what every furnace needs first, and a new smith can pay for it.
    EXPECT_EQ(models.GetList().front().id, "jieshou");
    EXPECT_LE(models.GetModelInfo("jieshou").price, 2);
}

TEST_F(ContentTablesTest, PoolsForAtomsLauncherPartsAndEffects) {
    auto pools = nlohmann::json::parse(Cfg().poolObjs);
    ASSERT_TRUE(pools.is_array());
    std::map<std::string, nlohmann::json> byName;
    for (auto& p : pools) {
        ASSERT_TRUE(p.contains("name") && p.contains("size") && p.contains("path")) << p.dump();
        EXPECT_GT(p["size"].get<int>(), 0) << p.dump();
        EXPECT_TRUE(byName.emplace(p["name"].get<std::string>(), p).second) << "pool twice: " << p.dump();
    }
    ASSERT_TRUE(byName.contains("Atom"));
    EXPECT_EQ(byName["Atom"]["path"], "Prefabs/Atom");
    EXPECT_GE(byName["Atom"]["size"].get<int>(), 200);
    ASSERT_TRUE(byName.contains("FaShe"));
    EXPECT_EQ(byName["FaShe"]["path"], "Prefabs/FaShe");
    // The furnace makes a part from the pool named like the part, built from its template.
    for (auto& vo : models.GetList()) {
        ASSERT_TRUE(byName.contains(vo.id)) << vo.id;
        EXPECT_EQ(byName[vo.id]["path"], vo.perfab);
    }
    int effects = 0;
    for (auto& [name, p] : byName) {
        if (!name.starts_with("Fx_")) continue;
        ++effects;
        EXPECT_EQ(p["path"], "Prefabs/Fx/" + name);
    }
    EXPECT_GE(effects, 3);
    EXPECT_EQ(byName.size(), 2 + models.dataDict.size() + static_cast<size_t>(effects))
        << "a pool of no kind";
}

TEST_F(ContentTablesTest, StagesAndComments) {
    EXPECT_GE(stages.lvData.size(), 4u);
    // No gaps: every difficulty up to the top has a stage.
    for (int lv = 0; lv <= stages.GetMaxLv(); ++lv) {
        ASSERT_TRUE(stages.lvData.contains(lv)) << lv;
        EXPECT_FALSE(stages.lvData.at(lv).name.empty());
    }
    EXPECT_GE(comments.GetListByLv(1).size(), 5u);
    EXPECT_GE(comments.GetListByLv(2).size(), 5u);
}

// Every cell of every csv text, raw, with the file it stands in.
std::vector<std::pair<std::string, std::string>> AllCells() {
    std::vector<std::pair<std::string, std::string>> cells;
    for (auto& info : Cfg().getCfgFileInfo()) {
        if (info.type != rf::CfgFileType::csv) continue;
        const std::string& text = Cfg().GetCfgByName(info.name);
        for (auto& line : rf::CsvHelper::SplitLines(text))
            for (auto& cell : rf::CsvHelper::SplitCsvLine(line.text)) cells.emplace_back(info.name, cell);
    }
    return cells;
}

TEST_F(ContentTablesTest, LanguageKeysStandAsWholeCells) {
    std::set<std::string> keyFiles;
    for (auto& [file, cell] : AllCells()) {
        size_t at = cell.find("KEY_");
        if (at == std::string::npos) continue;
        // The language step puts quotes around what it writes into a csv
        // text; a key inside a longer cell would break that cell apart.
        EXPECT_EQ(at, 0u) << file << ": " << cell;
        for (char c : cell)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << file << ": " << cell;
        keyFiles.insert(file);
    }
    EXPECT_GE(keyFiles.size(), 2u);
    EXPECT_TRUE(keyFiles.contains("hero"));
    EXPECT_TRUE(keyFiles.contains("fuben"));
}

TEST_F(ContentTablesTest, NoCellHoldsAnAsciiQuote) {
    // A quote would change where the cells split; the texts use the wide quotes.
    for (auto& [file, cell] : AllCells())
        EXPECT_EQ(cell.find('"'), std::string::npos) << file << ": " << cell;
}

}  // namespace
