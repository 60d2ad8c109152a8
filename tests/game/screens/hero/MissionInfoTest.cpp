// The mission screen: the request text and its level code, the raise above
// the player's best for the hero, and what start and cancel send.
#include <gtest/gtest.h>

#include <set>

#include "HeroScreensFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/RingService.h"

namespace heroscreens {
namespace {

// These tests open the mission screen for one hero at a time and check the request in its texts,
// in the ring badge and in the event that leaves the screen. Opening works out the request and
// keeps it in requestInfo; the start button then sends those figures on. Events are collected in
// sent, so a test that presses more than once clears it and sets the flow back to the mission
// state in between.
class MissionInfoTest : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        LoadFixtureHeroes();
        FlowAt(rf::FsmEnumStatus::MissionInfo);
    }
    void OpenMission(const std::string& id) { Exec("UI://UI_MissionInfo/Open?heroId=" + id); }
    // Calls the button directly, without a pointer. A failed assertion here leaves only this
    // helper, not the test that called it.
    void Press(const char* button) {
        auto* go = Find(mission->gameObject(), button);
        ASSERT_NE(go, nullptr) << button;
        go->GetComponent<engine::Button>()->Press();
    }
    // The division drops the remainder: 98 gives level 1, 175 gives 2, 340 gives 4 and 510 gives
    // 6.
    static std::string Code(int32_t total) { return rf::RingService::Instance->GetLvCode(total / 100 + 1); }
};

TEST_F(MissionInfoTest, RequestTextAndRingLevelCode) {
    struct Case {
        const char *id, *name, *talk, *face;
        const char* desc;
        int32_t total;  // ML + FML + LML of the request
    };
    // A line appears in the description only for a part the hero asks for, so easy has one line
    // and both has three. The level counts all parts together: 400 + 60 + 50 = 510.
    const Case cases[] = {
        {"easy", "小易", "易的台词", "xiaomu", "魔光含量> <color=yellow>98</color>\n", 98},
        {"seal", "封封", "封的台词", "sangsang",
         "魔光含量> <color=yellow>150</color>\n封魔属性><color=yellow>25</color>\n", 175},
        {"slay", "屠屠", "屠的台词", "tiechui",
         "魔光含量> <color=yellow>300</color>\n屠龙属性><color=yellow>40</color>\n", 340},
        {"both", "双双", "双的台词", "baiye",
         "魔光含量> <color=yellow>400</color>\n封魔属性><color=yellow>60</color>\n"
         "屠龙属性><color=yellow>50</color>\n",
         510},
    };
    for (const Case& c : cases) {
        // The screen stays open from case to case, so the description, assigned and not appended,
        // must hold the new hero's lines alone.
        OpenMission(c.id);
        ASSERT_TRUE(mission->IsShow());
        EXPECT_EQ(mission->heroId, c.id);
        EXPECT_EQ(mission->txtHeroName->text(), c.name);
        EXPECT_EQ(mission->txtHeroTalk->text(), c.talk);
        EXPECT_EQ(mission->txtRingRequestDesc->text(), c.desc) << c.id;
        EXPECT_EQ(mission->txtHeroDesc->text(), "");
        // Must be fatal, since the next line reads the name through this pointer.
        ASSERT_NE(mission->imgHero->sprite(), nullptr);
        EXPECT_EQ(mission->imgHero->sprite()->name, c.face);
        EXPECT_TRUE(mission->imgHero->enabled());
        // The same code has to reach both the model and the badge.
        EXPECT_EQ(mission->model.requestLv, Code(c.total)) << c.id;
        // The ring still to be made: black on grey, nameless.
        EXPECT_EQ(mission->ringInfo->txtLv->text(), Code(c.total)) << c.id;
        EXPECT_EQ(mission->ringInfo->txtName->text(), "???");
        EXPECT_EQ(mission->ringInfo->imgRing->color, glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(mission->ringInfo->imgBoard->color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    }
}

TEST_F(MissionInfoTest, DemandRisesAboveTheBestForTheHero) {
    struct Case {
        int32_t best;
        int32_t lo, hi;  // the plain light asked for (the row asks for 100)
    };
    // The demand is the greater of the row's own figure and the best times a drawn factor, so a
    // low best leaves it at 100.
    const Case cases[] = {
        {0, 100, 100},    // no best yet: the row's demand
        {50, 100, 100},   // 55..65 stays under the row's demand
        {200, 220, 260},  // 1.1 to 1.3 times the best
        {1000, 1100, 1300},
    };
    for (const Case& c : cases) {
        SetBest("edge", c.best);
        // If this best counted, the demand would be 5500 or more, outside every range above.
        SetBest("easy", 5000);  // another hero's best plays no part
        // Collects the different demands that come up over the seeds.
        std::set<int32_t> seen;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            // Seeded before the opening because the factor is drawn there; fixed seeds make each
            // run repeat the same draws.
            engine::Random::InitState(seed);
            OpenMission("edge");
            // Fatal, as the demand is read through the optional right after.
            ASSERT_TRUE(mission->requestInfo.has_value());
            const int32_t a = mission->requestInfo->ML;
            EXPECT_GE(a, c.lo) << c.best;
            EXPECT_LE(a, c.hi) << c.best;
            seen.insert(a);
            EXPECT_EQ(mission->txtRingRequestDesc->text(),
                      "魔光含量> <color=yellow>" + std::to_string(a) + "</color>\n");
            EXPECT_EQ(mission->ringInfo->txtLv->text(), Code(a));

            // Each round must leave exactly one event, so the one from the round before is
            // removed.
            sent.clear();
            FlowAt(rf::FsmEnumStatus::MissionInfo);
            Press("btnStart");
            ASSERT_EQ(sent.size(), 1u);
            // The event carries the figure on display, so pressing start must not draw a new
            // factor.
            EXPECT_EQ(rf::GetParam<int32_t>(sent[0].params, "need_ML"), std::optional<int32_t>(a));
        }
        // Where both bounds are 100 there is a single possible value and nothing to vary.
        if (c.lo != c.hi) {
            EXPECT_GT(seen.size(), 1u) << "the factor is drawn at each opening";
        }
    }
}

TEST_F(MissionInfoTest, StartPassesTheRequestAndCancelOnlyTheHero) {
    OpenMission("both");
    // Noted before the press, to compare the event with what the screen held at that time.
    const int32_t ml = mission->requestInfo->ML;
    Press("btnStart");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].evt, rf::FsmEvt::StartMssion);
    // This refers into sent and must not be used once sent is cleared below.
    const rf::EvtParamPtr& p = sent[0].params;
    ASSERT_NE(p, nullptr);
    // The hero and the three demands, and nothing else.
    EXPECT_EQ(p->size(), 4u);
    EXPECT_EQ(rf::GetParam<std::string>(p, "HeroId"), std::optional<std::string>("both"));
    EXPECT_EQ(rf::GetParam<int32_t>(p, "need_ML"), std::optional<int32_t>(ml));
    EXPECT_EQ(rf::GetParam<int32_t>(p, "need_FML"), std::optional<int32_t>(60));
    EXPECT_EQ(rf::GetParam<int32_t>(p, "need_LML"), std::optional<int32_t>(50));

    sent.clear();
    // Start has already been sent from this screen, so the flow is set back before cancel is
    // tried.
    FlowAt(rf::FsmEnumStatus::MissionInfo);
    Tap(Find(mission->gameObject(), "btnCannel"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].evt, rf::FsmEvt::Cannel);
    ASSERT_NE(sent[0].params, nullptr);
    // Cancel names the hero but leaves out the three demands.
    EXPECT_EQ(sent[0].params->size(), 1u);
    EXPECT_EQ(rf::GetParam<std::string>(sent[0].params, "HeroId"), std::optional<std::string>("both"));
}

