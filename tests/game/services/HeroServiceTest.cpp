// Heroes: who may visit, what a visit asks for, lines, story chapters and
// their saved progress, ring links and the success-rate figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/core/Random.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace {

using rf::HeroDataCfgVo;
using rf::HeroDataVoWithRecord;
using rf::HeroService;
using svctest::Cfg;

// Names 14 columns, and each row below must fill them in this order. For duo that gives ml 30,
// diffs of 100, 10 and 5 and demands of 60, 4 and 2, the figures that the visit and success-rate
// tests calculate with.
const char* kHeader =
    "id,lv,icon,name,desc,desc2,ml,diffML,diffFML,diffLML,RequestML,RequestFML,RequestLML,debuging\n";

// A small cast: a hero with two chapters listed out of order and two lines,
// one asking for nothing and without lines, one whose chapters are sorted 3, 1, 2.
const std::string kHeroes = std::string(kHeader) +
                            "duo,2,T/Hero/duo,双章,d,d2,30,100,10,5,60,4,2,False\n"
                            "idle,1,T/Hero/idle,闲人,d,d2,10,100,0,0,0,0,0,False\n"
                            "tri,3,T/Hero/tri,三章,d,d2,50,500,0,0,200,0,0,True\n";
// Only duo has lines here, so the other two heroes must come back with an empty talk.
const std::string kTalks = "id,talk\nduo,第一句\nduo,第二句\n";
// Rows of different heroes are interleaved and unsorted, so loading has to group them by hero and
// order them by sort. The line break in duo's second chapter is a backslash followed by an n, two
// plain characters that come back unchanged when the chapter is opened.
const std::string kStories =
    "heroId,title,talk,sort\n"
    "duo,二,第二章\\n正文,2\n"
    "tri,丙,chapter-3,3\n"
    "duo,一,第一章,1\n"
    "tri,甲,chapter-1,1\n"
    "idle,只此一章,独章,1\n"
    "tri,乙,chapter-2,2\n";

// GoogleTest builds a new fixture for each test, and svc is constructed with it, before SetUp
// runs. No tables are loaded here: a test picks the real set or the small one, or runs without
// tables.
class HeroServiceTest : public svctest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // A fixed seed repeats the same draws on each run, so checks on random lines and factors
        // cannot pass one time and fail the next.
        engine::Random::InitState(11);
    }
    // The tables go in as heroes, lines, chapters. All three are text, so swapped arguments would
    // still compile.
    void LoadReal(HeroService& s) { s.LoadData(Cfg().hero, Cfg().heroTalk, Cfg().heroStory); }
    void LoadSmall(HeroService& s) { s.LoadData(kHeroes, kTalks, kStories); }

    HeroService svc;
};

// The service constructed last is the current one: first the fixture's svc, then the one Create
// makes, which takes its place.
TEST_F(HeroServiceTest, ConstructionMakesTheInstance) {
    EXPECT_EQ(HeroService::Instance, &svc);
    HeroService& made = HeroService::Create();
    EXPECT_EQ(HeroService::Instance, &made);
}

TEST_F(HeroServiceTest, RealHeroesComeInFileOrderWithTheirRows) {
    LoadReal(svc);
    auto all = svc.GetData();
    // The loop indexes both lists with the same i, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(all.size(), svc.dataList.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, svc.dataList[i].id);
        EXPECT_EQ(all[i].RequestML, svc.dataList[i].RequestML);
        EXPECT_EQ(all[i].unlockStoryIdx, -1);  // a fresh game has read nothing
        EXPECT_EQ(all[i].ringId, "");
        // The line is drawn at random, so the test can only ask that it is one of the hero's own.
        // A hero without lines in the real table would make at() throw.
        const auto& lines = svc.talks.at(all[i].id);
        EXPECT_NE(std::find(lines.begin(), lines.end(), all[i].talk), lines.end()) << all[i].id;
    }
    EXPECT_EQ(svc.GetHeroInfo("nobody"), std::nullopt);
}

