// The running screen: bar captions and fills from the furnace's catches, the
// timer, the ring look picked from the tallies, pause and cancel, the
// development buttons, and the board left free for the player's taps.
#include <gtest/gtest.h>

#include <cmath>

#include "RunScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "framework/util/Utils.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/services/RingService.h"

namespace runscreens {
namespace {

using rf::UICtrl_Runing;

// The text comes back with its markup, so a greyed bar compares together with its color tag.
std::string Caption(const rf::AtomType2Slider& bar) {
    return bar.txtTitle->text();
}

// Runs as the release player, since editor stays false unless a derived fixture sets it before
// SetUp.
class RuningTest : public RunScreensFixture {
protected:
    // Prepares the screen as the run state does and opens it.
    void OpenWith(int32_t ml, int32_t fml, int32_t lml, rf::EvtParamPtr p = rf::NewEvtParam()) {
        // The amounts arrive as plain, seal, slayer but are set as plain, slayer, seal, so each is
        // tied to its kind by name and not by position. They go in before the open, so the
        // captions a test reads right after it already hold them.
        runing->SetMax(AtomPowerType::Normal, ml);
        runing->SetMax(AtomPowerType::TuLong, lml);
        runing->SetMax(AtomPowerType::FengMo, fml);
        // Only the local handle is moved. The caller keeps its own handle to the same bag and can
        // later compare pointers or read what the screen wrote into it.
        runing->SetEvtParam(std::move(p));
        Exec("UI://UI_Runing/Open");
    }
};

class RuningEditorTest : public RuningTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads the flag in its first step to choose the
        // platform and only then brings up the screens.
        editor = true;
        RuningTest::SetUp();
    }
};

TEST_F(RuningTest, KindsOfLightHaveTheirNamesAndAnUnknownKindIsAnError) {
    using Fn = std::string (*)(AtomPowerType);
    // Both screens have their own copy of this lookup, so one loop holds them to the same names
    // and the same error. Fn{...} gives the list a single element type.
    for (Fn name : {Fn{&UICtrl_Runing::GetNameByPowerType}, Fn{&rf::UICtrl_Settlement::GetNameByPowerType}}) {
        EXPECT_EQ(name(AtomPowerType::Normal), "普通");
        EXPECT_EQ(name(AtomPowerType::FengMo), "封魔");
        EXPECT_EQ(name(AtomPowerType::TuLong), "屠龙");
        try {
            name(static_cast<AtomPowerType>(7));
            // Without this line a lookup that returned some text for kind 7 would pass unnoticed,
            // because the checks on the error sit in the catch block.
            ADD_FAILURE() << "no error for an unknown kind";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "GetNameByPowerType 未知的类型:7");
        }
    }
}

TEST_F(RuningTest, BarsAreInKindOrderAndSetMaxGoesByIndex) {
    // Stops the test here on a wrong size, as the lines below index three bars directly.
    ASSERT_EQ(runing->sliders.size(), 3u);
    // A kind's numeric value must equal its bar's position, because SetMax uses it as the index.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<size_t>(runing->sliders[i].type), i);

    // The arguments are plain, seal, slayer: bar 1 gets 120, and bar 2 gets 0, which shows as grey
    // with no numbers.
    OpenWith(300, 120, 0);
    EXPECT_EQ(Caption(runing->sliders[0]), "普通(0/300)");
    EXPECT_EQ(Caption(runing->sliders[1]), "封魔(0/120)");
    EXPECT_EQ(Caption(runing->sliders[2]), "<color=grey>屠龙(无)</color>");
    EXPECT_FLOAT_EQ(runing->sliders[1].slider->maxValue(), 120);

    // The index decides, not the bar's kind.
    auto& loose = *scene().CreateObject("loose")->AddComponent<UICtrl_Runing>();
    // The two bars have their kinds swapped against their positions, so a search by kind and an
    // index by kind give different answers. Normal is index 0, so 11 lands in sliders[0] although
    // that bar says FengMo.
    loose.sliders.resize(2);
    loose.sliders[0].type = AtomPowerType::FengMo;
    loose.sliders[1].type = AtomPowerType::Normal;
    loose.SetMax(AtomPowerType::Normal, 11);
    loose.SetMax(AtomPowerType::FengMo, 22);
    EXPECT_EQ(loose.sliders[0].max, 11);
    EXPECT_EQ(loose.sliders[1].max, 22);
    // TuLong is index 2, one past the two bars here, and must throw instead of writing out of
    // range.
    EXPECT_THROW(loose.SetMax(AtomPowerType::TuLong, 33), std::exception);
}

