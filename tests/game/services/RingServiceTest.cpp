// Rings: levels, names and codes, looks by kind of light, descriptions with
// attribute points and abilities, colours, and the rings kept in the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "ServicesFixture.h"
#include "engine/core/Random.h"
#include "game/services/RingService.h"

namespace {

using rf::RingDataDBVo;
using rf::RingResCfgVo;
using rf::RingService;
using svctest::Cfg;

class RingServiceTest : public svctest::ServiceTest {
protected:
    // Unlike the hero tests, each test here starts with the real tables already in svc. The fixed
    // seed repeats the draws of looks, points and abilities.
    void SetUp() override {
        ServiceTest::SetUp();
        engine::Random::InitState(7);
        Load(svc);
    }
    // Static and with the service as a parameter, so that tests can also load a second service, as
    // they do after a restart.
    static void Load(RingService& s) {
        s.LoadData(Cfg().ring, Cfg().ringIcon, Cfg().ringFengmoSkill, Cfg().ringTolongSkill);
    }
    // How many of the abilities' texts stand in text; each must stand at most once.
    template <class Row>
    static int CountAbilities(const std::string& text, const std::vector<Row>& rows) {
        // A text found inside another ability's text would count as well, so the result is exact
        // only while no ability text contains another one.
        int n = 0;
        for (auto& r : rows) {
            size_t at = text.find(r.desc);
            if (at == std::string::npos) continue;
            EXPECT_EQ(text.find(r.desc, at + 1), std::string::npos) << "drawn twice: " << r.desc;
            ++n;
        }
        return n;
    }

    // text without every ability text of rows.
    template <class Row>
    static std::string Leftover(std::string text, const std::vector<Row>& rows) {
        // Removes one occurrence per ability. A text drawn twice would leave its second copy
        // behind, and the caller's comparison with an empty string would fail.
        for (auto& r : rows)
            if (size_t at = text.find(r.desc); at != std::string::npos) text.erase(at, r.desc.size());
        return text;
    }

