// The part catalogue and the shop's purchases, stage names and scrolling comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/ModelService.h"

namespace {

using rf::ItemID;
using svctest::Cfg;

class ModelServiceTest : public svctest::ServiceTest {
protected:
    // The base set-up runs first, so the catalogue is loaded into a prepared fixture.
    void SetUp() override {
        ServiceTest::SetUp();
        svc.LoadData(Cfg().model);
    }
    rf::ModelService svc;
};

// The most recently made service is the current one: Create moves Instance away from svc, although
// svc still exists.
TEST_F(ModelServiceTest, ConstructionMakesTheInstance) {
    EXPECT_EQ(rf::ModelService::Instance, &svc);
    rf::ModelService& made = rf::ModelService::Create();
    EXPECT_EQ(rf::ModelService::Instance, &made);
}

TEST_F(ModelServiceTest, ListIsInShopOrder) {
    auto list = svc.GetList();
    // Equal sizes show that sorting dropped no part. The loop then compares neighbours only, which
    // is enough for the whole order, and lets equal sort values pass.
    ASSERT_EQ(list.size(), svc.dataDict.size());
    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].sort, list[i].sort);
}

TEST_F(ModelServiceTest, PartsAreFoundByIdWithTheirItem) {
    struct Case {
        const char* id;
        ItemID item;
    } cases[] = {
        {"jiasu", ItemID::jiasu},       {"tj_jq", ItemID::tj_jq},         {"fenlie", ItemID::fenlie},
        {"tj_fenmo", ItemID::tj_fenmo}, {"tj_tulong", ItemID::tj_tulong}, {"jieshou", ItemID::jieshou},
    };
    for (auto& c : cases) {
        const rf::ModelDataVo& vo = svc.GetModelInfo(c.id);
        EXPECT_EQ(vo.id, c.id);
        EXPECT_EQ(vo.itemID, static_cast<int32_t>(c.item)) << c.id;
    }
    // An unknown id is an error, even when asking for a count. A known part the player doesn't own
    // counts as 0 instead.
    EXPECT_THROW(svc.GetModelInfo("no_part"), engine::Exception);
    EXPECT_THROW(svc.GetHasCount("no_part"), engine::Exception);
}

TEST_F(ModelServiceTest, CountsComeFromTheBag) {
    EXPECT_EQ(svc.GetHasCount("fenlie"), 0);
    // The item is added after the catalogue was loaded, so the count must be read from the bag at
    // the time of the call.
    Player().AddItem(ItemID::fenlie, 3);
    EXPECT_EQ(svc.GetHasCount("fenlie"), 3);
    EXPECT_EQ(svc.GetHasCount("jiasu"), 0);
}

TEST_F(ModelServiceTest, BuyingTakesTheCallersPriceAndSaves) {
    struct Case {
        int64_t gold;
        int32_t price;
        bool bought;
        int64_t goldAfter;
    } cases[] = {
        {4, 4, true, 0},   // exactly the price: no gold left
        {10, 3, true, 7},  //
        {2, 3, false, 2},  // short of gold: nothing changes
        {0, 1, false, 0},  //
        {5, 0, true, 5},   // a free part
    };
    for (auto& c : cases) {
        // Each case starts from an emptied bag, because the previous one saved its gold and parts.
        // Without the clear, the part bought in the first case would still be counted in the
        // second.
        Restart();
        Player().bag.clear();
        Player().AddItem(ItemID::Gold, c.gold);
        // Saving the starting gold matters for the refused purchases: after the restart below, 2
        // gold against a price of 3 must still read as 2.
        Player().Save();
        bool bought = svc.TryBuy("tj_fenmo", c.price);  // the catalogue's price is not asked
        EXPECT_EQ(bought, c.bought) << c.gold << " gold, price " << c.price;
        Restart();  // what counts is what was saved
        EXPECT_EQ(Player().GetItem(ItemID::Gold), c.goldAfter);
        // Gold that reaches zero leaves the bag altogether, as with 4 gold and a price of 4; no
        // entry with a count of 0 stays behind.
        EXPECT_EQ(Player().bag.contains(ItemID::Gold), c.goldAfter > 0);
        EXPECT_EQ(svc.GetHasCount("tj_fenmo"), c.bought ? 1 : 0);
    }
}