TEST_F(RuningTest, CatchesFillTheirBarAndTheCaptionCountsPastTheRequest) {
    OpenWith(300, 0, 50);
    struct Step {
        int32_t amount;
        AtomPowerType kind;
        int bar;
        float value;
        const char* caption;
    };
    // The steps build on each other within one run: the second adds 330 to the 120 already caught,
    // giving 450 in the caption while the slider stops at its maximum of 300. The seal light was
    // not asked for, so its bar stays empty and grey.
    const Step steps[] = {
        {120, AtomPowerType::Normal, 0, 120, "普通(120/300)"},
        {330, AtomPowerType::Normal, 0, 300, "普通(450/300)"},  // full bar, the count goes on
        {8, AtomPowerType::FengMo, 1, 0, "<color=grey>封魔(无)</color>"},
        {20, AtomPowerType::TuLong, 2, 20, "屠龙(20/50)"},
    };
    for (const Step& s : steps) {
        SendCatch(s.amount, s.kind);
        Frames(1);
        const rf::AtomType2Slider& bar = runing->sliders[static_cast<size_t>(s.bar)];
        EXPECT_FLOAT_EQ(bar.slider->value(), s.value) << s.caption;
        EXPECT_EQ(Caption(bar), s.caption);
    }
    // The tallies are kept apart from the sliders: plain reads 450 where its slider stopped at
    // 300, and the 8 seal light is counted though its bar shows none.
    EXPECT_EQ(runing->GetCurrValue(AtomPowerType::Normal), 450);
    EXPECT_EQ(runing->GetCurrValue(AtomPowerType::FengMo), 8);
    EXPECT_EQ(runing->GetCurrValue(AtomPowerType::TuLong), 20);
}

TEST_F(RuningTest, EachCatchPicksALookOfTheRingsKindAndTellsTheFurnace) {
    OpenWith(300, 100, 100);
    struct Step {
        int32_t amount;
        AtomPowerType kind;
        int32_t group;  // plain 1, seal 2, slayer 3
    };
    // Light adds up over the steps, so the expected kind follows the whole tally. The first 5 seal
    // light turns a plain ring into a seal one, and a single slayer light outranks both.
    const Step steps[] = {
        {50, AtomPowerType::Normal, rf::RingResCfgVo::kPlain},
        {5, AtomPowerType::FengMo, rf::RingResCfgVo::kSeal},
        {1, AtomPowerType::TuLong, rf::RingResCfgVo::kSlayer},
        {1, static_cast<AtomPowerType>(5), rf::RingResCfgVo::kSlayer},  // no bar: the look still refreshes
    };
    for (const Step& s : steps) {
        // Cleared for each step, so the count below covers this catch alone.
        msgs.seen.clear();
        SendCatch(s.amount, s.kind);
        Frames(2);
        ASSERT_TRUE(runing->ringResCfgVo);
        EXPECT_EQ(runing->ringResCfgVo->type, s.group);
        auto told = msgs.Of(rf::Evts::RingResultChange);
        // One catch sends exactly one ring result, neither none nor a repeat.
        ASSERT_EQ(told.size(), 1u);
        const auto& look = told[0].ring;
        ASSERT_TRUE(look);
        EXPECT_EQ(*look, *runing->ringResCfgVo);
        EXPECT_EQ(runing->ring->txtName->text(), look->name);
        // White leaves the picture's own colors as they are. A ring not yet made is tinted black
        // instead.
        EXPECT_EQ(runing->ring->imgRing->color, glm::vec4(1, 1, 1, 1));
    }
    // 50 + 5 + 1 light is a level-1 ring.
    EXPECT_EQ(runing->ring->txtLv->text(), rf::RingService::Instance->GetLvCode(1));
}

