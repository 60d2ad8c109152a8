// The hero roster: what each card shows, who may visit, the heart and the
// story button, the ring badge, and what a tap on a card does.
#include <gtest/gtest.h>

#include "HeroScreensFixture.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "framework/ui/URIHelper.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace heroscreens {
namespace {

using rf::HeroStatus;

// These tests fill the player's records, open the roster and check the cards built from them.
// Bests, chapters and rings have to be in place before OpenRoster, because a card's status is
// fixed when it is built. Presses and taps then show up in two recorders: sent holds the flow
// events and urls the addresses that were opened. Opening the roster may leave entries there, so
// tests clear them before the action they judge.
const glm::vec4 kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1}, kBlack{0, 0, 0, 1};
// The lock notice: the rule, then the best result that opens the hero and the
// player's own; the tips' texts travel escaped ("85%" among them).
std::string LockTip(int need, int best) {
    // Built with the function for tip addresses, so the comparison settles the title and the two
    // numbers, not how the text is escaped.
    return rf::UITipesUrl::TipesUrl("勇者未解锁", "最高成绩要到达勇者最低要求的85%才能解锁哦\n解锁需要最高成绩<color=yellow>" +
                                                     std::to_string(need) + "</color>（你现在是" +
                                                     std::to_string(best) + "）");
}
// Fits the hero edge, who asks for 100 and so needs a best of 85, for a player with no result yet.
const std::string kLockTip = LockTip(85, 0);
const std::string kDevTip = rf::UITipesUrl::TipesUrl("开发者", "此内容将在后续提供");

// Opens on the fixture's nine heroes; the tests pick cards by hero id, so they do not depend on
// where a card lies in the strip.
class RosterTest : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        LoadFixtureHeroes();
    }
    // Presses a card as a player would (through its button) and lets the bus deliver.
    void PressCard(const std::string& id) {
        rf::UIItem_Hero* card = Card(id);
        // A failed assertion ends this helper only; the checks in the calling test still run.
        ASSERT_NE(card, nullptr) << id;
        auto* btn = Find(card->gameObject(), "btnClick")->GetComponent<engine::Button>();
        ASSERT_NE(btn, nullptr);
        btn->Press();
        Frames(2);
    }
};

TEST_F(RosterTest, OneCardPerHeroInFileOrderWithItsTexts) {
    OpenRoster();
    ASSERT_TRUE(heros->IsShow());
    const char* order[] = {"easy", "edge", "seal", "slay", "both", "dev", "devlock", "mute", "one"};
    // Fatal, because the loop below indexes the list by the expected order.
    ASSERT_EQ(heros->listData.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(heros->listData[i]->model->id, order[i]);

    struct Case {
        const char *id, *lv, *name, *talk, *desc, *face;
    };
    // The second > after the colour tag belongs to the visible text, which reads >98. A hero who
    // asks for nothing still gets the line, with 0, and an empty talk.
    const Case cases[] = {
        {"easy", "1", "小易", "易的台词", "起始要求魔光<color=yellow>>98</color>", "xiaomu"},
        {"both", "5", "双双", "双的台词", "起始要求魔光<color=yellow>>400</color>", "baiye"},
        {"mute", "8", "默默", "", "起始要求魔光<color=yellow>>0</color>", "laohei"},
    };
    for (const Case& c : cases) {
        rf::UIItem_Hero* card = Card(c.id);
        ASSERT_NE(card, nullptr) << c.id;
        EXPECT_EQ(card->gameObject()->name(), "UIItem_Hero");
        EXPECT_EQ(card->txtLv->text(), c.lv) << c.id;
        EXPECT_EQ(card->txtName->text(), c.name) << c.id;
        EXPECT_EQ(card->txtHeroTalk->text(), c.talk) << c.id;
        EXPECT_EQ(card->txtDesc->text(), c.desc) << c.id;
        ASSERT_NE(card->imgFace->sprite(), nullptr) << c.id;
        EXPECT_EQ(card->imgFace->sprite()->name, c.face) << c.id;
    }
}

TEST_F(RosterTest, CardsAnchorAtTheContentsLeftEdgeOneStepApart) {
    OpenRoster();
    auto* content = heros->rectContent.get();
    ASSERT_NE(content, nullptr);
    // The hidden template supplies both the place of the first card and the width of a step.
    const float x0 = heros->ItemObjTemplate->gameObject()->transform().localPosition().x;
    const float w = heros->ItemObjTemplate->GetComponent<engine::RectTransform>()->rect().width;
    for (size_t i = 0; i < heros->listData.size(); ++i) {
        auto* rt = heros->listData[i]->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 0.5f));
        EXPECT_EQ(rt->anchorMax(), glm::vec2(0, 0.5f));
        // Card 0 sits where the template is, and each further card is one width plus one Offset to
        // the right. With a width of 300 and an Offset of 20, card 2 would be 640 from the first.
        EXPECT_FLOAT_EQ(rt->transform().localPosition().x, x0 + (heros->Offset + w) * static_cast<float>(i));
    }
    // Nine steps for nine heroes, plus the lead-in, so the content reaches past the last card.
    EXPECT_FLOAT_EQ(content->rect().width, heros->startOffsetLen + (heros->Offset + w) * 9);
    EXPECT_FALSE(heros->ItemObjTemplate->gameObject()->activeSelf());
}

