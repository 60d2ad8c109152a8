// The banner: which texts show and in which order, its slide on the virtual
// clock, and that it drops what arrives while it plays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGraphic.h"
#include "framework/bus/EventBus.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtlr_BigTipes.h"
#include "game/screens/UIItem_BigTipes.h"
#include "support/ScreenFixture.h"

namespace {

using rf::Evts;

// Drives the banner through the event bus and watches it frame by frame. Send broadcasts a text;
// Run advances the frames and adds to shown each text it sees starting, with wasOn and lastText
// carrying the previous frame's state from one call to the next. A test that reads shown must
// therefore advance with Run, since Frames alone records nothing. The sliding test goes round the
// bus and calls PlayAinm directly, to measure positions against the engine's clock.
class BigTipesTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override { host = rf::BuildUICtlr_BigTipes(canvas); }
    rf::UIItem_BigTipes* banner() { return host->GetComponent<rf::UICtlr_BigTipes>()->bigTipes; }
    float X() { return banner()->transform().localPosition().x; }
    void Send(const std::string& text) {
        rf::EventBus* bus = rf::EventBus::instance;
        bus->broadcast(bus->GetNewMsg(Evts::BigTipes, text));
    }
    // Runs n frames and notes every new text the banner starts showing.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            bool on = banner()->gameObject()->activeSelf() && banner()->isPlaying;
            // A start is either a banner that was not playing in the frame before, or a new text
            // during play, so a text that cut into a running banner would be noted too.
            if (on && (!wasOn || banner()->txtTitle->text() != lastText))
                shown.push_back(banner()->txtTitle->text());
            wasOn = on;
            lastText = banner()->txtTitle->text();
        }
    }
    engine::GameObject* host = nullptr;
    std::vector<std::string> shown;
    bool wasOn = false;
    std::string lastText;
};

TEST_F(BigTipesTest, HostIsShownAndTheBannerWaitsHidden) {
    EXPECT_TRUE(host->activeSelf());
    EXPECT_FALSE(banner()->gameObject()->activeSelf());
    EXPECT_FALSE(banner()->isPlaying);
    EXPECT_EQ(banner()->gameObject()->name(), "bigTipes");
    // It plays over the running furnace: nothing of it takes a tap.
    for (engine::Graphic* g : host->GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name();
}

TEST_F(BigTipesTest, OneTextAtATimeLaterOnesWhilePlayingAreDropped) {
    // Frames at 60 per second: a banner plays 2 s = 120 frames.
    struct Send_ {
        int atFrame;
        const char* text;
    };
    struct Case {
        std::vector<Send_> sends;
        std::vector<std::string> shown;
    };
    // In the third case A plays from frame 0 to about frame 120: B at 30 is lost, not queued for
    // later, and C at 150 finds the banner free.
    const Case cases[] = {
        {{{0, "熔炼开始！"}}, {"熔炼开始！"}},
        {{{0, "熔炼开始！"}, {60, "时间到！"}}, {"熔炼开始！"}},  // within 2 s: dropped
        {{{0, "A"}, {30, "B"}, {150, "C"}}, {"A", "C"}},          // after the first ended
        {{{0, "A"}, {150, "B"}, {300, "C"}}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // The cases share one banner, so the record is cleared for each. The banner itself is idle
        // again after the 200 frames that end the case before.
        shown.clear();
        wasOn = false;
        int frame = 0;
        for (const Send_& s : c.sends) {
            // The table gives frames from the start of the case, so only the gap is run: sends at
            // 0, 150 and 300 run 0, 150 and 150 frames.
            Run(s.atFrame - frame);
            frame = s.atFrame;
            Send(s.text);
        }
        Run(200);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(banner()->isPlaying);
        EXPECT_FALSE(banner()->gameObject()->activeSelf());
    }
}

TEST_F(BigTipesTest, TheWarningSentEveryFrameShowsOnce) {
    // The furnace repeats "last 5 seconds" in every frame of that second.
    for (int i = 0; i < 60; ++i) {
        Send("最后5秒");
        Run(1);
    }
    // The sends end at frame 60, halfway through the banner, so none arrives once it is free
    // again. Sends going on past frame 120 would start it a second time.
    Run(120);
    EXPECT_EQ(shown, std::vector<std::string>{"最后5秒"});
}

TEST_F(BigTipesTest, SlidesInRestsAndSlidesOutOverTwoSeconds) {
    const float y = banner()->transform().localPosition().y;
    const float w = banner()->ScreenWidth();
    EXPECT_FLOAT_EQ(w, 1080.0f);  // the 540-pixel screen is 1080 canvas units wide
    banner()->PlayAinm("你刷新了最高记录");
    ASSERT_TRUE(banner()->isPlaying);
    EXPECT_TRUE(banner()->gameObject()->activeSelf());
    const float t0 = engine::Time::time();
    // Steps frames until the given time after t0 and returns x there. The clock only runs forward,
    // so the calls must come with rising times; the small margin keeps float rounding from costing
    // an extra frame.
    auto at = [&](float seconds) {
        while (engine::Time::time() - t0 < seconds - 1e-4f) Frames(1);
        return X();
    };
    EXPECT_NEAR(at(0.0f), -w, 1.0f);
    const float quarter = at(0.25f);
    EXPECT_GT(quarter, -w);
    EXPECT_LT(quarter, 0.0f);
    EXPECT_NEAR(at(0.55f), 0.0f, 0.5f);
    EXPECT_NEAR(at(1.45f), 0.0f, 0.5f);  // rests in the middle for a second
    // It leaves on the side opposite to its entry: in from -1080 to 0, out from 0 towards 1080.
    const float leaving = at(1.75f);
    EXPECT_GT(leaving, 0.0f);
    EXPECT_LT(leaving, w);
    EXPECT_TRUE(banner()->isPlaying);
    at(2.05f);
    EXPECT_FALSE(banner()->isPlaying);
    EXPECT_FALSE(banner()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(banner()->transform().localPosition().y, y);
}

TEST_F(BigTipesTest, OtherMessagesAreIgnored) {
    rf::EventBus* bus = rf::EventBus::instance;
    // Both messages carry a string just as a banner's does, so only the code can tell them apart.
    bus->broadcast(bus->GetNewMsg(Evts::ItemGet, std::string("不是横幅")));
    bus->broadcast(bus->GetNewMsg(Evts::MsgStr_ItemGeted, std::string("也不是")));
    Run(5);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(banner()->gameObject()->activeSelf());
}

TEST_F(BigTipesTest, Screenshot) {
    Send("熔炼开始！");
    Frames(1);
    // Counted from one frame after the send: 0.22 s falls within the slide in, 1.0 s within the
    // rest.
    const float t0 = engine::Time::time();
    while (engine::Time::time() - t0 < 0.22f) Frames(1);
    ASSERT_FALSE(Screenshot("bigtipes_sliding").empty());
    while (engine::Time::time() - t0 < 1.0f) Frames(1);
    ASSERT_FALSE(Screenshot("bigtipes_resting").empty());
}

}  // namespace
