// The welcome screen: the tap that logs in, the credits panel, the one-time
// greeting, and the walking figures behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "WelcomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheetAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/ui/URIHelper.h"
#include "game/screens/PixelCharacter.h"
#include "game/screens/UICtrl_Welcome.h"
#include "game/screens/WelcomeAinm.h"
#include "game/services/OnceService.h"

namespace {

using welcometest::WelcomeFixture;

class WelcomeTest : public WelcomeFixture {
protected:
    rf::UICtrl_Welcome* ctrl() { return welcome->GetComponent<rf::UICtrl_Welcome>(); }
    rf::WelcomeAinm* anim() { return welcome->GetComponentInChildren<rf::WelcomeAinm>(true); }
    int TipsSent() const {
        int n = 0;
        for (const auto& u : recorder.urls) n += u.rfind("UI://UI_Tipes/Open", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(WelcomeTest, TheGreetingTipComesWithTheFirstShowingOnly) {
    Exec("UI://UI_Welcome/Open");
    ASSERT_TRUE(welcome->activeSelf());
    ASSERT_EQ(TipsSent(), 1);
    const std::string& url = recorder.urls.back();
    auto parsed = rf::URIHelper::Parse(url);
    ASSERT_TRUE(parsed);
    auto p = rf::URIHelper::GetParmaMap(parsed->query);
    // The texts travel escaped and read back as written.
    EXPECT_EQ(rf::URIHelper::UnEscapeDataString(p["title"]), "聚光灯");
    EXPECT_EQ(rf::URIHelper::UnEscapeDataString(p["msg"]), "欢迎你参加试玩，希望大家可以在论坛多提意见，我爱你们");
    EXPECT_EQ(rf::OnceService::Instance->onceDb["jgd"], 1);

    Exec("UI://UI_Welcome/Close");
    Exec("UI://UI_Welcome/Open");
    EXPECT_EQ(TipsSent(), 1);
    // A later start reads the count back from the save.
    Exec("UI://UI_Welcome/Close");
    rf::OnceService::Create().LoadData();
    Exec("UI://UI_Welcome/Open");
    EXPECT_EQ(TipsSent(), 1);
}

TEST_F(WelcomeTest, TapsOnThePanelButtonsAndAnywhereElse) {
    Exec("UI://UI_Welcome/Open");
    engine::GameObject* anywhere = Find("btnClick");
    engine::GameObject* open = Find("btn_Zz");
    engine::GameObject* close = Find("btnClose_Zz");
    ASSERT_TRUE(anywhere && open && close && ctrl()->panel_zz);
    EXPECT_EQ(ctrl()->panel_zz->name(), "panel_zz");
    struct Step {
        engine::GameObject* tap;
        bool panelAfter;
        int loginsAfter;
    };
    const Step steps[] = {
        {open, true, 0},       // the credits open, and the tap goes no further
        {anywhere, true, 0},   // the open panel swallows taps behind it
        {close, false, 0},     // closed again
        {anywhere, false, 1},  // now a tap logs in
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        Tap(steps[i].tap);
        Frames(1);
        EXPECT_EQ(ctrl()->panel_zz->activeSelf(), steps[i].panelAfter) << "step " << i;
        EXPECT_EQ(hero->entered, steps[i].loginsAfter) << "step " << i;
    }
    EXPECT_EQ(flowMgr->GetCurrStatus(), rf::FsmEnumStatus::Hero);
    EXPECT_EQ(hero->lastEvt, rf::FsmEvt::LoginSuccess);
    EXPECT_EQ(hero->lastParams, nullptr);  // the login carries no parameters
}

TEST_F(WelcomeTest, TheScreenIgnoresBusMessages) {
    Exec("UI://UI_Welcome/Open");
    ctrl()->OnClick_Zz();
    rf::EventBus* bus = rf::EventBus::instance;
    rf::GameMsg* stop = bus->GetNewMsg(rf::Evts::BulletCommentPlay);
    rf::WriteBulletCommentPlay(*stop, 0);
    bus->broadcast(stop);
    rf::GameMsg* shown = bus->GetNewMsg(rf::Evts::MsgStr_UI_Show);
    rf::WriteUIShow(*shown, {"UI_Welcome", true});
    bus->broadcast(shown);
    Frames(2);
    EXPECT_TRUE(ctrl()->panel_zz->activeSelf());
    EXPECT_EQ(hero->entered, 0);
}

// Where the figures are and what they do at a moment of the cycle.
struct Phase {
    float at;          // seconds after the screen opened
    const char* boss;  // the boss's clip
    const char* hero;  // every hero's clip
    bool turned;       // half turn about the vertical axis
    float walked;      // share of one walk away from the start place (leftwards)
    bool talk, sos, rings;
};

TEST_F(WelcomeTest, TheBandWalksOutAndBackOverAndOver) {
    Exec("UI://UI_Welcome/Open", 1);
    const float opened = engine::Time::time();
    rf::WelcomeAinm* a = anim();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->boss, nullptr);
    ASSERT_EQ(a->heros.size(), 4u);
    ASSERT_EQ(a->rings.size(), 4u);
    std::vector<rf::PixelCharacter*> all = a->heros;
    all.push_back(a->boss);
    std::vector<float> startX;
    for (auto* c : all) startX.push_back(c->transform().localPosition().x);

    const Phase phases[] = {
        {0.5f, "idle", "idle", false, 0.0f, false, false, false},  // a second's rest first
        {3.5f, "run", "walk", false, 0.5f, true, false, false},    // halfway out
        {5.9f, "run", "walk", false, 0.98f, true, false, false},   // nearly at the far end
        {8.5f, "run", "walk", true, 0.5f, false, true, true},      // halfway back, rings up
        {13.5f, "run", "walk", false, 0.5f, true, false, false},   // and out again
        {18.5f, "run", "walk", true, 0.5f, false, true, true},     // and back again, from the same place
    };
    for (const Phase& ph : phases) {
        Seconds(opened + ph.at - engine::Time::time());
        for (size_t i = 0; i < all.size(); ++i) {
            rf::PixelCharacter* c = all[i];
            const std::string who = c->gameObject()->name() + " at " + std::to_string(ph.at);
            ASSERT_NE(c->animator(), nullptr) << who;
            EXPECT_EQ(c->animator()->currentClip(), c == a->boss ? ph.boss : ph.hero) << who;
            const glm::quat q = c->transform().localRotation();
            const glm::vec3 facing = q * glm::vec3(1, 0, 0);
            EXPECT_NEAR(facing.x, ph.turned ? -1.0f : 1.0f, 1e-4f) << who;
            // A couple of frames either way.
            EXPECT_NEAR(c->transform().localPosition().x, startX[i] - ph.walked * a->moveDistance, 6.0f)
                << who;
            EXPECT_NE(c->GetComponent<engine::Image>()->sprite(), nullptr) << who;
        }
        EXPECT_EQ(a->bossTalk->gameObject()->activeSelf(), ph.talk) << ph.at;
        EXPECT_EQ(a->bossTalkSOS->gameObject()->activeSelf(), ph.sos) << ph.at;
        for (auto* r : a->rings) EXPECT_EQ(r->activeSelf(), ph.rings) << ph.at;
    }
}

TEST_F(WelcomeTest, TheFiguresStepThroughTheirFramesOnTheCanvas) {
    Exec("UI://UI_Welcome/Open", 1);
    Seconds(2.0f);
    rf::PixelCharacter* boss = anim()->boss;
    auto* img = boss->GetComponent<engine::Image>();
    std::set<const engine::Sprite*> shown;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        shown.insert(img->sprite().get());
    }
    // Half a second of the run clip shows every one of its six frames.
    EXPECT_EQ(shown.size(), 6u);
    // The animator's own renderer never draws: the canvas shows the figure.
    auto* holder = boss->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->enabled());
}

TEST(PixelCharacterTest, WalkingVariantsPickTheirClips) {
    EXPECT_STREQ(rf::PixelCharacter::WalkClip(0), "walk");
    EXPECT_STREQ(rf::PixelCharacter::WalkClip(1), "run");
}

TEST_F(WelcomeTest, ScreenshotsOfTheWelcome) {
    Exec("UI://UI_Welcome/Open", 1);
    rf::EventBus* bus = rf::EventBus::instance;
    for (const char* line : {"前排围观铁匠小哥", "这炉子看起来很贵的样子", "666"}) {
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::BulletCommentSend);
        rf::WriteBulletComment(*m, line);
        bus->broadcast(m);
        Seconds(1.2f);
    }
    Seconds(0.4f);
    EXPECT_FALSE(Screenshot("welcome_walk_out").empty());
    Seconds(5.0f);
    EXPECT_FALSE(Screenshot("welcome_walk_back").empty());
    ctrl()->OnClick_Zz();
    Frames(2);
    EXPECT_FALSE(Screenshot("welcome_panel").empty());
}

}  // namespace