TEST_F(RosterTest, StatusFollowsTheBestResultOverAllHeroes) {
    struct Case {
        int32_t best;  // kept on another hero: the rule takes the best over all heroes
        const char* id;
        HeroStatus status;
    };
    // The needed best is 85 hundredths of the demand and reaching it exactly is enough: 85 opens a
    // demand of 100. For 150 the limit is 127.5, so 127 fails and 128 passes.
    const Case cases[] = {
        {0, "easy", HeroStatus::Task},  // asks for 98: under 99, always open
        {0, "mute", HeroStatus::Task},  // asks for nothing
        {0, "edge", HeroStatus::Lock},  // asks for 100: needs 85
        {84, "edge", HeroStatus::Lock},  {85, "edge", HeroStatus::Task},
        {127, "seal", HeroStatus::Lock},  // 0.85 x 150 = 127.5
        {128, "seal", HeroStatus::Task},
    };
    for (const Case& c : cases) {
        SetBest("slay", c.best);
        // Each case opens the roster again, since cards already built would keep their old status.
        OpenRoster();
        rf::UIItem_Hero* card = Card(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->model->status, c.status) << c.id << " at " << c.best;
        // None of these heroes is in development, so the tint depends on the lock alone.
        EXPECT_EQ(card->imgFace->color, c.status == HeroStatus::Task ? kWhite : kGrey)
            << c.id << " at " << c.best;
        EXPECT_EQ(card->imgLock->gameObject()->activeSelf(), c.status == HeroStatus::Lock) << c.id;
    }
}

TEST_F(RosterTest, GetStatusAtTheEdges) {
    struct Case {
        int32_t request;
        int64_t maxLv;
        HeroStatus status;
    };
    // Demands below 99 are open without any result, negative ones included. From 99 on the share
    // counts: 99 x 0.85 = 84.15, so 84 is too low and 85 is enough, while 200 needs exactly 170.
    const Case cases[] = {
        {98, 0, HeroStatus::Task},  {99, 0, HeroStatus::Lock},     {99, 84, HeroStatus::Lock},
        {99, 85, HeroStatus::Task}, {1000, 849, HeroStatus::Lock}, {1000, 850, HeroStatus::Task},
        {-5, 0, HeroStatus::Task},  {200, 170, HeroStatus::Task},  {200, 169, HeroStatus::Lock},
    };
    for (const Case& c : cases) {
        // Only the demand is set by hand; no roster has to be opened for this rule.
        rf::HeroDataVoWithRecord vo;
        vo.RequestML = c.request;
        EXPECT_EQ(rf::UIItem_Hero::GetStatus(c.maxLv, vo), c.status) << c.request << " / " << c.maxLv;
    }
}

