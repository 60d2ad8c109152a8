// The gold counter and the frame-rate counter: what they show, refreshed
// every frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "framework/platform/ProfileMgr.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_FPS.h"
#include "game/screens/UICtrl_ResGold.h"
#include "support/ScreenFixture.h"

namespace {

// Puts the gold and frame-rate counters on one canvas and changes only what they read: the player
// data and the profile manager's avgFps. Nothing tells a counter of a change, so a test that makes
// one runs a frame before it reads the text. Format is checked apart from any scene, and the
// frame-rate test then relies on it for its expected texts.
class CountersTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override {
        gold = rf::BuildUICtrl_ResGold(canvas)->GetComponent<rf::UICtrl_ResGold>();
        fps = rf::BuildUICtrl_FPS(canvas)->GetComponent<rf::UICtrl_FPS>();
    }
    void SetGold(int64_t g) {
        rf::PlayerData& pd = *rf::PlayerData::curr;
        // AddItem changes the amount by a difference, so the present amount is taken off first and
        // the second call lands on exactly g.
        pd.AddItem(rf::ItemID::Gold, -pd.GetItem(rf::ItemID::Gold));
        pd.AddItem(rf::ItemID::Gold, g);
    }
    rf::UICtrl_ResGold* gold = nullptr;
    rf::UICtrl_FPS* fps = nullptr;
};

TEST_F(CountersTest, GoldCounterShowsTheGoldUpToItsCap) {
    struct Case {
        int32_t max;
        int64_t gold;
        const char* shown;
    };
    // The text is the smaller of gold and cap: 150 gold shows as 99 under a cap of 99, as 10 under
    // 10 and as 150 under 1000.
    const Case cases[] = {
        {99, 0, "0"},    {99, 42, "42"},  {99, 98, "98"},  {99, 99, "99"},
        {99, 100, "99"}, {99, 150, "99"}, {10, 150, "10"}, {1000, 150, "150"},
    };
    // The cap the builder sets, checked before the loop overwrites it.
    EXPECT_EQ(gold->max, 99);
    for (const Case& c : cases) {
        gold->max = c.max;
        SetGold(c.gold);
        Frames(1);  // the next frame shows it, without anyone telling the counter
        EXPECT_EQ(gold->txtCount->text(), c.shown) << c.gold << " / " << c.max;
    }
}

TEST_F(CountersTest, CountersTakeNoTaps) {
    for (engine::GameObject* go : {gold->gameObject(), fps->gameObject()})
        for (engine::Graphic* g : go->GetComponentsInChildren<engine::Graphic>(true))
            EXPECT_FALSE(g->raycastTarget) << g->gameObject()->name();
}

TEST_F(CountersTest, GoldCounterWaitsWithoutPlayerData) {
    SetGold(5);
    Frames(1);
    // Takes the data away while the counter lives on. The next frame has nothing to read and must
    // leave the last text, 5, in place.
    rf::PlayerData::ResetForTests();
    Frames(1);
    EXPECT_EQ(gold->txtCount->text(), "5");
}

TEST(FpsFormat, ShortestDecimalForm) {
    struct Case {
        float v;
        const char* shown;
    };
    // Whole numbers carry no decimal point, and 0.1f reads 0.1, not the longer decimal value the
    // float really holds.
    const Case cases[] = {{60, "60"},        {0, "0"},      {59.5f, "59.5"},
                          {12.25f, "12.25"}, {0.1f, "0.1"}, {144, "144"}};
    for (const Case& c : cases) EXPECT_EQ(rf::UICtrl_FPS::Format(c.v), c.shown) << c.v;
}

TEST_F(CountersTest, FrameRateCounterFollowsTheProfileManager) {
    // Shown only in development builds; the test shows it by hand.
    fps->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(fps->fps->text(), "");  // no profile manager yet: nothing to show
    auto* pm = scene().CreateObject("ProfileMgr")->AddComponent<rf::ProfileMgr>();
    Frames(1);
    pm->SetEnabled(false);  // keeps its average where the test puts it
    for (float avg : {60.0f, 47.0f, 29.5f}) {
        pm->avgFps = avg;
        Frames(1);
        EXPECT_EQ(fps->fps->text(), rf::UICtrl_FPS::Format(avg));
    }
}

TEST_F(CountersTest, Screenshot) {
    SetGold(37);
    fps->gameObject()->SetActive(true);
    auto* pm = scene().CreateObject("ProfileMgr")->AddComponent<rf::ProfileMgr>();
    Frames(2);
    // Disabled before the average is set, so that the picture shows the 60 and not a measured
    // rate.
    pm->SetEnabled(false);
    pm->avgFps = 60;
    Frames(1);
    ASSERT_FALSE(Screenshot("counters").empty());
}

}  // namespace
