// The animating behaviours: the heartbeat's scale, the jump's height, the
// turning model and the timed fade-out, sampled at chosen moments.
#include <glm/gtc/quaternion.hpp>

#include "PresentationFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Ainm_Jump.h"
#include "game/presentation/Ani_Rotate.h"
#include "game/presentation/Anim_Heart.h"
#include "game/presentation/HideOnSeconds.h"
#include "support/LogCapture.h"

namespace prestest {
namespace {

using engine::GameObject;

TEST_F(PresentationTest, HeartBeatsTwiceThenRests) {
    auto* go = GameObject::Create("heart");
    auto* heart = go->AddComponent<rf::Anim_Heart>();
    heart->maxScale = {3, 3, 3};
    heart->minScale = {1, 1, 1};
    // Start builds the sequence, which plays a frame's time in that same frame.
    float t0 = engine::Time::time();
    Frames(1);
    // Seconds into the beat and the scale then. Steps end on their targets
    // (the ease is flat there); the rest holds the small scale until 1.3 s,
    // when the beat starts again from the top.
    struct Case {
        float at;
        float scale;
    };
    const Case cases[] = {{0.2f, 3},  {0.4f, 1}, {0.6f, 3}, {0.8f, 1}, {1.0f, 1},
                          {1.25f, 1}, {1.5f, 3}, {1.7f, 1}, {1.9f, 3}, {2.1f, 1}};
    for (const Case& c : cases) {
        RunUntil(t0, c.at);
        SCOPED_TRACE(testing::Message() << "at " << c.at << "s");
        EXPECT_NEAR(go->transform().localScale().x, c.scale, 0.05f);
        EXPECT_NEAR(go->transform().localScale().y, c.scale, 0.05f);
    }
}

TEST_F(PresentationTest, HeartIsMidSwellBetweenSteps) {
    auto* go = GameObject::Create("heart");
    go->AddComponent<rf::Anim_Heart>();
    Frames(1);
    float t0 = engine::Time::time();
    RunUntil(t0, 0.1f);
    float s = go->transform().localScale().x;
    EXPECT_GT(s, 1.2f);
    EXPECT_LT(s, 1.95f);
}

struct JumpFixture : PresentationTest {
    GameObject* canvas = nullptr;
    GameObject* item = nullptr;
    engine::RectTransform* rt = nullptr;
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        item = engine::CreateUIObject("item", canvas);
        rt = item->GetComponent<engine::RectTransform>();
        rt->SetAnchoredPosition({10, 20});
    }
    glm::vec2 pos() const { return rt->anchoredPosition(); }
};

TEST_F(JumpFixture, HopsFiveUnitsInPlaceBackAndForth) {
    auto* jump = item->AddComponent<rf::Ainm_Jump>();
    EXPECT_EQ(jump->initPos, glm::vec2(10, 20));
    Frames(1);
    float t0 = engine::Time::time();
    // The top of a hop after a quarter second, on the ground after half a
    // second, and the same again played backwards.
    struct Case {
        float at;
        float y;
    };
    const Case cases[] = {{0.25f, 25}, {0.5f, 20}, {0.75f, 25}, {1.0f, 20}, {1.25f, 25}};
    for (const Case& c : cases) {
        RunUntil(t0, c.at);
        SCOPED_TRACE(testing::Message() << "at " << c.at << "s");
        EXPECT_NEAR(pos().y, c.y, 0.15f);
        EXPECT_NEAR(pos().x, 10, 1e-3);
    }
}

TEST_F(JumpFixture, DisablingLandsAtTheRecordedPlaceAndReEnablingStartsFromIt) {
    auto* jump = item->AddComponent<rf::Ainm_Jump>();
    Frames(10);
    ASSERT_GT(pos().y, 21.0f);  // in the air
    jump->SetEnabled(false);
    EXPECT_EQ(pos(), glm::vec2(10, 20));
    Frames(3);
    EXPECT_EQ(pos(), glm::vec2(10, 20));  // nothing moves it any more

    rt->SetAnchoredPosition({200, 300});
    jump->SetEnabled(true);
    EXPECT_EQ(pos(), glm::vec2(10, 20));
    EXPECT_EQ(jump->initPos, glm::vec2(10, 20));
    Frames(10);
    EXPECT_NEAR(pos().x, 10, 1e-3);
    EXPECT_GT(pos().y, 21.0f);
    EXPECT_LE(pos().y, 25.01f);
}

TEST_F(PresentationTest, JumpWithoutLayoutRectangleLogsAndStaysPut) {
    rftest::LogCapture log;
    auto* go = GameObject::Create("plain");
    go->transform().SetLocalPosition({1, 2, 0});
    go->AddComponent<rf::Ainm_Jump>();
    Frames(15);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1);
    EXPECT_EQ(go->transform().localPosition(), glm::vec3(1, 2, 0));
}