TEST_F(RosterTest, TaskMarkerAndFaceTint) {
    struct Case {
        const char* id;
        int32_t storyIdx;
        bool task;
        glm::vec4 face;
    };
    // The marker needs three things at once: an open hero, a chapter still to come and no
    // development flag. Black for development takes precedence over white and grey.
    const Case cases[] = {
        {"easy", -1, true, kWhite},  // open, chapters to come
        {"easy", 1, true, kWhite},   // one chapter still to come
        {"easy", 2, false, kWhite},  // every chapter read
        {"edge", -1, false, kGrey},  // locked
        {"dev", -1, false, kBlack},  // open but in development
        {"devlock", -1, false, kBlack},
    };
    for (const Case& c : cases) {
        // Index 2 is the last of easy's three chapters, which is where the marker must go out.
        SetStoryIdx(c.id, c.storyIdx);
        OpenRoster();
        rf::UIItem_Hero* card = Card(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->imgTask->gameObject()->activeSelf(), c.task) << c.id << " " << c.storyIdx;
        EXPECT_EQ(card->imgFace->color, c.face) << c.id;
    }
}

TEST_F(RosterTest, HeartAndStoryButtonFollowTheChaptersRead) {
    struct Case {
        const char* id;  // easy has three chapters, one has a single one
        int32_t storyIdx;
        float fill;
        bool storyButton;
    };
    // The heart fills by index over chapters less one: with three chapters, index 1 gives 1 / 2 =
    // 0.5. Below 0 it stays empty, above the end it stays full. A single chapter would divide by
    // zero, so there index 0 counts as full.
    const Case cases[] = {
        {"easy", -1, 0.0f, false}, {"easy", 0, 0.0f, true}, {"easy", 1, 0.5f, true},
        {"easy", 2, 1.0f, true},   {"easy", 5, 1.0f, true},  // sold past the last chapter
        {"one", -1, 0.0f, false},  {"one", 0, 1.0f, true},
    };
    for (const Case& c : cases) {
        SetStoryIdx(c.id, c.storyIdx);
        OpenRoster();
        rf::UIItem_Hero* card = Card(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_FLOAT_EQ(card->imgHeartPros->fillAmount, c.fill) << c.id << " " << c.storyIdx;
        // The button appears with the first chapter, while the heart of a longer story is still
        // empty.
        EXPECT_EQ(card->btnStory->gameObject()->activeSelf(), c.storyButton) << c.id << " " << c.storyIdx;
    }
}

TEST_F(RosterTest, StoryButtonOpensThatHerosStory) {
    // At least one chapter must be unlocked, or the card would have its story button hidden.
    SetStoryIdx("easy", 1);
    OpenRoster();
    rf::UIItem_Hero* card = Card("easy");
    ASSERT_NE(card, nullptr);
    // Drops the addresses recorded while the roster opened, so that the exact comparison below
    // sees the tap alone.
    urls.urls.clear();
    Tap(card->btnStory->gameObject());  // the first card is in view
    Frames(2);
    EXPECT_EQ(urls.urls, std::vector<std::string>{"UI://UI_HeroStory/Open?heroId=easy"});
    EXPECT_TRUE(story->IsShow());
    EXPECT_EQ(story->heroId, "easy");
    EXPECT_TRUE(sent.empty());  // the story button is not a tap on the card
}

TEST_F(RosterTest, BadgeShowsTheHerosLastRing) {
    rf::RingResCfgVo look{"t", 2, "fm_fuwen", "符文戒"};
    // Saved and given to the hero before the roster opens, because the badge is filled when the
    // card is built.
    rf::RingDataDBVo ring = rf::RingService::Instance->SaveNewRing(250, 120, 30, look);
    rf::HeroService::Instance->Ring2Hero("easy", ring);
    OpenRoster();

    rf::UIItem_Hero* with = Card("easy");
    ASSERT_NE(with, nullptr);
    EXPECT_TRUE(with->ring->gameObject()->activeSelf());
    EXPECT_FALSE(with->noRing->activeSelf());
    EXPECT_EQ(with->ring->txtName->text(), ring.name);
    // The three parts add up to 250 + 120 + 30 = 400, and 400 / 100 + 1 gives level 5.
    EXPECT_EQ(with->ring->txtLv->text(), rf::RingService::Instance->GetLvCode(5));
    // Yellow is the board tint for a total in the four hundreds.
    EXPECT_EQ(with->ring->imgBoard->color, glm::vec4(1, 0.92156863f, 0.015686275f, 1));
    ASSERT_TRUE(with->model->ringData.has_value());
    EXPECT_EQ(with->model->ringData->id, ring.id);
    EXPECT_EQ(with->model->ringIconPath, "fm_fuwen");

    // A hero without a ring shows the noRing object in place of the badge, never both.
    rf::UIItem_Hero* without = Card("edge");
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(without->ring->gameObject()->activeSelf());
    EXPECT_TRUE(without->noRing->activeSelf());
    EXPECT_FALSE(without->model->ringData.has_value());
}

TEST_F(RosterTest, RowCarriesTheSuccessFiguresAndTheStage) {
    rf::RingResCfgVo look{"t", 1, "pt_mu", "木戒"};
    rf::RingDataDBVo ring = rf::RingService::Instance->SaveNewRing(100, 0, 0, look);
    rf::HeroService::Instance->Ring2Hero("edge", ring);
    // One hero with a ring and one without, to cover both sides of the figures below.
    for (const char* id : {"edge", "slay"}) {
        auto rec = rf::HeroService::Instance->GetHeroInfo(id);
        ASSERT_TRUE(rec);
        // Builds the row directly from the record, with no roster opened.
        rf::Vo_HeroPtr vo = heros->GetHeroCurrInfo(*rec);
        // The expected figures come from the services themselves, so this checks that they reach
        // the row and not how they are calculated.
        EXPECT_FLOAT_EQ(vo->shenglvSrc, rf::HeroService::GetShenglv(*rec)) << id;
        EXPECT_EQ(vo->dixiachengLevel, rf::FuBenService::Instance->GetFuBenLvStr(rec->diffML / 750)) << id;
        if (std::string(id) == "edge") {
            EXPECT_FLOAT_EQ(vo->shenglvUp, rf::HeroService::GetShenglvUp(ring, *rec));
            EXPECT_FLOAT_EQ(vo->fenchengUp, rf::HeroService::GetFenchengUp(ring, *rec));
            EXPECT_EQ(vo->ringIconPath, "pt_mu");
        } else {
            // With no ring there is nothing to gain, so both rises are zero and the picture path
            // is empty.
            EXPECT_EQ(vo->shenglvUp, 0.0f);
            EXPECT_EQ(vo->fenchengUp, 0.0f);
            EXPECT_EQ(vo->ringIconPath, "");
        }
    }
}

TEST_F(RosterTest, TapOutcomeByStatus) {
    struct Case {
        const char* id;
        int32_t best;
        const char* tip;  // null: the visit starts
    };
    // The tips are pointers into the strings at the top of the file, which outlive every test.
    const Case cases[] = {
        {"easy", 0, nullptr},
        {"mute", 0, nullptr},
        {"edge", 0, kLockTip.c_str()},
        {"edge", 85, nullptr},
        {"dev", 0, kDevTip.c_str()},
        {"devlock", 0, kDevTip.c_str()},  // in development wins over locked
        {"devlock", 5000, kDevTip.c_str()},
    };
    for (const Case& c : cases) {
        SetBest("slay", c.best);
        // Reopened after the best is set, so the card is built with the status this case needs.
        OpenRoster();
        FlowAt(rf::FsmEnumStatus::Hero);
        // Cleared last before the press, so whatever is recorded afterwards comes from the card.
        sent.clear();
        urls.urls.clear();
        PressCard(c.id);
        // A press has one outcome only: either a tip and no event, or an event and no tip.
        if (c.tip) {
            EXPECT_TRUE(sent.empty()) << c.id;
            EXPECT_EQ(urls.urls, std::vector<std::string>{c.tip}) << c.id;
        } else {
            EXPECT_TRUE(urls.urls.empty()) << c.id;
            ASSERT_EQ(sent.size(), 1u) << c.id;
            EXPECT_EQ(sent[0].evt, rf::FsmEvt::SelectHero);
            ASSERT_NE(sent[0].params, nullptr);
            EXPECT_EQ(sent[0].params->size(), 1u);
            EXPECT_EQ(rf::GetParam<std::string>(sent[0].params, "HeroId"), std::optional<std::string>(c.id));
        }
    }
}

TEST_F(RosterTest, TheBestNeededIsTheFirstThatPassesTheUnlockRule) {
    struct Case {
        int32_t request;
        // Each need is the share rounded up to a whole result: 101 x 0.85 = 85.85 gives 86, while
        // 340 x 0.85 is exactly 289 and stays. A demand of 98 is open from the start and needs 0.
        int64_t need;
    } cases[] = {{98, 0}, {99, 85}, {100, 85}, {101, 86}, {200, 170}, {340, 289}, {2000, 1700}};
    for (const Case& c : cases) {
        EXPECT_EQ(rf::UICtrl_Heros::BestNeeded(c.request), c.need) << c.request;
        rf::HeroDataCfgVo hero;
        hero.RequestML = c.request;
        // For a need of 0 there is no lower result to try. For the others, the need must pass and
        // one less must fail, which ties the number in the notice to the rule that unlocks.
        if (c.need > 0) {
            EXPECT_TRUE(rf::HeroService::IsUnlocked(hero, c.need)) << c.request;
            EXPECT_FALSE(rf::HeroService::IsUnlocked(hero, c.need - 1)) << c.request;
        }
    }
}

TEST_F(RosterTest, TappingTheCardOnScreenStartsTheVisit) {
    OpenRoster();
    // Tries the card by way of the screen, where PressCard calls its button directly.
    Tap(Find(Card("easy")->gameObject(), "btnClick"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].evt, rf::FsmEvt::SelectHero);
    EXPECT_EQ(rf::GetParam<std::string>(sent[0].params, "HeroId"), std::optional<std::string>("easy"));
}

TEST_F(RosterTest, SwipingAcrossACardScrollsWithoutPickingTheHero) {
    OpenRoster();
    // The swipe starts on the very object that picks the hero when tapped, which is the case most
    // likely to be taken for a tap.
    auto* card = Find(Card("easy")->gameObject(), "btnClick");
    auto* rt = card->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->rect();
    glm::vec3 p = card->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    // Remembered before the swipe, as the strip is judged by how far it moved and not by where it
    // stops.
    const float contentX = heros->rectContent->anchoredPosition().x;
    engine::Input::InjectMouseMove(p.x, p.y);
    engine::Input::InjectMouseDown(p.x, p.y);
    Frames(1);
    // Six steps of 40 to the left, one per frame, 240 in all.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::InjectMouseMove(p.x - 40.0f * i, p.y);
        Frames(1);
    }
    engine::Input::InjectMouseUp(p.x - 240, p.y);
    Frames(2);
    EXPECT_TRUE(sent.empty());
    // Moving left lowers x. The bound of 100 is well under the 240 dragged, so the exact resting
    // place is left open.
    EXPECT_LT(heros->rectContent->anchoredPosition().x, contentX - 100);
}

