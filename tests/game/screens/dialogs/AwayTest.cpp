// The side overlay: its help panel opens and closes, it answers its
// addresses, and away from its button every tap goes through to the board.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Away.h"
#include "support/ScreenFixture.h"

namespace {

class AwayTest : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override { screen = rf::BuildUI_Away(canvas); }
    rf::UICtrl_Away* away() { return screen->GetComponent<rf::UICtrl_Away>(); }
    engine::GameObject* screen = nullptr;
};

TEST_F(AwayTest, HelpPanelOpensAndCloses) {
    EXPECT_FALSE(screen->activeSelf());
    Exec("UI://UI_Away/Open");
    ASSERT_TRUE(away()->IsShow());
    ASSERT_NE(away()->panel_q, nullptr);
    EXPECT_EQ(away()->panel_q->name(), "panel_q");
    EXPECT_FALSE(away()->panel_q->activeSelf());
    Tap(screen->FindDescendant("btn_Q"));
    EXPECT_TRUE(away()->panel_q->activeSelf());
    Tap(screen->FindDescendant("btn_CloseQ"));
    EXPECT_FALSE(away()->panel_q->activeSelf());
    Exec("UI://UI_Away/Close");
    EXPECT_FALSE(away()->IsShow());
}

TEST_F(AwayTest, OnlyTheHelpAndLanguageButtonsTakeTapsWhileThePanelIsClosed) {
    Exec("UI://UI_Away/Open");
    std::vector<std::string> takers;
    for (engine::Graphic* g : screen->GetComponentsInChildren<engine::Graphic>(false))
        if (g->raycastTarget) takers.push_back(g->gameObject()->name());
    EXPECT_EQ(takers, (std::vector<std::string>{"btn_Q", "btnLanguage"}));
    // And the buttons sit beside the furnace board (reference x 190..890), not over it.
    for (const char* name : {"btn_Q", "btnLanguage"}) {
        engine::Rect r = screen->FindDescendant(name)->GetComponent<engine::RectTransform>()->WorldRect();
        // World rectangles are in pixels of the 540-wide screen: half the reference.
        EXPECT_LE(r.x + r.width, 190.0f / 2) << name;
    }
}

TEST_F(AwayTest, Screenshot) {
    Exec("UI://UI_Away/Open");
    ASSERT_FALSE(Screenshot("away").empty());
    away()->OnClick_Q();
    Frames(1);
    ASSERT_FALSE(Screenshot("away_help").empty());
}

}  // namespace