TEST_F(MissionInfoTest, TappingStartOnScreenSendsTheRequest) {
    OpenMission("easy");
    // Goes through Tap and not through the Press helper, so the button is also tried by way of the
    // screen.
    Tap(Find(mission->gameObject(), "btnStart"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].evt, rf::FsmEvt::StartMssion);
    // No best is set for this hero, so the demand stays at the row's 98.
    EXPECT_EQ(rf::GetParam<int32_t>(sent[0].params, "need_ML"), std::optional<int32_t>(98));
}

TEST_F(MissionInfoTest, AHeroAskingForNothingShowsEmptyTexts) {
    OpenMission("easy");  // something shown before
    // The second opening must wipe the name, talk, request and level left by the first.
    OpenMission("mute");
    ASSERT_TRUE(mission->IsShow());
    EXPECT_FALSE(mission->requestInfo.has_value());
    // The roster does show a name for this hero; here the name is blank too, because there is no
    // request.
    EXPECT_EQ(mission->txtHeroName->text(), "");
    EXPECT_EQ(mission->txtHeroTalk->text(), "");
    EXPECT_EQ(mission->txtRingRequestDesc->text(), "");
    EXPECT_EQ(mission->ringInfo->txtLv->text(), "");
    EXPECT_FALSE(mission->imgHero->enabled());  // no blank box where the face would be
}

TEST_F(MissionInfoTest, AnUnknownHeroShowsEmptyTexts) {
    OpenMission("nobody");
    // Unlike the hero who asks for nothing, this one must leave info empty as well; this is
    // checked on a first opening.
    EXPECT_FALSE(mission->info.has_value());
    EXPECT_FALSE(mission->requestInfo.has_value());
    EXPECT_EQ(mission->txtRingRequestDesc->text(), "");
}

}  // namespace
}  // namespace heroscreens