TEST_F(RosterTest, ADragOrTheWheelAnywhereOnTheScreenScrollsAndTheStripRestsOnACard) {
    OpenRoster();
    Frames(2);
    engine::GameObject* hint = Find(heros->gameObject(), "txtSwipeHint");
    ASSERT_NE(hint, nullptr);
    engine::Rect hr = hint->GetComponent<engine::RectTransform>()->rect();
    const glm::vec2 at(hint->transform().TransformPoint({hr.x + hr.width / 2, hr.y + hr.height / 2, 0}));
    // A card at rest has its middle on the middle of the screen.
    const float middle = static_cast<float>(engine::Screen::width()) / 2;
    // Only x is of interest, so the height within the card is left at 0.
    auto cardX = [&](size_t i) {
        auto* go = heros->listData[i]->gameObject();
        engine::Rect r = go->GetComponent<engine::RectTransform>()->rect();
        return go->transform().TransformPoint({r.x + r.width / 2, 0, 0}).x;
    };
    // From the hint below the cards, slowly to the left, then let go.
    auto drag = [&](float dx) {
        engine::Input::InjectMouseMove(at.x, at.y);
        engine::Input::InjectMouseDown(at.x, at.y);
        Frames(1);
        // Spreads the distance evenly over twenty frames; for -100 that is 5 pixels a frame.
        for (int i = 1; i <= 20; ++i) {
            engine::Input::InjectMouseMove(at.x + dx * static_cast<float>(i) / 20, at.y);
            Frames(1);
        }
        // Holding still before letting go keeps the speed of the movement out of the result.
        Frames(20);
        engine::Input::InjectMouseUp(at.x + dx, at.y);
        // Time for the strip to settle on a card before it is measured.
        Frames(60);
    };
    drag(-100);  // less than half a card: back to the first
    EXPECT_NEAR(cardX(0), middle, 0.5f);
    // Far enough to reach the next card, but not the one after it.
    drag(-300);
    EXPECT_NEAR(cardX(1), middle, 0.5f);
    EXPECT_EQ(heros->CurrentItem(), 1);
    EXPECT_TRUE(sent.empty()) << "a drag picks no hero";

    // The wheel over the gap beside a card: one card per notch.
    const glm::vec2 gap(4, at.y + 300);
    engine::Input::InjectMouseMove(gap.x, gap.y);
    // A negative notch goes forward, from card 1 to card 2.
    engine::Input::InjectMouseWheel(0, -1);
    Frames(60);
    EXPECT_NEAR(cardX(2), middle, 0.5f);
    // Two notches the other way go back two cards, from card 2 to card 0.
    engine::Input::InjectMouseWheel(0, 2);
    Frames(60);
    EXPECT_NEAR(cardX(0), middle, 0.5f);
}