// The limit is inclusive: a demand of 200 needs 170, and 169 is not enough. Demands below 99 are
// open even with a best of 0, although 85 percent of 98 would be about 83; the 98 and 99 rows mark
// that edge.
TEST_F(HeroServiceTest, UnlockRuleAsksForEightyFivePercentOfTheDemand) {
    struct Case {
        int request;
        int64_t best;
        bool unlocked;
    } cases[] = {
        {40, 0, true},       {80, 0, true},      {98, 0, true},     {99, 0, false},
        {100, 84, false},    {100, 85, true},    {200, 169, false}, {200, 170, true},
        {1200, 1019, false}, {1200, 1020, true}, {0, 0, true},      {5000, 100000, true},
    };
    for (auto& c : cases) {
        HeroDataCfgVo h;
        h.RequestML = c.request;
        EXPECT_EQ(HeroService::IsUnlocked(h, c.best), c.unlocked) << c.request << " with best " << c.best;
    }
}

TEST_F(HeroServiceTest, BestResultsOpenTheRealRosterStepByStep) {
    LoadReal(svc);
    // Reads the player's best anew on each call, so the same lambda gives the count before and
    // after a new result. A true from IsUnlocked adds 1.
    auto unlockedNow = [&] {
        int n = 0;
        for (auto& h : svc.dataList) n += HeroService::IsUnlocked(h, Player().GetTotleBestML());
        return n;
    };
    int fresh = unlockedNow();
    // The real table must hold both kinds of hero: at least one open to a new player and at least
    // one still locked.
    EXPECT_GE(fresh, 1);
    EXPECT_LT(fresh, static_cast<int>(svc.dataList.size()));
    // A best result given to any hero counts for the whole roster.
    const HeroDataCfgVo& firstLocked = *std::find_if(svc.dataList.begin(), svc.dataList.end(),
                                                     [](auto& h) { return !HeroService::IsUnlocked(h, 0); });
    // The cast drops the fraction and the added 1 lifts the result past the limit. A demand of
    // 1200 gives 1020 + 1 = 1021, where 1020 would already do.
    Player().Try2SetMaxML(svc.dataList.front().id, static_cast<int32_t>(firstLocked.RequestML * 0.85f) + 1);
    EXPECT_TRUE(HeroService::IsUnlocked(firstLocked, Player().GetTotleBestML()));
    EXPECT_GT(unlockedNow(), fresh);
    Player().Try2SetMaxML(svc.dataList.front().id, 1000000);
    EXPECT_EQ(unlockedNow(), static_cast<int>(svc.dataList.size()));
}

// The product loses its fraction: 99 x 1.1 is 108.9 and becomes 108. The row's own demand is the
// lower bound, so 7 x 1.3 = 9.1 still asks for 10. The last case would reach 2.6 billion, more
// than an int holds, and stops at 2147483647.
TEST_F(HeroServiceTest, RaisedDemandIsTheBestTimesTheFactorWhenThatIsMore) {
    struct Case {
        int request, best;
        float factor;
        int expected;
    } cases[] = {
        {60, 100, 1.1f, 110},
        {60, 100, 1.3f, 130},
        {60, 0, 1.2f, 60},
        {200, 100, 1.3f, 200},
        {60, 99, 1.1f, 108},
        {10, 7, 1.3f, 10},
        {100, 2000000000, 1.3f, 2147483647},
    };
    for (auto& c : cases)
        EXPECT_EQ(HeroService::RaiseRequestML(c.request, c.best, c.factor), c.expected)
            << c.request << " best " << c.best << " x" << c.factor;
}

