// Objects are told when they come into and go out of every camera's view.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"

namespace render_test {
namespace {

using namespace engine;

class VisibilityProbe : public Component {
public:
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

TEST_F(RenderTest, BecameVisibleAndInvisibleFollowTheCameras) {
    auto* sr = AddSprite("thing", Solid(100, 100, kRed));
    auto* probe = sr->gameObject()->AddComponent<VisibilityProbe>();
    Step();
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(probe->shown, 1);
    Step(3);
    EXPECT_EQ(probe->shown, 1);  // once per entry, not per frame

    sr->transform().SetPosition({3.4f, 0, 0});  // its left edge past the view's right edge at 2.8125
    Step();
    EXPECT_FALSE(sr->isVisible());
    EXPECT_EQ(probe->hidden, 1);

    cam->transform().SetPosition({1, 0, -10});  // the camera comes to it
    Step();
    EXPECT_EQ(probe->shown, 2);

    // A second camera keeps it in view while the first looks away.
    auto* other = scene().CreateObject("other")->AddComponent<Camera>();
    other->transform().SetPosition({3, 0, -10});
    cam->transform().SetPosition({-20, 0, -10});
    Step();
    EXPECT_EQ(probe->hidden, 1);
    other->cullingMask = 0;  // a camera that does not draw its layer does not see it
    Step();
    EXPECT_EQ(probe->hidden, 2);
}

TEST_F(RenderTest, SwitchingTheRendererOffHidesTheObject) {
    auto* sr = AddSprite("thing", Solid(100, 100, kRed));
    auto* probe = sr->gameObject()->AddComponent<VisibilityProbe>();
    Step();
    ASSERT_EQ(probe->shown, 1);
    sr->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->hidden, 1);
    sr->SetEnabled(true);
    Step();
    EXPECT_EQ(probe->shown, 2);
    // A sprite with nothing to draw is seen by nobody.
    sr->sprite.reset();
    Step();
    EXPECT_EQ(probe->hidden, 2);
}

TEST_F(RenderTest, ADestroyedObjectIsNotToldAnything) {
    auto* sr = AddSprite("thing", Solid(100, 100, kRed));
    sr->gameObject()->AddComponent<VisibilityProbe>();
    Step();
    scene().Destroy(sr->gameObject());
    Step(2);  // must not touch the freed object
    EXPECT_TRUE(scene().FindObjectsOfType<VisibilityProbe>().empty());
}

// A sprite that counts how often its bounds are asked for.
class CountingSprite : public SpriteRenderer {
public:
    mutable int asked = 0;
    bool GetWorldBounds(Rect& out) const override {
        ++asked;
        return SpriteRenderer::GetWorldBounds(out);
    }
};

TEST_F(RenderTest, AnObjectNobodyOnItHearsOfIsNotTestedEveryFrameButStillAnswers) {
    GameObject* go = scene().CreateObject("thing");
    auto* sr = go->AddComponent<CountingSprite>();
    sr->sprite = Sprite::Create(Solid(100, 100, kRed), 100);
    Step(3);
    EXPECT_EQ(sr->asked, 0) << "nobody hears of it, nobody draws it";
    EXPECT_TRUE(sr->isVisible());
    go->transform().SetPosition({3.4f, 0, 0});
    EXPECT_FALSE(sr->isVisible()) << "worked out when asked";
    go->transform().SetPosition({0, 0, 0});
    cam->cullingMask = 0;
    EXPECT_FALSE(sr->isVisible()) << "no camera draws its layer";
    cam->cullingMask = ~0u;
    sr->SetEnabled(false);
    EXPECT_FALSE(sr->isVisible());
    sr->SetEnabled(true);

    // Something that hears of it comes while it is in view: it is told at
    // the next frame, and from then on the pass tests the object.
    auto* probe = go->AddComponent<VisibilityProbe>();
    sr->asked = 0;
    Step();
    EXPECT_EQ(probe->shown, 1);
    EXPECT_EQ(sr->asked, 1);
    EXPECT_TRUE(sr->isVisible());
    go->transform().SetPosition({3.4f, 0, 0});
    Step();
    EXPECT_EQ(probe->hidden, 1);
    EXPECT_FALSE(sr->isVisible());

    // It goes again: the pass stops testing the object.
    scene().DestroyImmediate(probe);
    go->transform().SetPosition({0, 0, 0});
    sr->asked = 0;
    Step(2);
    EXPECT_EQ(sr->asked, 0);
    EXPECT_TRUE(sr->isVisible());
}

}  // namespace
}  // namespace render_test