TEST_F(ModelServiceTest, BuyingAnUnknownPartFailsBeforeTakingGold) {
    // Nine gold would easily cover the price of 1, so only the unknown id can stop the purchase.
    Player().AddItem(ItemID::Gold, 9);
    EXPECT_THROW(svc.TryBuy("no_part", 1), engine::Exception);
    EXPECT_EQ(Player().GetItem(ItemID::Gold), 9);
}

// Nothing is loaded in advance, since the tests need different tables and one of them needs none.
class FuBenServiceTest : public svctest::ServiceTest {
protected:
    rf::FuBenService svc;
};

// A stage spans 750 points of difficulty: 749 still gives stage 0, 750 gives 1 and 2250 gives 3.
// Large values such as 100000 stop at the top stage, while a negative level throws.
TEST_F(FuBenServiceTest, QuestDifficultyPicksTheStage) {
    svc.LoadData(Cfg().fuben);
    const int maxLv = svc.GetMaxLv();
    ASSERT_GE(maxLv, 3);
    struct Case {
        int diffMl, stage;
    } cases[] = {{0, 0}, {749, 0}, {750, 1}, {1499, 1}, {1500, 2}, {2250, 3}, {100000, maxLv}};
    for (auto& c : cases) EXPECT_EQ(svc.GetFuBenByDiffMl(c.diffMl), svc.lvData.at(c.stage).name) << c.diffMl;
    EXPECT_EQ(svc.GetFuBenLvStr(maxLv + 5), svc.lvData.at(maxLv).name);
    EXPECT_THROW(svc.GetFuBenLvStr(-1), engine::Exception);
}

// Only levels above the top fall back to it, so 7 gives the name of stage 2. Level 1 lies below
// the top and has no row; it throws and is not rounded to a neighbour.
TEST_F(FuBenServiceTest, AGapBelowTheTopIsTheCallersError) {
    svc.LoadData("lv,name\n0,甲\n2,丙\n");
    EXPECT_EQ(svc.GetMaxLv(), 2);
    EXPECT_EQ(svc.GetFuBenLvStr(0), "甲");
    EXPECT_EQ(svc.GetFuBenLvStr(7), "丙");
    EXPECT_THROW(svc.GetFuBenLvStr(1), engine::Exception);
}

// No table is loaded here, so the top level must come out as 0 without an exception.
TEST_F(FuBenServiceTest, NoStagesMeansMaxLevelZero) {
    EXPECT_EQ(rf::FuBenService::Instance, &svc);
    EXPECT_EQ(svc.GetMaxLv(), 0);
}

class BCommitServiceTest : public svctest::ServiceTest {
protected:
    rf::BCommitService svc;
};

TEST_F(BCommitServiceTest, CommentsByLevelInFileOrder) {
    // The levels are mixed on purpose: each list keeps the order of its own rows. The quoted cell
    // shows that a comma inside quotes stays part of the comment. A level without rows gives an
    // empty list, not an error.
    svc.LoadData("lv,bc\n2,乙一\n1,甲一\n2,乙二\n1,甲二\n1,\"带,逗号\"\n");
    EXPECT_EQ(svc.GetListByLv(1), (std::vector<std::string>{"甲一", "甲二", "带,逗号"}));
    EXPECT_EQ(svc.GetListByLv(2), (std::vector<std::string>{"乙一", "乙二"}));
    EXPECT_TRUE(svc.GetListByLv(3).empty());
    // The list handed out is a copy.
    auto list = svc.GetListByLv(2);
    list.clear();
    EXPECT_EQ(svc.GetListByLv(2).size(), 2u);
}

TEST_F(BCommitServiceTest, RealCommentsForTheEditorAndTheFirstMerge) {
    svc.LoadData(Cfg().BC);
    EXPECT_EQ(rf::BCommitService::Instance, &svc);
    for (int lv : {1, 2}) {
        auto texts = svc.GetListByLv(lv);
        EXPECT_GE(texts.size(), 5u) << "level " << lv;
        for (auto& t : texts) EXPECT_FALSE(t.empty());
    }
    EXPECT_TRUE(svc.GetListByLv(0).empty());
}

}  // namespace