TEST_F(RuningTest, OpeningClearsTheTalliesAndShowsARingNotYetMade) {
    OpenWith(300, 0, 0);
    SendCatch(200, AtomPowerType::Normal);
    Frames(1);
    ASSERT_EQ(runing->GetCurrValue(AtomPowerType::Normal), 200);
    // The same screen object is closed and opened again, so anything the open does not reset would
    // show up in the checks below.
    Exec("UI://UI_Runing/Close");
    OpenWith(400, 0, 0);
    EXPECT_EQ(runing->GetCurrValue(AtomPowerType::Normal), 0);
    EXPECT_FLOAT_EQ(runing->sliders[0].slider->value(), 0);
    EXPECT_EQ(Caption(runing->sliders[0]), "普通(0/400)");
    EXPECT_EQ(runing->ring->txtName->text(), "???");
    EXPECT_EQ(runing->ring->txtLv->text(), rf::RingService::Instance->GetLvCode(1));
    EXPECT_EQ(runing->ring->imgRing->color, glm::vec4(0, 0, 0, 1));
}

TEST_F(RuningTest, TheTimerShowsMinutesAndWholeSeconds) {
    OpenWith(300, 0, 0);
    // Fractions of a second are cut, so 9.5 shows 00:09. Yet 59.9996 shows 01:00, which is what
    // rounding to milliseconds before the cut gives. 3725 seconds are 1 h 2 min 5 s, of which only
    // 02:05 remains.
    const std::pair<float, const char*> cases[] = {
        {90.4f, "01:30"}, {0.4f, "00:00"}, {59.9996f, "01:00"},
        {30.0f, "00:30"}, {9.5f, "00:09"}, {3725.0f, "02:05"},  // hours are not shown
    };
    for (auto [seconds, text] : cases) {
        SendTimeLeft(seconds);
        Frames(1);
        EXPECT_EQ(runing->txtCDTimer->text(), text) << seconds;
    }
}

TEST_F(RuningTest, DurationFormats) {
    // Literal characters in a pattern need a backslash or single quotes. 3725.5 seconds split into
    // 1 h, 2 min, 5 s and 500 ms.
    EXPECT_EQ(UICtrl_Runing::FormatStr("hh\\:mm\\:ss\\.fff", 3725.5f), "01:02:05.500");
    EXPECT_EQ(UICtrl_Runing::FormatStr("m' min 's' s'", 61.0f), "1 min 1 s");
    // 90000 seconds are one day of 86400 and one hour of 3600, hence 1.01.
    EXPECT_EQ(UICtrl_Runing::FormatStr("d\\.hh", 90000.0f), "1.01");
    // Capital F drops trailing zeros, so .50 becomes .5, while the lower-case fff above keeps 500.
    EXPECT_EQ(UICtrl_Runing::FormatStr("ss\\.FF", 2.5f), "02.5");
    EXPECT_THROW(UICtrl_Runing::FormatStr("mm:ss", 1.0f), std::exception);  // an unescaped colon
    EXPECT_THROW(UICtrl_Runing::FormatStr("mmm", 1.0f), std::exception);
}

