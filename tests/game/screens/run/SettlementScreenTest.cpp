// The settlement screen: grading, what each grade shows and plays, the ring
// made for every run, the hero's ring and best result after a pass, and the
// events its buttons send.
#include <gtest/gtest.h>

#include <cmath>

#include "RunScreensFixture.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "framework/audio/SoundSrcBtn.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/HeroService.h"
#include "game/services/RingService.h"

namespace runscreens {
namespace {

using rf::ResultType;
using rf::UICtrl_Settlement;

// The order is plain, seal, slayer. The tables below fill it by position, so swapping fields would
// silently change their meaning.
struct Amounts {
    int32_t ml, fml, lml;
};

class SettlementTest : public RunScreensFixture {
protected:
    // Prepares the screen as the settlement state does and opens it.
    rf::EvtParamPtr Settle(const std::string& hero, Amounts need, Amounts has,
                           std::optional<rf::RingResCfgVo> look = std::nullopt) {
        // The amounts go both into the bag and through the setters below.
        auto p = rf::NewEvtParam();
        (*p)["HeroId"] = hero;
        (*p)["need_ML"] = need.ml;
        (*p)["need_FML"] = need.fml;
        (*p)["need_LML"] = need.lml;
        (*p)["has_ML"] = has.ml;
        (*p)["has_FML"] = has.fml;
        (*p)["has_LML"] = has.lml;
        // Called only with a look in hand. Passing an empty one would clear the look kept from the
        // run before, which one test relies on.
        if (look) settlement->SetRingRes(look);
        settlement->SetNeed(AtomPowerType::Normal, need.ml);
        settlement->SetNeed(AtomPowerType::TuLong, need.lml);
        settlement->SetNeed(AtomPowerType::FengMo, need.fml);
        settlement->SetHas(AtomPowerType::Normal, has.ml);
        settlement->SetHas(AtomPowerType::TuLong, has.lml);
        settlement->SetHas(AtomPowerType::FengMo, has.fml);
        settlement->SetEvtParam(p);
        // Opening comes last, because it grades, makes the ring and plays the sound from the
        // values set above.
        Exec("UI://UI_Settlement/Open");
        // The caller needs this bag, since a pass puts newRing into it and the buttons send it on.
        return p;
    }
    bool Active(const char* name) {
        engine::GameObject* go = Child(settlement, name);
        // Reads the widget's own flag and not its parents'. A widget that does not exist counts as
        // inactive.
        return go && go->activeSelf();
    }
    std::string Caption(int i) { return settlement->sliders[static_cast<size_t>(i)].txtTitle->text(); }
};

TEST_F(SettlementTest, GradesByThePlainLightOnceEveryKindAskedForIsMet) {
    struct Case {
        Amounts need, has;
        ResultType grade;
    };
    // Any kind asked for that falls short fails the run. After that the plain light alone decides:
    // above 1.5 times the request is More and above twice is Perfect, so 450 of 300 is still OK
    // and 601 is Perfect. With no plain light asked for, 0 caught fails and 10 caught is Perfect.
    const Case cases[] = {
        {{300, 0, 0}, {300, 0, 0}, ResultType::OK},  // exactly enough passes
        {{300, 0, 0}, {299, 0, 0}, ResultType::Fail},
        {{300, 0, 0}, {450, 0, 0}, ResultType::OK},  // exactly 1.5 is not more
        {{300, 0, 0}, {451, 0, 0}, ResultType::More},
        {{300, 0, 0}, {600, 0, 0}, ResultType::More},  // exactly twice is not perfect
        {{300, 0, 0}, {601, 0, 0}, ResultType::Perfect},
        {{300, 100, 0}, {900, 99, 0}, ResultType::Fail},  // one seal light short
        {{300, 0, 50}, {900, 0, 49}, ResultType::Fail},   // one slayer light short
        {{300, 100, 50}, {300, 100, 50}, ResultType::OK},
        {{300, 100, 50}, {700, 100, 50}, ResultType::Perfect},  // special kinds only pass or fail
        {{300, 0, 0}, {300, 5, 0}, ResultType::OK},             // light not asked for does not matter
        {{0, 0, 0}, {0, 0, 0}, ResultType::Fail},               // nothing asked, nothing caught
        {{0, 0, 0}, {10, 0, 0}, ResultType::Perfect},           // nothing asked, something caught
    };
    for (const Case& c : cases) {
        // Every row sets all six amounts, so nothing carries over from the row before. Grade needs
        // no open screen.
        settlement->SetNeed(AtomPowerType::Normal, c.need.ml);
        settlement->SetNeed(AtomPowerType::FengMo, c.need.fml);
        settlement->SetNeed(AtomPowerType::TuLong, c.need.lml);
        settlement->SetHas(AtomPowerType::Normal, c.has.ml);
        settlement->SetHas(AtomPowerType::FengMo, c.has.fml);
        settlement->SetHas(AtomPowerType::TuLong, c.has.lml);
        EXPECT_EQ(settlement->Grade(), c.grade) << c.need.ml << "/" << c.need.fml << "/" << c.need.lml << " "
                                                << c.has.ml << "/" << c.has.fml << "/" << c.has.lml;
    }
    // NaN is what 0 divided by 0 gives. Every ordered comparison with it is false, so the grading
    // has to treat it as a failure explicitly or by asking whether the light is enough.
    EXPECT_EQ(UICtrl_Settlement::GetResultType(NAN, 1, 1), ResultType::Fail);
}

TEST_F(SettlementTest, EachGradeShowsItsTitleFlagButtonPanelAndSound) {
    struct Case {
        int32_t ml;
        ResultType grade;
        const char* title;
        const char* flag;
        const char* sound;  // "" for none
    };
    const Case cases[] = {
        {300, ResultType::OK, "铸造成功", "0", "S/Opening Magic Chest 01"},
        {451, ResultType::More, "超出预期", "1", "S/Opening Magic Chest 02"},
        {601, ResultType::Perfect, "完美之作", "2", "S/Opening Magic Chest 03"},
        {100, ResultType::Fail, "铸造失败", "3", ""},
    };
    for (const Case& c : cases) {
        // Cleared before the open, as the grade's sound is played during it.
        engine::AudioRecorder::Clear();
        Settle("aqing", {300, 0, 0}, {c.ml, 0, 0});
        ASSERT_EQ(settlement->Grade(), c.grade);
        EXPECT_EQ(settlement->txtTitle->text(), c.title);
        // Guards the name read on the next line.
        ASSERT_NE(settlement->imgFlgLv->sprite(), nullptr);
        EXPECT_EQ(settlement->imgFlgLv->sprite()->name, c.flag) << c.title;
        bool fail = c.grade == ResultType::Fail;
        EXPECT_EQ(Active("btnGG"), fail) << c.title;
        EXPECT_EQ(Active("btnToSell"), !fail) << c.title;
        EXPECT_EQ(Active("panel_RingDetail"), !fail) << c.title;
        EXPECT_EQ(Active("panel_Tipes"), fail) << c.title;
        // A failure shows no new ring, not even its caption.
        EXPECT_EQ(Active("mNewRing"), !fail) << c.title;
        EXPECT_EQ(Active("txtNewRing"), !fail) << c.title;
        std::vector<std::string> played;
        // Only one-shot sounds are gathered, so a looping or streamed source would not upset the
        // comparison.
        for (const auto& r : engine::AudioRecorder::records())
            if (r.oneShot) played.push_back(r.clipName);
        std::vector<std::string> expected;
        if (*c.sound) expected.push_back(c.sound);
        // The whole lists are compared, so a sound played twice or an extra one fails too, and a
        // failed casting must play nothing.
        EXPECT_EQ(played, expected) << c.title;
        Exec("UI://UI_Settlement/Close");
    }
}

TEST_F(SettlementTest, EveryButtonOfTheRunAndTheSettlementClicks) {
    // Each button carries the click, through the screen's sound player.
    int buttons = 0;
    // The casts give the list one element type. The true argument takes in inactive buttons, which
    // matters because the settlement shows just one of its two at a time.
    for (rf::UIIniter* screen : {static_cast<rf::UIIniter*>(runing), static_cast<rf::UIIniter*>(settlement)})
        for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
            ++buttons;
            auto* s = b->GetComponent<rf::SoundSrcBtn>();
            ASSERT_NE(s, nullptr) << b->gameObject()->name();
            ASSERT_NE(s->Clip, nullptr) << b->gameObject()->name();
            EXPECT_EQ(s->Clip->name, "S/Click") << b->gameObject()->name();
        }
    // Keeps the loop from passing by finding nothing. Pause and cancel on one screen and the two
    // settlement buttons make four.
    EXPECT_GE(buttons, 4);
    // And a tap plays it, once.
    MachineIn(FsmEnumStatus::Settlement);
    // 10 of 300 is a failure, so btnGG is the button on show and can be tapped.
    Settle("aqing", {300, 0, 0}, {10, 0, 0});
    Frames(2);
    // Drops whatever the opening played, leaving only what the tap causes.
    engine::AudioRecorder::Clear();
    Tap(Child(settlement, "btnGG"));
    Frames(2);
    EXPECT_EQ(engine::AudioRecorder::RecordsOfClip("S/Click").size(), 1u);
}

TEST_F(SettlementTest, CaptionsGreyWhatWasNotAskedForAndMarkAShortfallWithTheAmountMissing) {
    // Plain light is three times the request, yet the run fails for one missing seal light, so a
    // full caption and a short one appear together.
    Settle("aqing", {300, 100, 0}, {900, 99, 0});
    EXPECT_EQ(Caption(0), "普通(900/300)");
    // Light red (pure red is lost on the purple window), and what was missing.
    EXPECT_EQ(Caption(1), "封魔(<color=#ff9a8f>99</color>/100)  <color=#ff9a8f>还差1</color>");
    EXPECT_EQ(Caption(2), "<color=grey>屠龙(无)</color>");
    // The slider stops at its maximum of 300 while the caption still says 900.
    EXPECT_FLOAT_EQ(settlement->sliders[0].slider->value(), 300);  // full, not past full
    EXPECT_FLOAT_EQ(settlement->sliders[1].slider->value(), 99);
}

TEST_F(SettlementTest, EveryGradeMakesAndSavesTheRingButOnlyAPassGoesToTheHero) {
    struct Case {
        const char* hero;
        Amounts need, has;
        int32_t bestBefore;  // 0: none
        bool passed, newBest;
    };
    // The rows cover a plain shortfall, a pass with a first best, a pass with 60 that leaves the
    // best of 100 alone, and a failure on seal light, 24 of 25, despite plenty of plain light.
    const Case cases[] = {
        {"aqing", {80, 0, 0}, {50, 0, 0}, 0, false, false},
        {"laohei", {150, 0, 0}, {200, 0, 0}, 0, true, true},
        {"xiaomu", {40, 0, 0}, {60, 0, 0}, 100, true, false},  // does not beat the best
        {"sangsang", {170, 25, 0}, {400, 24, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        if (c.bestBefore > 0) {
            ASSERT_TRUE(rf::PlayerData::curr->Try2SetMaxML(c.hero, c.bestBefore));
        }
        // Taken before the open, because that is when the ring is made.
        size_t ringsBefore = rf::RingService::Instance->ringDb.size();
        msgs.seen.clear();

        rf::EvtParamPtr p = Settle(c.hero, c.need, c.has);

        // One new ring from the caught light, shown in the badge, whatever the grade;
        // the rings nobody holds any more are not kept beside it.
        EXPECT_LE(rf::RingService::Instance->ringDb.size(), ringsBefore + 1) << c.hero;
        // The new ring's id is not known yet, so it is found by its three amounts. The pointer
        // leads into the service's own table and is used only until the next run changes it.
        const rf::RingDataDBVo* ring = nullptr;
        for (const auto& [id, r] : rf::RingService::Instance->ringDb)
            if (r.ML == c.has.ml && r.FML == c.has.fml && r.LML == c.has.lml) ring = &r;
        ASSERT_NE(ring, nullptr) << c.hero;
        EXPECT_EQ(settlement->mNewRing->txtName->text(), ring->name);
        EXPECT_EQ(settlement->txtNewRingDesc->text(), ring->ringDesc);
        // The id must appear in the record's text, so the ring has been written there and not just
        // added to the table.
        EXPECT_NE(rf::PlayerData::curr->db["RingService"].find(ring->id), std::string::npos);

        auto hero = rf::HeroService::Instance->GetHeroInfo(c.hero);
        ASSERT_TRUE(hero);
        // Compares two truths: after a pass the hero holds this ring, and after a failure the hero
        // must not.
        EXPECT_EQ(hero->ringId == ring->id, c.passed) << c.hero;
        // A failure counts as 0, so the earlier best stands. For xiaomu the larger of 100 and 60
        // is 100.
        int32_t best = std::max(c.bestBefore, c.passed ? c.has.ml : 0);
        EXPECT_EQ(rf::PlayerData::curr->GetBestMLByHero(c.hero), best) << c.hero;
        auto tips = msgs.Of(rf::Evts::BigTipes);
        if (c.newBest) {
            ASSERT_EQ(tips.size(), 1u) << c.hero;
            EXPECT_EQ(tips[0].banner, "你刷新了最高记录");
        } else {
            EXPECT_TRUE(tips.empty()) << c.hero;
        }
        // The bag carries the ring only after a pass, although a failure makes and saves one as
        // well.
        const auto newRing = rf::GetParam<rf::RingDataDBVo>(p, "newRing");
        EXPECT_EQ(newRing.has_value(), c.passed) << c.hero;
        if (newRing) {
            EXPECT_EQ(newRing->id, ring->id);
        }
        Exec("UI://UI_Settlement/Close");
    }
    // What a pass recorded is in the saved record, not only in memory.
    rf::PlayerData::Load("Editor");
    // Read after the reload, so the 200 must have come from the stored record. The failed run with
    // 50 left no best behind.
    EXPECT_EQ(rf::PlayerData::curr->GetBestMLByHero("laohei"), 200);
    EXPECT_EQ(rf::PlayerData::curr->GetBestMLByHero("aqing"), 0);
}

TEST_F(SettlementTest, TheRingTakesTheRunsLookOrOneOfItsKind) {
    // A seal look is chosen on purpose for a run of plain light only, so a look picked by the
    // ring's kind could not be mistaken for it.
    const rf::RingResCfgVo look = rf::RingService::Instance->ringResCfg.at(rf::RingResCfgVo::kSeal).front();
    Settle("aqing", {80, 0, 0}, {100, 0, 0}, look);
    auto ring = rf::GetParam<rf::RingDataDBVo>(settlement->evtParams, "newRing");
    // newRing is there only after a pass, so each run in this test catches at least the 80 asked
    // for.
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->ResIconPath, look.res);  // the run's look, though it holds only plain light

    // A run that reports no look keeps the last one reported.
    Exec("UI://UI_Settlement/Close");
    // No look is given, so Settle leaves SetRingRes uncalled and the seal look from the first run
    // stays.
    Settle("aqing", {80, 0, 0}, {120, 0, 0});
    EXPECT_EQ(rf::GetParam<rf::RingDataDBVo>(settlement->evtParams, "newRing")->ResIconPath, look.res);

    // Without any look, the ring service picks one of the ring's kind.
    Exec("UI://UI_Settlement/Close");
    // Clearing takes an explicit empty look; leaving it out would keep the old one, as just shown.
    settlement->SetRingRes(std::nullopt);
    // Three slayer light make this a slayer ring even though none was asked for.
    Settle("aqing", {80, 0, 0}, {120, 0, 3});
    std::string res = rf::GetParam<rf::RingDataDBVo>(settlement->evtParams, "newRing")->ResIconPath;
    bool slayer = false;
    // The service may pick any look of the kind, so the result is checked against the whole group
    // instead of one entry.
    for (const rf::RingResCfgVo& l : rf::RingService::Instance->ringResCfg.at(rf::RingResCfgVo::kSlayer))
        slayer = slayer || l.res == res;
    EXPECT_TRUE(slayer) << res;
}

TEST_F(SettlementTest, ThePassButtonLeadsToTheSaleAndTheFailButtonBackToTheHeroes) {
    struct Case {
        int32_t ml;
        const char* button;
        FsmEvt evt;
        FsmEnumStatus to;
    };
    // With 80 asked for, 100 passes and shows btnToSell, while 10 fails and shows btnGG.
    const Case cases[] = {
        {100, "btnToSell", FsmEvt::ConfirmSettlement, FsmEnumStatus::Sell},
        {10, "btnGG", FsmEvt::GG, FsmEnumStatus::Hero},
    };
    for (const Case& c : cases) {
        // A new machine for each row, because the tap before has moved the old one out of
        // Settlement. This also empties the log.
        MachineIn(FsmEnumStatus::Settlement);
        rf::EvtParamPtr p = Settle("aqing", {80, 0, 0}, {c.ml, 0, 0});
        Tap(Child(settlement, c.button));
        ASSERT_EQ(entered.size(), 1u) << c.button;
        EXPECT_EQ(entered[0].evt, c.evt);
        EXPECT_EQ(entered[0].status, c.to);
        // The same bag goes on to the next state, including a new ring if the run passed.
        EXPECT_EQ(entered[0].params, p);
        Exec("UI://UI_Settlement/Close");
    }
}

TEST_F(SettlementTest, EachRingsDescriptionStartsAtItsTop) {
    Settle("baiye", {400, 60, 50}, {2400, 600, 600});  // a great ring: many abilities
    auto* content = settlement->txtNewRingDesc->rectTransform();
    // Gives the layout a frame to size the text before the heights are compared.
    Frames(1);
    auto* view = Child(settlement, "DescView")->GetComponent<engine::RectTransform>();
    // A precondition: with text shorter than its view, the starting position would tell nothing.
    EXPECT_GT(content->rect().height, view->rect().height);  // it does need to scroll
    // Moves the text as a player's scrolling would, leaving an offset that the next open has to
    // undo.
    content->SetAnchoredPosition({0, 300});
    Exec("UI://UI_Settlement/Close");
    Settle("baiye", {400, 60, 50}, {2400, 600, 600});
    // Read straight after the open with no frame between, so the reset must belong to opening
    // itself.
    EXPECT_EQ(content->anchoredPosition().y, 0);
}

// Scripts and bug reports name widgets by their field; each name appears once in its screen.
int CountNamed(engine::GameObject* root, const std::string& name) {
    // Counts the root itself and then every descendant, active or not, so a hidden duplicate is
    // found as well.
    int n = root->name() == name ? 1 : 0;
    for (const auto& c : root->children()) n += CountNamed(c.get(), name);
    return n;
}

TEST_F(SettlementTest, WidgetsAreNamedAfterTheirFieldsOnceInEachScreen) {
    struct Case {
        rf::UIIniter* screen;
        engine::GameObject* widget;
        const char* name;
    };
    // Most widgets are reached through the screen's fields, which ties field and name together.
    // Pause and cancel are looked up by name, so for them the checks that count are that they
    // exist and appear once.
    const Case cases[] = {
        {settlement, settlement->txtTitle->gameObject(), "txtTitle"},
        {settlement, settlement->mNewRing->gameObject(), "mNewRing"},
        {settlement, settlement->txtNewRingDesc->gameObject(), "txtNewRingDesc"},
        {settlement, settlement->imgFlgLv->gameObject(), "imgFlgLv"},
        {settlement, settlement->btnGG->gameObject(), "btnGG"},
        {settlement, settlement->btnToSell->gameObject(), "btnToSell"},
        {settlement, settlement->panel_RingDetail.get(), "panel_RingDetail"},
        {settlement, settlement->panel_Tipes.get(), "panel_Tipes"},
        {settlement, settlement->sliders[1].txtTitle->gameObject(), "txtTitle_FengMo"},
        {runing, runing->txtCDTimer->gameObject(), "txtCDTimer"},
        {runing, runing->ring->gameObject(), "ring"},
        {runing, runing->sliders[2].slider->gameObject(), "slider_TuLong"},
        {runing, Child(runing, "btnPause"), "btnPause"},
        {runing, Child(runing, "btnCannel"), "btnCannel"},
    };
    for (const Case& c : cases) {
        // Stops before the name is read through a null widget.
        ASSERT_NE(c.widget, nullptr) << c.name;
        EXPECT_EQ(c.widget->name(), c.name);
        EXPECT_EQ(CountNamed(c.screen->gameObject(), c.name), 1) << c.name;
    }
}

TEST_F(SettlementTest, ScreenshotPass) {
    // 290 of 170 is about 1.7 times the request, between the limits of 1.5 and 2, and the seal
    // light is met with 40 of 25.
    Settle("sangsang", {170, 25, 0}, {290, 40, 0});
    // Makes sure the picture shows the grade it is named for.
    ASSERT_EQ(settlement->Grade(), ResultType::More);
    EXPECT_FALSE(Screenshot("settlement_pass").empty());
}

TEST_F(SettlementTest, ScreenshotPerfect) {
    // 820 of 400 is 2.05 times the request, just past the limit for Perfect. Seal light is met
    // exactly and slayer light with some to spare.
    Settle("baiye", {400, 60, 50}, {820, 60, 75});
    ASSERT_EQ(settlement->Grade(), ResultType::Perfect);
    EXPECT_FALSE(Screenshot("settlement_perfect").empty());
}

TEST_F(SettlementTest, ScreenshotFail) {
    // Plain light is enough at 260 of 170, so the failure comes from seal light alone, and the
    // picture has one bar marked 6 short.
    Settle("sangsang", {170, 25, 0}, {260, 19, 0});
    ASSERT_EQ(settlement->Grade(), ResultType::Fail);
    EXPECT_FALSE(Screenshot("settlement_fail").empty());
}

class SettlementEnglishTest : public SettlementTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so the screens come up in English from the start.
        language = rf::Lang::English;
        SettlementTest::SetUp();
    }
};