TEST_F(RosterTest, StatusIsTheOneWorkedOutWhenTheCardWasBuilt) {
    OpenRoster();
    SetBest("slay", 100);  // edge would now be open, but the card still says locked
    PressCard("edge");
    EXPECT_TRUE(sent.empty());
    // The status is the old one, but the notice reads the player's best at the time of the tap.
    // That is why it can show 100 next to a need of 85.
    EXPECT_EQ(urls.urls.back(), LockTip(85, 100));

    // Opening again builds the card anew, and now 100 is enough for the 85 needed.
    OpenRoster();
    PressCard("edge");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].evt, rf::FsmEvt::SelectHero);
}

TEST_F(RosterTest, EachOpeningRebuildsTheCards) {
    OpenRoster();
    // Held as a Ref, which reads as null once its object is destroyed; a plain pointer would
    // dangle after the reopening.
    engine::Ref<rf::UIItem_Hero> before = Card("easy");
    EXPECT_FALSE(before->btnStory->gameObject()->activeSelf());
    EXPECT_FALSE(before->ring->gameObject()->activeSelf());

    // A visit went well meanwhile: a ring and a chapter.
    rf::HeroService::Instance->Ring2Hero("easy", rf::RingService::Instance->SaveNewRing(120, 0, 0));
    rf::HeroService::Instance->UnlockHeroStory("easy");
    // Closed first, so this is a full close and open and not a second opening on top of the first.
    Exec("UI://UI_Heros/Close");
    OpenRoster();

    EXPECT_EQ(before.get(), nullptr);  // the old cards are gone
    ASSERT_EQ(heros->listData.size(), 9u);
    rf::UIItem_Hero* after = Card("easy");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->btnStory->gameObject()->activeSelf());
    EXPECT_TRUE(after->ring->gameObject()->activeSelf());
    // Counts the objects under the parent as well as the list, so old cards left in the scene
    // would be noticed.
    EXPECT_EQ(heros->ItemObjTemplate->transform().parent()->childCount(), 10);  // nine cards and the template
}

}  // namespace
}  // namespace heroscreens