TEST_F(PresentationTest, RotateTurnsAboutItsOwnAxisOnUnscaledTime) {
    auto* self = GameObject::Create("spinner");
    auto* other = GameObject::Create("model");
    // Tilted so that its own up axis differs from the world's.
    other->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    glm::quat start = other->transform().localRotation();
    auto* rot = self->AddComponent<rf::Ani_Rotate>();
    rot->speed = 90;
    rot->model = other;
    engine::Time::SetTimeScale(0);  // paused: it keeps turning
    Frames(60);
    // One second: 90 degrees about the model's own up axis.
    glm::quat turned = glm::inverse(start) * other->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90.0f, 1.0f);
    glm::vec3 axis = glm::axis(turned);
    EXPECT_NEAR(axis.y, 1.0f, 1e-3);
    EXPECT_EQ(self->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PresentationTest, RotateTurnsItsOwnObjectWithoutAModel) {
    auto* self = GameObject::Create("spinner");
    auto* rot = self->AddComponent<rf::Ani_Rotate>();
    rot->dir = {0, 0, 1};
    Frames(30);  // half a second at 10 degrees a second
    EXPECT_NEAR(self->transform().localEulerAngles().z, 5.0f, 0.5f);
}

struct HideFixture : PresentationTest {
    GameObject* canvas = nullptr;
    GameObject* tip = nullptr;
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        tip = engine::CreateUIObject("tip", canvas);
    }
};

TEST_F(HideFixture, ResetPlayShowsThenFadesOutAndHides) {
    auto* group = tip->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.2f);
    auto* hide = tip->AddComponent<rf::HideOnSeconds>();
    hide->seconds = 2;
    tip->SetActive(false);
    float t0 = engine::Time::time();
    hide->ResetPlay();
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    struct Case {
        float at;
        float alphaMin, alphaMax;
        bool shown;
    };
    const Case cases[] = {
        {1.9f, 1.0f, 1.0f, true},   // still waiting
        {2.5f, 0.2f, 0.8f, true},   // fading
        {3.1f, 0.0f, 0.0f, false},  // gone
    };
    for (const Case& c : cases) {
        RunUntil(t0, c.at);
        SCOPED_TRACE(testing::Message() << "at " << c.at << "s");
        EXPECT_GE(group->alpha(), c.alphaMin - 1e-4f);
        EXPECT_LE(group->alpha(), c.alphaMax + 1e-4f);
        EXPECT_EQ(tip->activeSelf(), c.shown);
    }
}

TEST_F(HideFixture, ResetPlayMidFadeStartsTheCountAgain) {
    auto* group = tip->AddComponent<engine::CanvasGroup>();
    auto* hide = tip->AddComponent<rf::HideOnSeconds>();
    hide->seconds = 1;
    hide->ResetPlay();
    float t0 = engine::Time::time();
    RunUntil(t0, 1.5f);
    ASSERT_LT(group->alpha(), 0.9f);
    float t1 = engine::Time::time();
    hide->ResetPlay();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    RunUntil(t1, 0.9f);  // the old fade would have hidden it by now
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(tip->activeSelf());
    RunUntil(t1, 2.1f);
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(HideFixture, PlayAddsAGroupWhenThereIsNone) {
    auto* hide = tip->AddComponent<rf::HideOnSeconds>();
    hide->seconds = 0.5f;
    hide->Play();
    ASSERT_NE(tip->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(hide->canvasGroup.get(), tip->GetComponent<engine::CanvasGroup>());
    Frames(100);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FLOAT_EQ(tip->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

}  // namespace
}  // namespace prestest