TEST_F(SettlementEnglishTest, EachGradeTitleTheCaptionsAndTheRingInEnglish) {
    struct Case {
        int32_t ml;
        const char* title;
    };
    const Case cases[] = {{300, "Casting succeeded"}, {451, "Beyond expectations"}, {601, "A perfect work"},
                          {100, "Casting failed"}};
    for (const Case& c : cases) {
        // The 70 seal light meets its request of 60, leaving the grade to the plain light, and
        // gives every ring here a seal ability for the description check.
        Settle("baiye", {300, 60, 0}, {c.ml, 70, 0});
        EXPECT_EQ(settlement->txtTitle->text(), c.title);
        // Used only when the plain light falls short: 100 of 300 reads 200 short. For the other
        // rows the number is zero or negative and the text is not used.
        const std::string shortBy = "  <color=#ff9a8f>" + std::to_string(300 - c.ml) + " short</color>";
        EXPECT_EQ(Caption(0), c.ml < 300 ? "Plain (<color=#ff9a8f>" + std::to_string(c.ml) + "</color>/300)" + shortBy
                                         : "Plain (" + std::to_string(c.ml) + "/300)");
        EXPECT_EQ(Caption(2), "<color=grey>Slayer (none)</color>");
        const std::string desc = settlement->txtNewRingDesc->text();
        EXPECT_NE(desc.find("Special abilities"), std::string::npos) << desc;
        // Looks for a piece of the Chinese heading, so a description that is only partly
        // translated fails.
        EXPECT_EQ(desc.find("特殊"), std::string::npos) << desc;
        EXPECT_NE(desc.find("<color=yellow>["), std::string::npos) << "a seal ability in English: " << desc;
        const std::string name = settlement->mNewRing->txtName->text();
        // The English names are several words, such as Rough Copper Band, while the Chinese ones
        // have no spaces, so a space tells them apart without fixing the random look.
        EXPECT_NE(name.find(' '), std::string::npos) << name;
        Exec("UI://UI_Settlement/Close");
    }
}

TEST_F(SettlementEnglishTest, ScreenshotsOfEachGrade) {
    Settle("baiye", {400, 60, 50}, {820, 60, 75});
    ASSERT_EQ(settlement->Grade(), ResultType::Perfect);
    EXPECT_FALSE(Screenshot("settlement_perfect_en").empty());
    // Closed before the second run, so the next open builds the failure view from a closed screen.
    Exec("UI://UI_Settlement/Close");
    Settle("sangsang", {170, 25, 0}, {260, 19, 0});
    EXPECT_FALSE(Screenshot("settlement_fail_en").empty());
}

}  // namespace
}  // namespace runscreens