    RingService svc;
};

TEST_F(RingServiceTest, ConstructionMakesTheInstance) {
    EXPECT_EQ(RingService::Instance, &svc);
    {
        // The inner service takes over as the instance and clears the pointer when it is
        // destroyed. The pointer does not go back to svc, although svc is still alive.
        RingService other;
        EXPECT_EQ(RingService::Instance, &other);
    }
    EXPECT_EQ(RingService::Instance, nullptr);
    RingService& made = RingService::Create();
    EXPECT_EQ(RingService::Instance, &made);
    RingService& again = RingService::Create();
    EXPECT_EQ(RingService::Instance, &again);
}

// The three amounts are added, divided by 100 without the remainder, and 1 is added: 250 + 30 + 20
// = 300 gives level 4, and 33 + 33 + 33 = 99 stays at 1. Division rounds towards zero, so -50
// still gives 1 while -150 gives 0.
TEST_F(RingServiceTest, OneLevelPerHundredLight) {
    struct Case {
        int ml, fml, lml, lv;
    } cases[] = {
        {0, 0, 0, 1},    {99, 0, 0, 1},   {100, 0, 0, 2},   {250, 30, 20, 4}, {0, 199, 0, 2},  {0, 0, 200, 3},
        {33, 33, 33, 1}, {34, 33, 33, 2}, {1599, 0, 0, 16}, {-50, 0, 0, 1},   {-150, 0, 0, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(RingService::GetLvType(c.ml, c.fml, c.lml), c.lv) << c.ml << "/" << c.fml << "/" << c.lml;
}

TEST_F(RingServiceTest, LevelNamesAndCodesComeFromTheTableAndMaxBeyondIt) {
    const auto& first = svc.ringLvCfg.front();
    const auto& last = svc.ringLvCfg.back();
    EXPECT_EQ(svc.GetLvName(first.lv), first.desc);
    EXPECT_EQ(svc.GetLvCode(first.lv), first.code);
    EXPECT_EQ(svc.GetLvName(last.lv), last.desc);
    EXPECT_EQ(svc.GetLvCode(last.lv + 1), "Max");
    EXPECT_EQ(svc.GetLvName(last.lv + 1), "Max");
    // Levels below the table are answered like those above it, so level 0 reads "Max" too.
    EXPECT_EQ(svc.GetLvCode(0), "Max");
    // The three-amount form goes through the level.
    EXPECT_EQ(svc.GetLvCode(250, 120, 30), svc.GetLvCode(5));
    EXPECT_EQ(svc.GetLvCode(100000, 0, 0), "Max");
}

// The size of the plain light does not matter once there is another kind: 1 seal light outweighs
// 500 plain. With 1 of each, slayer wins over seal, and amounts of zero or less do not count, so
// -5 seal light leaves the ring plain.
TEST_F(RingServiceTest, LookGroupFollowsTheStrongestKindOfLight) {
    struct Case {
        int ml, fml, lml, group;
    } cases[] = {
        {50, 0, 0, RingResCfgVo::kPlain}, {0, 0, 0, RingResCfgVo::kPlain},  {500, 1, 0, RingResCfgVo::kSeal},
        {0, 1, 1, RingResCfgVo::kSlayer}, {0, 0, 1, RingResCfgVo::kSlayer}, {0, 80, -1, RingResCfgVo::kSeal},
        {0, -5, 0, RingResCfgVo::kPlain},
    };
    for (auto& c : cases) {
        std::set<std::string> seen;
        // One draw shows little, so 300 are made and the different ids collected. The fixed seed
        // keeps the comparison with the group's full size from failing by chance.
        for (int i = 0; i < 300; ++i) {
            RingResCfgVo look = svc.GetRandomResVo(c.ml, c.fml, c.lml);
            EXPECT_EQ(look.type, c.group);
            seen.insert(look.id);
        }
        // Every look of the group turns up: the draw is over the whole group.
        EXPECT_EQ(seen.size(), svc.ringResCfg.at(c.group).size()) << c.ml << "/" << c.fml << "/" << c.lml;
    }
}

TEST_F(RingServiceTest, AGroupWithoutLooksCannotMakeARing) {
    // This service has had no LoadData, so it has no groups at all. The draw must throw and not
    // hand back an empty look.
    RingService empty;
    EXPECT_THROW(empty.GetRandomResVo(10, 0, 0), engine::Exception);
}

// The counts follow the level divided by 3 without the remainder, but at least 1: levels 1 to 5
// give one, 6 and 7 two, 9 three. The amount only has to be above zero, as 1 light at level 9
// still gives three abilities; zero or less gives none at any level tried here.
TEST_F(RingServiceTest, AbilityCountGrowsWithEveryThirdLevel) {
    struct Case {
        int lv, amount, count;
    } cases[] = {{1, 10, 1}, {2, 10, 1}, {5, 10, 1}, {6, 10, 2},
                 {7, 10, 2}, {9, 1, 3},  {3, 0, 0},  {9, -4, 0}};
    for (auto& c : cases) {
        std::string seal = svc.GetFStr(c.lv, c.amount);
        std::string slayer = svc.GetLStr(c.lv, c.amount);
        EXPECT_EQ(CountAbilities(seal, svc.ringFengMoSkillCfgVos), c.count) << "seal lv " << c.lv;
        EXPECT_EQ(CountAbilities(slayer, svc.ringTuLongSkillCfgVos), c.count) << "slayer lv " << c.lv;
        // Nothing but the drawn texts, joined with nothing between them.
        EXPECT_EQ(Leftover(seal, svc.ringFengMoSkillCfgVos), "");
        EXPECT_EQ(Leftover(slayer, svc.ringTuLongSkillCfgVos), "");
    }
}

TEST_F(RingServiceTest, AbilitiesStopWhenTheListRunsOut) {
    int total = static_cast<int>(svc.ringFengMoSkillCfgVos.size());
    // The level asks for three abilities more than exist: with a list of 10 it would be 39, and 39
    // / 3 = 13. The result must be the whole list with each text once.
    std::string all = svc.GetFStr(3 * total + 9, 1);
    EXPECT_EQ(CountAbilities(all, svc.ringFengMoSkillCfgVos), total);
}

// The attribute lines of a text, in order: name -> points. Anything else in
// the text is a failure.
std::vector<std::pair<std::string, int>> Attributes(std::string_view text) {
    static const std::string names[] = {"力量", "敏捷", "智力", "运势"};
    const std::string open = " <color=green>+", close = "</color>\n";
    std::vector<std::pair<std::string, int>> out;
    // Each turn cuts one complete line off the front, so "- 力量 <color=green>+12</color>" with its
    // line break becomes the pair 力量 and 12. The view only moves over the caller's string, which
    // must live until the call is over; the names in the result are copies.
    while (text.starts_with("- ")) {
        text.remove_prefix(2);
        const std::string* name = nullptr;
        for (auto& n : names)
            if (text.starts_with(n)) name = &n;
        // Leaving the loop keeps the unmatched rest in text, which the check after the loop then
        // reports.
        if (!name || !text.substr(name->size()).starts_with(open)) break;
        text.remove_prefix(name->size() + open.size());
        size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == 0 || !text.substr(digits).starts_with(close)) break;
        out.emplace_back(*name, std::stoi(std::string(text.substr(0, digits))));
        text.remove_prefix(digits + close.size());
    }
    // An EXPECT, because the ASSERT forms return without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(text, "") << "text that is no attribute line";
    return out;
}

// A random identifier: 8-4-4-4-12 lower-case hexadecimal digits.
bool IsRingId(const std::string& id) {
    // 36 is the 32 digits plus 4 dashes, which stand at positions 8, 13, 18 and 23. Checking the
    // length first also turns away an empty id.
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

TEST_F(RingServiceTest, PlainLightBecomesAttributePointsInFixedOrder) {
    const std::vector<std::string> order = {"力量", "敏捷", "智力", "运势"};
    // Small amounts cannot reach all four attributes: 1 point must give exactly one line and no
    // lines with zero.
    for (int points : {1, 2, 7, 40, 1000}) {
        auto attrs = Attributes(RingService::GetPStr(points));
        int sum = 0;
        size_t pos = 0;
        for (auto& [name, n] : attrs) {
            EXPECT_GT(n, 0) << "a line for an attribute without points";
            // The search starts behind the attribute found last, so a wrong order and a repeated
            // name both fail. After 智力, at index 2, pos is 3 and only 运势 may follow.
            auto at = std::find(order.begin() + static_cast<std::ptrdiff_t>(pos), order.end(), name);
            ASSERT_NE(at, order.end()) << name << " out of order for " << points;
            pos = static_cast<size_t>(at - order.begin()) + 1;
            sum += n;
        }
        EXPECT_EQ(sum, points);
        if (points == 1000) {
            EXPECT_EQ(attrs.size(), 4u);  // so many points reach every attribute
        }
    }
    EXPECT_EQ(RingService::GetPStr(0), "");
    EXPECT_EQ(RingService::GetPStr(-3), "");
}

// The arguments are the level, then plain, seal and slayer amounts. Only the last two decide
// whether 无 is written, so plain light adds attribute lines in front but does not count as an
// ability.
TEST_F(RingServiceTest, DescriptionShowsAbilitiesOrNone) {
    std::string plain = svc.GetRingDesc(2, 0, 0, 0);
    EXPECT_EQ(plain, "特殊能力\n无");
    std::string withPoints = svc.GetRingDesc(2, 5, 0, 0);
    EXPECT_TRUE(withPoints.ends_with("</color>\n特殊能力\n无")) << withPoints;

    // Seal light only: both coloured blocks are written, the slayer one empty.
    std::string seal = svc.GetRingDesc(4, 0, 30, 0);
    std::string prefix = "特殊能力\n<color=yellow>";
    // Stops the test if the opening differs, since the checks further down cut the text by the
    // length of this same prefix.
    ASSERT_TRUE(seal.starts_with(prefix)) << seal;
    EXPECT_TRUE(seal.ends_with("</color>\n<color=yellow></color>")) << seal;
    EXPECT_EQ(CountAbilities(seal, svc.ringFengMoSkillCfgVos), 1);

    // Both kinds: the seal block first, then the slayer block.
    std::string both = svc.GetRingDesc(7, 0, 10, 10);
    ASSERT_TRUE(both.starts_with(prefix)) << both;
    ASSERT_TRUE(both.ends_with("</color>")) << both;
    // Takes off the opening and the last closing tag. What remains is the seal texts, the divider
    // and the slayer texts, and is split at the divider.
    std::string body =
        both.substr(prefix.size(), both.size() - prefix.size() - std::string("</color>").size());
    const std::string between = "</color>\n<color=yellow>";
    size_t mid = body.find(between);
    ASSERT_NE(mid, std::string::npos) << both;
    std::string sealPart = body.substr(0, mid), slayerPart = body.substr(mid + between.size());
    EXPECT_EQ(CountAbilities(sealPart, svc.ringFengMoSkillCfgVos), 2);
    EXPECT_EQ(CountAbilities(sealPart, svc.ringTuLongSkillCfgVos), 0);
    EXPECT_EQ(CountAbilities(slayerPart, svc.ringTuLongSkillCfgVos), 2);
    EXPECT_EQ(CountAbilities(slayerPart, svc.ringFengMoSkillCfgVos), 0);
}

TEST_F(RingServiceTest, BadgeColoursByLevel) {
    // Colours are compared for exact equality, so the yellow needs these precise components and
    // would not match a plain 1, 1, 0.
    const glm::vec4 white{1, 1, 1, 1}, green{0, 1, 0, 1}, cyan{0, 1, 1, 1}, magenta{1, 0, 1, 1},
        yellow{1, 0.92156863f, 0.015686275f, 1}, red{1, 0, 0, 1};
    struct Case {
        int ml, fml, lml;
        glm::vec4 colour;
    } byAmounts[] = {
        {0, 0, 0, white},     {99, 0, 0, white},      {100, 0, 0, green}, {150, 50, 0, cyan},
        {300, 0, 0, magenta}, {250, 120, 30, yellow}, {500, 0, 0, red},   {-100, 0, 0, red},
    };
    for (auto& c : byAmounts) EXPECT_EQ(RingService::GetColor(c.ml, c.fml, c.lml), c.colour) << c.ml;
    struct LvCase {
        int lv;
        glm::vec4 colour;
    } byLv[] = {{1, white}, {2, green}, {3, cyan}, {4, magenta}, {5, yellow}, {6, red}, {0, red}};
    for (auto& c : byLv) EXPECT_EQ(RingService::GetColor(c.lv), c.colour) << c.lv;
}

TEST_F(RingServiceTest, ANewRingIsNamedCodedAndSaved) {
    // The look is passed in and not drawn, so the name and picture path to expect are known.
    const RingResCfgVo look = svc.ringResCfg.at(RingResCfgVo::kSeal).front();
    RingDataDBVo ring = svc.SaveNewRing(250, 30, 20, look);

    EXPECT_TRUE(IsRingId(ring.id)) << ring.id;
    EXPECT_EQ(ring.lv, 4);
    EXPECT_EQ(ring.name, svc.GetLvName(4) + look.name);
    EXPECT_EQ(ring.lvCode, svc.GetLvCode(4));
    EXPECT_EQ(ring.ResIconPath, look.res);
    EXPECT_EQ(ring.ML, 250);
    EXPECT_EQ(ring.FML, 30);
    EXPECT_EQ(ring.LML, 20);
    // 250 plain light are 250 attribute points in front of the abilities.
    int points = 0;
    // The text is cut before the abilities heading, because Attributes treats anything but
    // attribute lines as a failure.
    for (auto& [name, n] : Attributes(ring.ringDesc.substr(0, ring.ringDesc.find("特殊能力")))) points += n;
    EXPECT_EQ(points, 250);

    // On disk at once, keyed by id, each ring under its members' names.
    auto stored = StoredDb("RingService");
    ASSERT_TRUE(stored.is_object());
    // Must stop the test when the ring is not there: indexing a JSON object with a missing key
    // would add an empty entry and hide the cause.
    ASSERT_TRUE(stored.contains(ring.id));
    const auto& j = stored[ring.id];
    EXPECT_EQ(j["id"], ring.id);
    EXPECT_EQ(j["name"], ring.name);
    EXPECT_EQ(j["ResIconPath"], look.res);
    EXPECT_EQ(j["ML"], 250);
    EXPECT_EQ(j["FML"], 30);
    EXPECT_EQ(j["LML"], 20);
    EXPECT_EQ(j["lv"], 4);
    EXPECT_EQ(j["lvCode"], ring.lvCode);
    EXPECT_EQ(j["ringDesc"], ring.ringDesc);
}

TEST_F(RingServiceTest, RingsSurviveARestartAndAreNeverReplacedByNewOnes) {
    // Rings the heroes hold, as the settlement links them.
    RingDataDBVo first = svc.SaveNewRing(40, 0, 0);
    // The link has to be set before the next ring is made. Saving a new ring drops those that no
    // hero holds, and the first one would be gone.
    Player().Set("hero2Ring", std::map<std::string, std::string>{{"xiaomu", first.id}});
    RingDataDBVo second = svc.SaveNewRing(0, 0, 130);
    Player().Set("hero2Ring",
                 std::map<std::string, std::string>{{"xiaomu", first.id}, {"longgu", second.id}});
    ASSERT_TRUE(Player().Save());
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(svc.GetRandomResVo(0, 0, 1).type, RingResCfgVo::kSlayer);

    Restart();
    RingService reloaded;
    Load(reloaded);
    EXPECT_EQ(reloaded.ringDb.size(), 2u);
    EXPECT_EQ(reloaded.TryGetRingInfo(first.id), first);
    EXPECT_EQ(reloaded.TryGetRingInfo(second.id), second);
    EXPECT_EQ(reloaded.TryGetRingInfo(""), std::nullopt);
    EXPECT_EQ(reloaded.TryGetRingInfo("no-such-ring"), std::nullopt);
}

TEST_F(RingServiceTest, SavingARecordAgainReplacesItById) {
    // The ring comes back as a separate record, so the new name reaches the service and the disk
    // only through Save. The same id overwrites the entry, and the count stays at 1.
    RingDataDBVo ring = svc.SaveNewRing(10, 0, 0);
    ring.name = "改过名字的戒指";
    svc.Save(ring);
    EXPECT_EQ(svc.ringDb.size(), 1u);
    EXPECT_EQ(StoredDb("RingService")[ring.id]["name"], "改过名字的戒指");
}

TEST_F(RingServiceTest, ASavedRingMissingMembersKeepsDefaults) {
    Player().db["RingService"] = R"({"old":{"id":"old","ML":12}})";
    // Without a hero holding it, the ring would be dropped while loading and there would be
    // nothing to check.
    Player().db["hero2Ring"] = R"({"xiaomu":"old"})";
    RingService s;
    Load(s);
    auto ring = s.TryGetRingInfo("old");
    ASSERT_TRUE(ring.has_value());
    EXPECT_EQ(ring->ML, 12);
    EXPECT_EQ(ring->lvCode, "");
    // The level is not worked out again from the light: 12 would give level 1, but the missing
    // member stays at 0.
    EXPECT_EQ(ring->lv, 0);
}

// Every run makes a ring; only the ones a screen can show stay: each hero's
// last ring and the one just made. Thousands of old ones load and go.
TEST_F(RingServiceTest, RingsNothingShowsAreDroppedOnLoadAndOnSave) {
    std::map<std::string, RingDataDBVo> many;
    for (int i = 0; i < 3000; ++i) {
        RingDataDBVo r;
        r.id = "run-" + std::to_string(i);
        r.name = "粗糙的普通戒指";
        r.ResIconPath = "T/Ring/pt_tong";
        r.ML = i;
        r.lv = 1;
        r.lvCode = "F";
        r.ringDesc = "- 力量 <color=green>+" + std::to_string(i) + "</color>\n特殊能力\n无";
        many[r.id] = r;
    }
    // Written straight into the player's data and not through the service, as SaveNewRing would
    // drop the unheld rings one after another and the record would never grow.
    Player().Set("RingService", many);
    Player().Set("hero2Ring",
                 std::map<std::string, std::string>{{"xiaomu", "run-7"}, {"longgu", "run-2999"}});
    ASSERT_TRUE(Player().Save());
    ASSERT_GT(Player().ToJson().size(), 500'000u) << "the record starts large";

    Restart();
    RingService loaded;
    // Loading drops the 2998 rings without a hero, but only in memory. The large record stays on
    // disk until the save below.
    Load(loaded);
    EXPECT_EQ(loaded.ringDb.size(), 2u);
    EXPECT_EQ(loaded.TryGetRingInfo("run-7")->ML, 7);
    EXPECT_EQ(loaded.TryGetRingInfo("run-2999")->ML, 2999);
    EXPECT_FALSE(loaded.TryGetRingInfo("run-8").has_value());
    // The next save writes the small record.
    ASSERT_TRUE(Player().Save());
    EXPECT_LT(Player().ToJson().size(), 64u * 1024);
    EXPECT_EQ(StoredDb("RingService").size(), 2u);

    // A new ring stays (the settlement shows it) beside the heroes' rings;
    // the one made before it, held by nobody, goes.
    RingDataDBVo a = loaded.SaveNewRing(10, 0, 0);
    // When b is saved, a is no longer the newest ring and no hero holds it, so it goes. The 3
    // stored rings are the two held ones and b.
    RingDataDBVo b = loaded.SaveNewRing(20, 0, 0);
    EXPECT_FALSE(loaded.TryGetRingInfo(a.id).has_value());
    EXPECT_TRUE(loaded.TryGetRingInfo(b.id).has_value());
    EXPECT_TRUE(StoredDb("RingService").contains(b.id));
    EXPECT_EQ(StoredDb("RingService").size(), 3u);
}

// Runs through the service as the game makes them: the rings kept do not
// grow with the runs, only with the heroes holding one.
TEST_F(RingServiceTest, ManyRunsKeepOnlyTheHeldRingsAndTheLastOne) {
    std::map<std::string, std::string> links;
    const char* heroes[] = {"xiaomu", "longgu", "baiyu"};
    for (int i = 0; i < 400; ++i) {
        RingDataDBVo r = svc.SaveNewRing(i % 500, i % 7, i % 3);
        // Every second ring goes to a hero, and i % 3 over the even numbers reaches all three. A
        // new ring is first kept as the newest and, once linked, as a held one, so the link must
        // be in place before the next round.
        if (i % 2 == 0) {
            links[heroes[i % 3]] = r.id;
            Player().Set("hero2Ring", links);
        }
    }
    ASSERT_TRUE(Player().Save());
    // Three heroes with one ring each, plus the last ring, made at i = 399 and linked to nobody.
    EXPECT_LE(svc.ringDb.size(), 4u);
    // A held ring may be older than the last one made, so this checks that the clearing spares
    // each hero's latest link.
    for (auto& [hero, id] : links) EXPECT_TRUE(svc.TryGetRingInfo(id).has_value()) << hero;
    EXPECT_LT(Player().ToJson().size(), 16u * 1024);
}

}  // namespace
