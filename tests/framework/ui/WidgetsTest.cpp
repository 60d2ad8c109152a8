/*
 * Covers three widget behaviours: a number label that eases towards its target, objects that hide
 * on pad-like screen shapes, and a runner that passes updates on to screens. The AniNumber tests
 * build a label, number and counting sound through Make, set a target, then step frames and read
 * the label text. Timed checks loop on engine time instead of a fixed number of frames, so they do
 * not depend on the frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/audio/SoundSrc.h"
#include "framework/ui/AniNumber.h"
#include "framework/ui/HideByPad.h"
#include "framework/ui/UIUpdateRuner.h"

namespace screentest {
namespace {

class CountingSound : public rf::SoundSrc {
public:
    int plays = 0;
    void PlaySound() override { ++plays; }
};

class AniNumberTest : public ScreenTest {
protected:
    rf::AniNumber* num = nullptr;
    engine::Text* label = nullptr;
    CountingSound* sound = nullptr;

    // The text has to be set before the frame at the end, because the widget reads its starting
    // value from the label when it starts. Each call builds a new object and repoints the fields
    // at it, so a test can call this in a loop.
    void Make(const std::string& startText) {
        auto* go = engine::CreateUIObject("Count", canvas);
        label = go->AddComponent<engine::Text>();
        label->SetText(startText);
        num = go->AddComponent<rf::AniNumber>();
        sound = go->AddComponent<CountingSound>();
        num->mSoundSrc = sound;
        Frames(1);
    }
};

TEST_F(AniNumberTest, StartReadsTheLabel) {
    // The whole text must be a number: "7x" gives 0, not 7.
    const std::pair<std::string, int> cases[] = {{"12", 12}, {"-4", -4}, {"abc", 0}, {"", 0}, {"7x", 0}};
    for (const auto& [text, want] : cases) {
        Make(text);
        EXPECT_EQ(num->txtCount.get(), label) << text;
        EXPECT_EQ(num->valueCurr, want) << text;
        EXPECT_FLOAT_EQ(num->tagetValue, static_cast<float>(want)) << text;
    }
}

TEST_F(AniNumberTest, EasesInThenSnapsWithTheSound) {
    Make("0");
    num->speed = 0.5f;
    // Long enough that the time-out cannot end the easing before it gets there by itself.
    num->timeout = 100;
    num->SetTargetValue(100, false);
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
    }
    // Each frame covers half of the remaining distance: 50, 75, 87.5, 93.75 and so on. The label
    // cuts off the fraction, but the running value keeps it: stepping on from 87 would also give
    // 93, yet 96.875 and 98.4375 follow from the exact values. Close to the target it snaps to
    // 100. The loop above records changes only, so extra frames at 100 add nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"50", "75", "87", "93", "96", "98", "99", "100"}));
    EXPECT_EQ(sound->plays, 1);
}

TEST_F(AniNumberTest, FullSpeedJumpsInOneFrameWithoutTheSound) {
    Make("0");
    num->speed = 7;  // clamped to 1
    num->SetTargetValue(40, false);
    Frames(1);
    EXPECT_EQ(label->text(), "40");
    Frames(3);
    EXPECT_EQ(sound->plays, 0);
}

TEST_F(AniNumberTest, ImmediateTruncatesAndFinishes) {
    Make("5");
    // The label is checked before a frame passes, so the immediate path must write it within the
    // call; 42.9 is cut to 42, not rounded.
    num->SetTargetValue(42.9f, true);
    EXPECT_EQ(label->text(), "42");
    EXPECT_TRUE(num->done);
    Frames(2);
    EXPECT_EQ(label->text(), "42");
}

TEST_F(AniNumberTest, TimeOutSnapsOneSecondAfterTheLastTarget) {
    Make("0");
    // So slow that easing cannot reach the target in the time tested; only the time-out can finish
    // it.
    num->speed = 0.0001f;
    num->SetTargetValue(100000, false);
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 0.5f) Frames(1);
    num->SetTargetValue(200000, false);  // restarts the wait
    // The second target comes about 0.5 s after the first. At 0.9 s past it, some 1.4 s have gone
    // by since the first, so a wait that was not restarted would already have finished.
    const float t1 = engine::Time::time();
    while (engine::Time::time() - t1 < 0.9f) Frames(1);
    EXPECT_FALSE(num->done);
    EXPECT_NE(label->text(), "200000");
    while (engine::Time::time() - t1 < 1.1f) Frames(1);
    EXPECT_TRUE(num->done);
    EXPECT_EQ(label->text(), "200000");
}

TEST_F(AniNumberTest, DeferredActionsDoNotRunForTheWidget) {
    Make("0");
    int ran = 0;
    num->AddAct([&] { ++ran; });
    Frames(2);
    EXPECT_EQ(ran, 0);
}

// Text around the digit placeholders is kept, as in "x0 pts", and a pattern without placeholders
// is returned as it stands. "D3" pads the digits and does not count the minus sign. Zero under "#"
// still shows a "0".
TEST(AniNumberFormat, Patterns) {
    struct Case {
        int v;
        std::string pattern, out;
    };
    const Case cases[] = {
        {1234567, "", "1234567"},
        {-42, "", "-42"},
        {1234567, "N0", "1,234,567"},
        {999, "n0", "999"},
        {1234, "N2", "1,234.00"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {1234567, "#,##0", "1,234,567"},
        {5, "000", "005"},
        {12, "x0 pts", "x12 pts"},
        {0, "#", "0"},
        {3, "Gold", "Gold"},
    };
    for (const auto& c : cases) EXPECT_EQ(rf::AniNumber::FormatNumber(c.v, c.pattern), c.out) << c.pattern;
}

// The cut lies at a width to height ratio of 1.7: 1700x1000 keeps the object, 1699x1000 hides it,
// and portrait 540x960 falls well below. A plain object is deactivated, while a button stays
// active and only its label is disabled.
TEST_F(ScreenTest, HideByPadFollowsTheAspectRatio) {
    struct Case {
        int w, h;
        bool keep;
    };
    const Case cases[] = {
        {1024, 768, false}, {1920, 1080, true}, {1700, 1000, true}, {1699, 1000, false}, {540, 960, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set before the widgets are created, so that they see this size when they start.
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(rf::HideByPad::IsPad(), !c.keep);
        auto* plain = engine::CreateUIObject("Plain", canvas);
        plain->AddComponent<rf::HideByPad>();
        auto* btn = engine::CreateUIObject("Btn", canvas);
        btn->AddComponent<engine::Button>();
        auto* txt = engine::CreateUIObject("Label", btn)->AddComponent<engine::Text>();
        btn->AddComponent<rf::HideByPad>();
        Frames(1);
        EXPECT_EQ(plain->activeSelf(), c.keep);
        EXPECT_TRUE(btn->activeSelf());
        EXPECT_EQ(txt->enabled(), c.keep);
    }
}

class TickingScreen : public ProbeScreen, public rf::IOnUpdateable {
public:
    int updates = 0, seconds = 0;
    void OnUpdate() override { ++updates; }
    void OnUpdatePerSecond() override { ++seconds; }
};

TEST_F(ScreenTest, UpdateRunerDrivesScreensThatAskForIt) {
    auto* ticking = NewScreen<TickingScreen>("UI_Tick", nullptr, false);
    NewScreen("UI_Plain");
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<rf::UIUpdateRuner>();
    Frames(1);
    // Two screens exist, but only the one that implements IOnUpdateable is collected.
    ASSERT_EQ(runner->onUpdateables.size(), 1u);
    const int before = ticking->updates;
    Frames(10);
    EXPECT_EQ(ticking->updates, before + 10);
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 2.5f) Frames(1);
    // The window of 2.5 s can hold two or three second ticks, depending on how far into a second
    // it begins.
    EXPECT_GE(ticking->seconds, 2);
    EXPECT_LE(ticking->seconds, 3);
}

}  // namespace
}  // namespace screentest