// Unlocking looks at the best result over all heroes, but the raised demand looks only at the
// visiting hero's own. Only ML is raised; the other two demands come from the row.
TEST_F(HeroServiceTest, AVisitAsksTenToThirtyPercentAboveTheBestRing) {
    LoadSmall(svc);
    const HeroDataCfgVo& duo = svc.dataDict.at("duo");
    // No best yet: the row's demand.
    auto plain = svc.GetVisitRequest(duo);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->ML, 60);
    EXPECT_EQ(plain->FML, 4);
    EXPECT_EQ(plain->LML, 2);

    Player().Try2SetMaxML("duo", 100);
    std::set<int> seen;
    // With a best of 100 the factor can give 21 whole values, 110 to 130, all above the row's 60.
    // In 400 draws more than 10 different ones must turn up.
    for (int i = 0; i < 400; ++i) {
        auto req = svc.GetVisitRequest(duo);
        ASSERT_TRUE(req.has_value());
        EXPECT_GE(req->ML, 110);
        EXPECT_LE(req->ML, 130);
        EXPECT_EQ(req->FML, 4);  // seal and slayer demands stay
        EXPECT_EQ(req->LML, 2);
        EXPECT_TRUE(req->talk == "第一句" || req->talk == "第二句") << req->talk;
        seen.insert(req->ML);
    }
    EXPECT_GT(seen.size(), 10u);  // the factor is drawn, not fixed
    // Another hero's best does not raise this one.
    Player().Try2SetMaxML("tri", 5000);
    // If tri's 5000 counted for duo, the request would be at least 5500.
    EXPECT_LE(svc.GetVisitRequest(duo)->ML, 130);
}

TEST_F(HeroServiceTest, AHeroAskingForNothingHasNoRequest) {
    LoadSmall(svc);
    // All three of idle's demands are 0, and both calls then return no request at all, not one
    // filled with zeros. One demand above zero is enough to get a request, as tri shows with ML
    // 200 and nothing else.
    EXPECT_EQ(svc.GetHeroRequest(svc.dataDict.at("idle")), std::nullopt);
    EXPECT_EQ(svc.GetVisitRequest(svc.dataDict.at("idle")), std::nullopt);
    auto req = svc.GetHeroRequest(svc.dataDict.at("tri"));
    ASSERT_TRUE(req.has_value());
    EXPECT_EQ(req->ML, 200);
    EXPECT_EQ(req->talk, "");  // no lines
}

TEST_F(HeroServiceTest, LinesAreDrawnFromTheHerosOwn) {
    LoadSmall(svc);
    std::set<std::string> seen;
    // The set drops repeats, so it ends up equal to duo's two lines only if both were drawn and
    // nothing else was.
    for (int i = 0; i < 100; ++i) seen.insert(svc.GetRanTalk("duo"));
    EXPECT_EQ(seen, (std::set<std::string>{"第一句", "第二句"}));
    EXPECT_EQ(svc.GetRanTalk("idle"), "");
    EXPECT_EQ(svc.GetRanTalk("nobody"), "");
    EXPECT_EQ(svc.GetHeroInfo("idle")->talk, "");
}