TEST_F(RuningTest, PauseStopsNormalSpeedAndRestoresItFromAnyOther) {
    // Each pair is the speed before and after. Just the exact value 1 pauses; 0, 0.5 and 2 all go
    // to 1, so a changed speed is not remembered.
    const std::pair<float, float> cases[] = {{1, 0}, {0, 1}, {0.5f, 1}, {2, 1}};
    for (auto [before, after] : cases) {
        engine::Time::SetTimeScale(before);
        runing->OnClickPause();
        EXPECT_EQ(engine::Time::timeScale(), after) << before;
    }
    OpenWith(300, 0, 0);
    engine::Time::SetTimeScale(1);
    auto* pause = Child(runing, "btnPause");
    ASSERT_NE(pause, nullptr);
    Tap(pause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // This tap comes while the time scale is 0, so the button has to respond with game time
    // standing still.
    Tap(pause);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(RuningTest, CancelSendsCannelWithTheRunsParameters) {
    MachineIn(FsmEnumStatus::Running);
    auto params = rf::NewEvtParam();
    (*params)["HeroId"] = std::string("aqing");
    OpenWith(80, 0, 0, params);
    Tap(Child(runing, "btnCannel"));
    // One tap makes one transition. The log starts empty because MachineIn clears it.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].status, FsmEnumStatus::Editor);
    EXPECT_EQ(entered[0].evt, FsmEvt::Cannel);
    // Compares the pointers: the very bag given to the screen travels on, not a copy of it.
    EXPECT_EQ(entered[0].params, params);
}

TEST_F(RuningTest, DevelopmentButtonsExistOnlyInTheDevelopmentEnvironment) {
    EXPECT_FALSE(rf::Utils::isEditor());
    // Child also finds inactive widgets, so null means the button was never built, not that it is
    // hidden.
    EXPECT_EQ(Child(runing, "btnDebug_Finish"), nullptr);
    EXPECT_EQ(Child(runing, "btnDebug_Fail"), nullptr);
    EXPECT_NE(Child(runing, "btnPause"), nullptr);
    EXPECT_NE(Child(runing, "btnCannel"), nullptr);
}

TEST_F(RuningEditorTest, DevelopmentButtonsExistOnlyInTheDevelopmentEnvironment) {
    EXPECT_NE(Child(runing, "btnDebug_Finish"), nullptr);
    EXPECT_NE(Child(runing, "btnDebug_Fail"), nullptr);
}

TEST_F(RuningEditorTest, FinishReportsHalfAgainTheBestOrTheRequest) {
    struct Case {
        const char* hero;
        int32_t best;  // 0: none recorded
        int32_t reported;
    };
    // The reported amount is one and a half times the base, cut to a whole number: 25 gives 37,
    // 110 gives 165 and 333 gives 499. The order matters, because the first xiaomu row needs no
    // best recorded and the later one records 100.
    const Case cases[] = {
        {"xiaomu", 0, 37},     // asks for 25
        {"laohei", 0, 165},    // asks for 110
        {"tiechui", 0, 390},   // asks for 260
        {"xiaomu", 100, 150},  // the best counts once there is one
        {"aqing", 333, 499},   // truncated
    };
    for (const Case& c : cases) {
        if (c.best > 0) {
            ASSERT_TRUE(rf::PlayerData::curr->Try2SetMaxML(c.hero, c.best));
        }
        MachineIn(FsmEnumStatus::Running);
        auto params = rf::NewEvtParam();
        (*params)["HeroId"] = std::string(c.hero);
        // Left from an earlier run: replaced, or dropped.
        (*params)["has_ML"] = int32_t{999};
        (*params)["RingResCfgVo"] = rf::RingService::Instance->GetRandomResVo(1, 0, 0);
        // The bar's maximum of 10 plays no part in the result, which comes from the hero's request
        // or best.
        OpenWith(10, 0, 0, params);
        Tap(Child(runing, "btnDebug_Finish"));
        ASSERT_EQ(entered.size(), 1u) << c.hero;
        EXPECT_EQ(entered[0].status, FsmEnumStatus::Settlement);
        EXPECT_EQ(entered[0].evt, FsmEvt::FinishRun);
        EXPECT_EQ(entered[0].params, params);
        // All three kinds get the same amount, whichever of them the hero asked for.
        for (const char* key : {"has_ML", "has_LML", "has_FML"})
            EXPECT_EQ(rf::GetParam<int32_t>(params, key), c.reported) << c.hero << " " << key;
        // No catch yet, so no look to pass on.
        EXPECT_EQ(params->count("RingResCfgVo"), 0u);
        Exec("UI://UI_Runing/Close");
    }
}

TEST_F(RuningEditorTest, FinishCarriesTheLookOfTheLastCatch) {
    MachineIn(FsmEnumStatus::Running);
    auto params = rf::NewEvtParam();
    (*params)["HeroId"] = std::string("xiaomu");
    OpenWith(40, 0, 0, params);
    SendCatch(10, AtomPowerType::FengMo);
    Frames(1);
    // Checked first, since two empty looks would compare equal in the last line and prove nothing.
    ASSERT_TRUE(runing->ringResCfgVo);
    runing->OnClickDebug_Finish();
    EXPECT_EQ(rf::GetParam<rf::RingResCfgVo>(params, "RingResCfgVo"), runing->ringResCfgVo);
}

TEST_F(RuningEditorTest, FailReportsFiveLightAndNoLook) {
    MachineIn(FsmEnumStatus::Running);
    auto params = rf::NewEvtParam();
    (*params)["HeroId"] = std::string("xiaomu");
    (*params)["RingResCfgVo"] = rf::RingService::Instance->GetRandomResVo(1, 0, 0);
    OpenWith(40, 0, 0, params);
    // This catch gives the screen a look of its own, so the failure has to leave out both that one
    // and the one already in the bag. The 10 caught is not reported either.
    SendCatch(10, AtomPowerType::Normal);
    Frames(1);
    Tap(Child(runing, "btnDebug_Fail"));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].evt, FsmEvt::FinishRun);
    EXPECT_EQ(rf::GetParam<int32_t>(params, "has_ML"), 5);
    EXPECT_EQ(rf::GetParam<int32_t>(params, "has_LML"), 0);
    EXPECT_EQ(rf::GetParam<int32_t>(params, "has_FML"), 0);
    EXPECT_EQ(params->count("RingResCfgVo"), 0u);
}

