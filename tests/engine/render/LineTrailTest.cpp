// Lines and trails drawn as strips.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace render_test {
namespace {

using namespace engine;

// Both ends get the same width and colour, so the line is uniform until a test changes one end
// through the returned pointer. The component belongs to its object in the scene, so callers
// adjust it but must not delete it.
LineRenderer* AddLine(Scene& s, std::vector<glm::vec3> pts, float width, glm::vec4 color) {
    auto* lr = s.CreateObject("line")->AddComponent<LineRenderer>();
    lr->SetPositions(std::move(pts));
    lr->startWidth = lr->endWidth = width;
    lr->startColor = lr->endColor = color;
    return lr;
}

TEST_F(RenderTest, ALineAcrossTheScreenCoversItsWidthOnly) {
    AddLine(scene(), {{-10, 0, 0}, {10, 0, 0}}, 0.5f, kRed);
    auto img = Capture();
    // The line ends ten units out, past both sides of the picture, so even columns 0 and 539 must
    // be red. The offsets below work out at about 96 pixels a unit: the half width of 0.25 is 24
    // pixels, which puts 20 inside and 30 outside.
    for (int x : {0, 100, 270, 439, 539}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(PixelAt(*img, x, 480), ToRgb(kRed));
        EXPECT_EQ(PixelAt(*img, x, 480 - 20), ToRgb(kRed));  // 0.21 units up: inside the half width
        EXPECT_EQ(PixelAt(*img, x, 480 + 20), ToRgb(kRed));
        EXPECT_EQ(PixelAt(*img, x, 480 - 30), ToRgb(kBackground));  // 0.31 units up: outside
        EXPECT_EQ(PixelAt(*img, x, 480 + 30), ToRgb(kBackground));
    }
}

TEST_F(RenderTest, ColourAndWidthRunFromStartToEnd) {
    auto* lr = AddLine(scene(), {{-2.5f, 0, 0}, {2.5f, 0, 0}}, 1.0f, kRed);
    lr->endColor = kBlue;
    lr->endWidth = 0.0f;
    auto img = Capture();
    // The samples sit a little inside the ends because the width runs down to nothing at x = 2.5.
    // At 2.3 the line is 96% along, so it is still 0.04 wide, with blue near 245 and red near 10.
    Rgb start = AtWorld(*img, {-2.4f, 0}), mid = AtWorld(*img, {0, 0}), end = AtWorld(*img, {2.3f, 0});
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_TRUE(Near(mid, {128, 0, 128}, 8)) << mid;
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
    // Half a unit wide at the middle, a full unit near the start.
    EXPECT_NE(AtWorld(*img, {-2.4f, 0.4f}), ToRgb(kBackground));
    // At the middle the half width is 0.25, so 0.2 is covered and 0.3 is not. At x = 2.3 only 0.02
    // is left on each side.
    EXPECT_NE(AtWorld(*img, {0, 0.2f}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {0, 0.3f}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {2.3f, 0.1f}), ToRgb(kBackground));
}

TEST_F(RenderTest, LocalSpaceLinesMoveWithTheirObject) {
    auto* lr = AddLine(scene(), {{-1, 0, 0}, {1, 0, 0}}, 0.2f, kRed);
    lr->useWorldSpace = false;
    lr->transform().SetPosition({0, 2, 0});
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 2}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(kBackground));
    // Back in world space the same points ignore the object's position, so the line returns to y =
    // 0 although the object stays at y = 2.
    lr->useWorldSpace = true;
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(kRed));
}

TEST_F(RenderTest, CornersOfAPolylineAreFilled) {
    // The half width is 0.2. The first segment stops at x = 0 and the second starts at y = 0, so
    // neither one alone covers the square to the right of and below the joint.
    auto* lr = AddLine(scene(), {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 0.4f, kRed);
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {-1, 0}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0, 1}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0.15f, -0.15f}), ToRgb(kRed));  // the outer corner, only a mitre reaches it
    EXPECT_EQ(AtWorld(*img, {-1, 1}), ToRgb(kBackground));
    lr->loop = true;  // closes back to the start along the diagonal
    img = Capture();
    // The closing segment from (0, 2) to (-2, 0) passes through (-1, 1), which was background a
    // moment ago.
    EXPECT_EQ(AtWorld(*img, {-1, 1}), ToRgb(kRed));
}

TEST_F(RenderTest, LineRendererPositionsAreBoundsChecked) {
    auto* lr = scene().CreateObject("line")->AddComponent<LineRenderer>();
    lr->SetPositionCount(2);
    lr->SetPosition(1, {3, 0, 0});
    // Index 5 is past the two points, so the write is dropped and the line does not grow. Reading
    // past the end gives a zero vector.
    lr->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(lr->positionCount(), 2);
    EXPECT_EQ(lr->GetPosition(1), glm::vec3(3, 0, 0));
    EXPECT_EQ(lr->GetPosition(7), glm::vec3(0));
    Step();
    EXPECT_TRUE(lr->isVisible());
    lr->SetPositionCount(1);
    Step();
    EXPECT_FALSE(lr->isVisible());  // a single point draws nothing
    Capture();
}

TEST_F(RenderTest, ATrailFollowsItsObjectAndFadesAway) {
    auto* go = scene().CreateObject("mover");
    go->transform().SetPosition({-2, 0, 0});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = kRed;
    // At 60 steps a second the first point is only about half a second old at the end, inside the
    // one second of `time`, so the whole path is still there to draw.
    for (int i = 0; i <= 30; ++i) {  // half a second to x = 2
        go->transform().SetPosition({-2 + 4.0f * static_cast<float>(i) / 30, 0, 0});
        Step();
    }
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {-1.5f, 0}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0.5f, 0}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0.5f, 0.3f}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {2.5f, 0}), ToRgb(kBackground));
    EXPECT_GT(trail->positionCount(), 10);

    // Standing still, the points age out after `time`; only the head stays.
    Step(70);
    // 70 steps are about 1.17 seconds, longer than `time`. One remaining point spans no strip, so
    // the path must be background again.
    EXPECT_EQ(trail->positionCount(), 1);
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {-1.5f, 0}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {0.5f, 0}), ToRgb(kBackground));
}

TEST_F(RenderTest, TrailsKeepPointsApartAndStopWhenNotEmitting) {
    auto* go = scene().CreateObject("mover");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->minVertexDistance = 0.45f;
    for (int i = 0; i <= 10; ++i) {  // steps of 0.1 units: one point in five is kept
        go->transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(trail->positionCount(), 3);  // 0, 0.5 and 1.0
    trail->emitting = false;
    // The jump from 1 to 3 is far over minVertexDistance, so only `emitting` being off can keep
    // the count at three.
    go->transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(trail->positionCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(AtWorld(*Capture(), {0.5f, 0}), ToRgb(kBackground));
}

TEST_F(RenderTest, TrailsAgeOnGameTime) {
    auto* go = scene().CreateObject("mover");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    Step();
    go->transform().SetPosition({1, 0, 0});
    Step();
    // Without two points here, the unchanged count under a stopped clock would prove nothing.
    ASSERT_EQ(trail->positionCount(), 2);
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(trail->positionCount(), 2);  // paused: nothing ages
    Time::SetTimeScale(1);
    // One second of running time is twice the trail's 0.5, so the older point goes and the head
    // remains.
    Step(60);
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
}  // namespace render_test