// In the table tri's chapters stand as 3, 1, 2. The list from GetStoryData, the one inside
// GetHeroInfo and the order of unlocking must all follow sort instead.
TEST_F(HeroServiceTest, ChaptersAreKeptInSortOrder) {
    LoadSmall(svc);
    std::vector<std::string> titles;
    for (auto& c : svc.GetStoryData("tri")) titles.push_back(c.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_EQ(svc.story.at("tri").front().sort, 1);  // the kept list itself is sorted
    EXPECT_TRUE(svc.GetStoryData("nobody").empty());
    EXPECT_EQ(svc.GetHeroInfo("tri")->story, svc.GetStoryData("tri"));

    // Sales open them in that order too.
    EXPECT_EQ(svc.UnlockHeroStory("tri"), "chapter-1");
    EXPECT_EQ(svc.UnlockHeroStory("tri"), "chapter-2");
    EXPECT_EQ(svc.UnlockHeroStory("tri"), "chapter-3");
}

// The index starts at -1 and goes up by one per sale, also after the last chapter: duo has two, so
// the sales give 0, 1, 2, 3. The story counts as finished from index 1 on, and the text is a blank
// letter from index 2 on.
TEST_F(HeroServiceTest, EachSaleOpensTheNextChapterThenBlankLetters) {
    LoadSmall(svc);
    struct Step {
        std::string text;
        int idx;
        bool finished;
    } steps[] = {
        {"第一章", 0, false},
        {"第二章\\n正文", 1, true},
        {HeroService::kBlankLetter, 2, true},
        {HeroService::kBlankLetter, 3, true},
    };
    EXPECT_FALSE(svc.GetHeroInfo("duo")->IsFinishAllStory());
    for (auto& s : steps) {
        EXPECT_EQ(svc.UnlockHeroStory("duo"), s.text);
        auto rec = svc.GetHeroInfo("duo");
        EXPECT_EQ(rec->unlockStoryIdx, s.idx);
        // The whole object is compared, so an entry for a hero whose story was not touched would
        // fail too.
        EXPECT_EQ(rec->IsFinishAllStory(), s.finished) << "after index " << s.idx;
        // Saved at once, as hero id -> last unlocked index.
        EXPECT_EQ(StoredDb("heroStoryUnlock"), (nlohmann::json{{"duo", s.idx}}));
    }
    EXPECT_EQ(svc.GetHeroInfo("tri")->unlockStoryIdx, -1);
}

TEST_F(HeroServiceTest, StoryProgressAndRingLinksSurviveARestart) {
    LoadSmall(svc);
    svc.UnlockHeroStory("duo");
    svc.UnlockHeroStory("duo");
    svc.UnlockHeroStory("tri");
    // Only the id is filled in, as the link stores nothing else of the ring.
    rf::RingDataDBVo ring;
    ring.id = "ring-1";
    svc.Ring2Hero("duo", ring);
    ring.id = "ring-2";
    svc.Ring2Hero("duo", ring);  // a later ring replaces the link
    ring.id = "ring-3";
    svc.Ring2Hero("tri", ring);
    EXPECT_EQ(StoredDb("hero2Ring"), (nlohmann::json{{"duo", "ring-2"}, {"tri", "ring-3"}}));

    // The restart has to come before the new service loads, so that its progress and links can
    // only come from the saved record.
    Restart();
    HeroService reloaded;
    LoadSmall(reloaded);
    EXPECT_EQ(reloaded.GetHeroInfo("duo")->unlockStoryIdx, 1);
    EXPECT_EQ(reloaded.GetHeroInfo("tri")->unlockStoryIdx, 0);
    EXPECT_EQ(reloaded.GetHeroInfo("idle")->unlockStoryIdx, -1);
    EXPECT_EQ(reloaded.GetHeroInfo("duo")->ringId, "ring-2");
    EXPECT_EQ(reloaded.GetHeroInfo("tri")->ringId, "ring-3");
    EXPECT_EQ(reloaded.GetHeroInfo("idle")->ringId, "");
    // Duo had read both chapters before the restart, so the next sale continues at index 2 and
    // finds none left.
    EXPECT_EQ(reloaded.UnlockHeroStory("duo"), HeroService::kBlankLetter);
}

TEST_F(HeroServiceTest, UnlockingForAHeroWithoutChaptersFailsAndChangesNothing) {
    LoadSmall(svc);
    // The throw must come before the hero gets an entry. Otherwise the map would hold an index for
    // an unknown id, and the next save would store it.
    EXPECT_THROW(svc.UnlockHeroStory("nobody"), engine::Exception);
    EXPECT_TRUE(svc.heroStoryUnlockDB.empty());
    EXPECT_EQ(StoredDb("heroStoryUnlock"), nullptr);
}

TEST_F(HeroServiceTest, SuccessRateFigures) {
    LoadSmall(svc);
    // The pointed-at record is copied, and the static functions below work on that copy and the
    // ring alone. The rate is ml over the quest figure, 30 / 130, or about 0.231.
    HeroDataVoWithRecord duo = *svc.GetHeroInfo("duo");  // ml 30, quest 100 + 2 x (10 + 5) = 130
    rf::RingDataDBVo ring;
    ring.ML = 20;
    ring.FML = 5;
    ring.LML = 0;
    EXPECT_FLOAT_EQ(HeroService::GetShenglv(duo), 30.0f / 130.0f);
    // (20 + 30 + 2 x 5) / 130 - 30 / 130: seal light counts double.
    EXPECT_FLOAT_EQ(HeroService::GetShenglvUp(ring, duo), 60.0f / 130.0f - 30.0f / 130.0f);
    // The share figure is the same rise plus 70 x 0.0001 = 0.007, so about 0.231 + 0.007 = 0.238.
    EXPECT_FLOAT_EQ(HeroService::GetFenchengUp(ring, duo), 60.0f / 130.0f - 30.0f / 130.0f + 70 * 0.0001f);
}

// Loading a second time must clear the first set. If it appended, the hero list would be longer
// than 3 and the real hero would still be found.
TEST_F(HeroServiceTest, ReloadingReplacesTheTables) {
    LoadReal(svc);
    const std::string realHero = svc.dataList.front().id;
    LoadSmall(svc);
    EXPECT_EQ(svc.dataList.size(), 3u);
    EXPECT_EQ(svc.GetHeroInfo(realHero), std::nullopt);
    EXPECT_EQ(svc.talks.count(realHero), 0u);
    EXPECT_EQ(svc.talks.count("duo"), 1u);
    EXPECT_EQ(svc.talks.at("duo").size(), 2u);
}

}  // namespace