TEST_F(RuningEditorTest, TapsOverTheBoardGoThroughTheScreen) {
    OpenWith(300, 100, 0);
    auto overUI = [&](float x, float y) {
        // The pointer's new place counts once a frame has run, so the frame comes before the
        // question.
        engine::Input::InjectMouseMove(x, y);
        Frames(1);
        return rf::Utils::TouchOnUI();
    };
    // The board covers reference x 190..890 and y 410..1510; at 540 x 960 that is half.
    for (float rx = 200; rx <= 880; rx += 85)
        for (float ry = 420; ry <= 1500; ry += 90)
            EXPECT_FALSE(overUI(rx / 2, 960 - ry / 2)) << rx << "," << ry;
    // The buttons below the board do take the pointer.
    auto* pause = Child(runing, "btnPause");
    // The middle is taken from the local rect and then transformed, which holds for any pivot.
    auto* rt = pause->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->rect();
    glm::vec3 p = pause->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    // Shows that the probe can answer yes; without it, one that always said no would pass the
    // whole grid above.
    EXPECT_TRUE(overUI(p.x, p.y));
}

TEST_F(RuningEditorTest, ScreenshotMidRun) {
    OpenWith(300, 120, 0);
    SendTimeLeft(17.3f);
    SendCatch(180, AtomPowerType::Normal);
    SendCatch(45, AtomPowerType::FengMo);
    Frames(2);
    EXPECT_EQ(runing->txtCDTimer->text(), "00:17");
    // Only a non-empty result is required here; the picture itself is not compared.
    EXPECT_FALSE(Screenshot("runing_mid_run").empty());
}

TEST_F(RuningTest, ScreenshotMidRunRelease) {
    OpenWith(360, 0, 50);
    SendTimeLeft(30.0f);
    Frames(1);
    // Taken before any catch, so the picture has the black, unnamed ring.
    EXPECT_FALSE(Screenshot("runing_open").empty());  // a ring not made yet
    SendTimeLeft(24.8f);
    // 420 of 360 puts a full bar whose count has gone past the request into the second picture.
    SendCatch(420, AtomPowerType::Normal);
    SendCatch(15, AtomPowerType::TuLong);
    Frames(2);
    EXPECT_FALSE(Screenshot("runing_mid_run_release").empty());
}

}  // namespace
}  // namespace runscreens