namespace {

// Gold lies in the bag under the key "1", and a bag without that key counts as 0. Text that is not
// JSON, or a record without a bag, makes this throw.
int64_t StoredGold(const std::string& text) {
    auto record = nlohmann::json::parse(text);
    return record["bag"].value("1", int64_t{0});
}

// Reads the stored text itself and not the player in memory, so a change that was never saved does
// not show up here.
std::string StoredRecordText() {
    return engine::PlayerPrefs::GetString(rf::PlayerDB::DataKey("PlayerData", "GameSave"));
}

// The sale is one step: opening it puts the chapter and the fixed reward in
// one save; the reward is paid once, by the button or at the next start.
TEST_F(HeroServiceTest, ASaleStoresChapterAndRewardTogetherAndPaysThemOnce) {
    LoadSmall(svc);
    const int64_t goldBefore = Player().GetItem(rf::ItemID::Gold);
    int saves = 0;
    // The handler counts each save from here on and holds a reference to the local saves, so it
    // has to be gone before the test returns.
    rf::PlayerData::onSavedEvt.push_back([&](rf::PlayerData&) { ++saves; });
    EXPECT_EQ(svc.OpenSale("duo", 17), "第一章");
    EXPECT_EQ(saves, 1) << "one save for the chapter and the reward";
    // On disk: the chapter is unlocked, the reward waits, the gold is not in yet.
    EXPECT_EQ(StoredDb("heroStoryUnlock")["duo"], 0);
    EXPECT_EQ(StoredDb("saleOpen")["gold"], 17);
    EXPECT_EQ(StoredDb("saleOpen")["heroId"], "duo");
    EXPECT_EQ(StoredGold(StoredRecordText()), goldBefore);

    struct Case {
        const char* how;
        bool restartFirst;
    } cases[] = {{"the button", false}, {"the next start", true}};
    // The cases depend on their order: the button pays the sale opened above, and its last steps
    // rebuild the same sale for the restart case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.restartFirst) {
            // The game ended at the sale: the next start loads what is on disk.
            Restart();
            HeroService again;
            LoadSmall(again);
            EXPECT_EQ(again.PaySale(), 17);
            EXPECT_EQ(again.PaySale(), 0) << "paid once";
            EXPECT_FALSE(again.openSale().has_value());
        } else {
            EXPECT_EQ(svc.PaySale(), 17);
            EXPECT_EQ(svc.PaySale(), 0) << "a second tap pays nothing";
        }
        EXPECT_EQ(Player().GetItem(rf::ItemID::Gold), goldBefore + 17);
        EXPECT_EQ(StoredGold(StoredRecordText()), goldBefore + 17);
        EXPECT_TRUE(StoredDb("saleOpen").is_null());
        // A further restart shows that the payment itself was saved. Had only memory changed, the
        // sale would be open again and pay another 17.
        Restart();
        HeroService later;
        LoadSmall(later);
        EXPECT_EQ(later.PaySale(), 0) << "never twice";
        EXPECT_EQ(Player().GetItem(rf::ItemID::Gold), goldBefore + 17);
        // The next case starts from the same open sale.
        if (!c.restartFirst) {
            // Puts the player back to the moment after the sale: the paid 17 is taken out again
            // and the open sale is written by hand as its JSON text. Saving before the restart is
            // what lets the next case find it on disk.
            Player().AddItem(rf::ItemID::Gold, -17);
            Player().db["saleOpen"] = R"({"heroId":"duo","gold":17})";
            ASSERT_TRUE(Player().Save());
            Restart();
            svc.LoadData(kHeroes, kTalks, kStories);
        }
    }
    // The handler list is static and outlives the test. A handler left in it would write to the
    // local counter after that is gone, at the next save of a later test.
    rf::PlayerData::onSavedEvt.clear();
}

// There is room for one open sale, so the second OpenSale first pays out the 5 and then stores the
// 8. After PaySale both have arrived, 13 in total.
TEST_F(HeroServiceTest, ASaleOpenedWhileAnotherIsOpenPaysTheEarlierOne) {
    LoadSmall(svc);
    const int64_t goldBefore = Player().GetItem(rf::ItemID::Gold);
    svc.OpenSale("duo", 5);
    svc.OpenSale("tri", 8);
    EXPECT_EQ(Player().GetItem(rf::ItemID::Gold), goldBefore + 5);
    EXPECT_EQ(StoredDb("saleOpen")["gold"], 8);
    EXPECT_EQ(svc.PaySale(), 8);
    EXPECT_EQ(Player().GetItem(rf::ItemID::Gold), goldBefore + 13);
}

// Integers in the save take only integer JSON numbers inside their range; any
// other refuses the record the way a broken one is refused.
TEST_F(HeroServiceTest, SavedIntegersOutOfRangeOrFractionalRefuseTheRecord) {
    // The limits are those of a 32-bit int: 2147483647 loads and one more does not. 1e10, 3e9 and
    // 1.0 are whole in value but written as floating-point numbers, which is enough to refuse
    // them. 4294967296 is 2 to the power of 32 and would become 0 if it were cut to 32 bits.
    struct Case {
        const char* key;
        const char* value;
        bool loads;
    } cases[] = {
        {"heroStoryUnlock", R"({"duo":1})", true},
        {"heroStoryUnlock", R"({"duo":-1})", true},
        {"heroStoryUnlock", R"({"duo":2147483647})", true},
        {"heroStoryUnlock", R"({"duo":1e10})", false},
        {"heroStoryUnlock", R"({"duo":2147483648})", false},
        {"heroStoryUnlock", R"({"duo":-2147483649})", false},
        {"heroStoryUnlock", R"({"duo":12.5})", false},
        {"heroStoryUnlock", R"({"duo":1.0})", false},
        {"heroStoryUnlock", R"({"duo":"1"})", false},
        {"heroStoryUnlock", R"({"duo":true})", false},
        {"heroStoryUnlock", R"({"duo":18446744073709551615})", false},
        {"RingService", R"({"r":{"id":"r","ML":12}})", true},
        {"RingService", R"({"r":{"id":"r","ML":1e34}})", false},
        {"RingService", R"({"r":{"id":"r","FML":-1e300}})", false},
        {"RingService", R"({"r":{"id":"r","lv":4294967296}})", false},
        {"RingService", R"({"r":{"id":7}})", false},
        {"RingService", R"({"r":[1,2]})", false},
        {"saleOpen", R"({"heroId":"duo","gold":3})", true},
        {"saleOpen", R"({"heroId":"duo","gold":3e9})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Clearing the map first leaves only this case's value, so an entry from the case before
        // cannot cause the refusal.
        Player().db.clear();
        Player().db[c.key] = c.value;
        // Loading rings keeps the ones a hero holds, so duo is linked to ring r in all cases.
        Player().db["hero2Ring"] = R"({"duo":"r"})";
        // One call reads all three keys, so the table need not say which service reads which.
        // openSale is asked for here so that the saleOpen rows are read as well.
        auto loadAll = [&] {
            HeroService heroes;
            LoadSmall(heroes);
            heroes.openSale();
            rf::RingService rings;
            rings.LoadData(Cfg().ring, Cfg().ringIcon, Cfg().ringFengmoSkill, Cfg().ringTolongSkill);
        };
        if (c.loads)
            EXPECT_NO_THROW(loadAll());
        else
            EXPECT_THROW(loadAll(), rf::BadSaveError);
    }
}

}  // namespace
