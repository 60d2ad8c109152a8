// Scroll views: the viewport clips the content, normalizedPosition moves it,
// drags scroll it (with a glide afterwards, springing back past the ends or
// stopping there), the mouse wheel scrolls it, and a view with resting
// points settles on one.
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::ScrollRect;
using glm::vec2;

namespace uitest {
namespace {

class ScrollRectTest : public UiTest {
protected:
    // A 400 x 400 view at (100, 100) over a column of three 400-unit boxes:
    // red, green, blue from the top.
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
        auto* view = Box("view", canvas, Area(100, 100, 400, 400), {0.1f, 0.1f, 0.1f, 1})->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        viewport = Node("viewport", view, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        viewport->AddComponent<engine::RectMask2D>();
        content = Node("content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1200}, {0, 0}});
        const glm::vec4 colours[3] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i)
            Box("item", content, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 400}, {0, -400.0f * i}}, colours[i]);
        scroll->SetContent(content->GetComponent<engine::RectTransform>());
        scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
        scroll->onValueChanged.Add([this](vec2 p) { heard.push_back(p); });
        Frames(1);
    }
    float ContentY() { return content->GetComponent<engine::RectTransform>()->anchoredPosition().y; }
    vec2 ViewAt(float fx, float fy) { return ScreenAt(viewport, fx, fy); }
    engine::Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    engine::GameObject* viewport = nullptr;
    engine::GameObject* content = nullptr;
    std::vector<vec2> heard;
};

TEST_F(ScrollRectTest, TheViewportClipsTheContent) {
    auto shot = Capture();
    EXPECT_EQ(At(*shot, ViewAt(0.5f, 0.05f).x, ViewAt(0.5f, 0.05f).y), (Rgb{255, 0, 0}));
    // The green box lies right under the viewport: nothing of it shows there.
    vec2 below = ScreenAt(viewport, 0.5f, -0.1f);
    EXPECT_EQ(At(*shot, below.x, below.y), kBlack);
    // Without the mask it would.
    viewport->GetComponent<engine::RectMask2D>()->SetEnabled(false);
    shot = Capture();
    EXPECT_EQ(At(*shot, below.x, below.y), (Rgb{0, 255, 0}));
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // the top shows
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(ContentY(), 800, 1e-3);
    auto shot = Capture();
    EXPECT_EQ(At(*shot, ViewAt(0.5f, 0.5f).x, ViewAt(0.5f, 0.5f).y), (Rgb{0, 0, 255}));
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(ContentY(), 400, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5);
    shot = Capture();
    EXPECT_EQ(At(*shot, ViewAt(0.5f, 0.5f).x, ViewAt(0.5f, 0.5f).y), (Rgb{0, 255, 0}));
    // Listeners hear of it in the next late update.
    heard.clear();
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.5f, 1e-5);
    Frames(2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ScrollRectTest, DraggingScrollsAndTheContentGlidesOn) {
    vec2 start = ViewAt(0.5f, 0.3f);
    Press(start);
    // 60 screen pixels up are 120 canvas units.
    for (int i = 1; i <= 6; ++i) MoveTo(start + vec2(0, 10.0f * i));
    EXPECT_NEAR(ContentY(), 120, 1e-3);
    Release(start + vec2(0, 60));
    float atRelease = ContentY();
    Frames(5);
    EXPECT_GT(ContentY(), atRelease + 5);
    EXPECT_GT(scroll->velocity.y, 0);
    // It slows down and stops.
    Frames(400);
    EXPECT_EQ(scroll->velocity.y, 0);
    float settled = ContentY();
    Frames(5);
    EXPECT_EQ(ContentY(), settled);
    EXPECT_LE(settled, 800);
}

TEST_F(ScrollRectTest, PastTheEndsElasticSpringsBackAndClampedStops) {
    vec2 start = ViewAt(0.5f, 0.5f);
    // Dragged down at the top: the content follows less than the pointer.
    Press(start);
    for (int i = 1; i <= 5; ++i) MoveTo(start - vec2(0, 20.0f * i));
    float stretched = ContentY();
    EXPECT_LT(stretched, -10);
    EXPECT_GT(stretched, -200);
    Release(start - vec2(0, 100));
    Frames(120);
    EXPECT_NEAR(ContentY(), 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press(start);
    for (int i = 1; i <= 5; ++i) MoveTo(start - vec2(0, 20.0f * i));
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    Release(start - vec2(0, 100));
    // A fling past the bottom stops at the bottom.
    scroll->velocity = {0, 50000};
    Frames(60);
    EXPECT_NEAR(ContentY(), 800, 1e-3);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

// The wheel turned by that many notches toward the player, over a point.
void Wheel(glm::vec2 at, float notchesDown) {
    engine::Input::InjectMouseMove(at.x, at.y);
    engine::Input::InjectMouseWheel(0, -notchesDown);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheWayTheViewGoesAndStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 100;
    Wheel(ViewAt(0.5f, 0.5f), 1);
    Frames(1);
    EXPECT_NEAR(ContentY(), 100, 1e-3) << "down shows what lies below";
    Wheel(ViewAt(0.5f, 0.5f), 3);
    Frames(1);
    EXPECT_NEAR(ContentY(), 400, 1e-3);
    Wheel(ViewAt(0.5f, 0.5f), -1);
    Frames(1);
    EXPECT_NEAR(ContentY(), 300, 1e-3);
    Wheel(ViewAt(0.5f, 0.5f), 50);
    Frames(1);
    EXPECT_NEAR(ContentY(), 800, 1e-3) << "not past the bottom";
    // Away from the view the wheel does nothing to it.
    Wheel(ScreenAt(viewport, 1.5f, 0.5f), -5);
    Frames(1);
    EXPECT_NEAR(ContentY(), 800, 1e-3);
}

TEST_F(ScrollRectTest, ASidewaysViewTakesTheUpAndDownWheel) {
    // The same boxes side by side in a view that only scrolls sideways.
    auto* rt = content->GetComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({1200, 0});
    rt->SetAnchoredPosition({0, 0});
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 50;
    Frames(1);
    Wheel(ViewAt(0.5f, 0.5f), 2);
    Frames(1);
    EXPECT_NEAR(rt->anchoredPosition().x, -100, 1e-3) << "down brings the later boxes in from the right";
}

class SnappingScrollTest : public ScrollRectTest {
protected:
    // Resting points at the middles of the three boxes (content units, y up from its top pivot).
    void SetUp() override {
        ScrollRectTest::SetUp();
        scroll->inertia = true;
        scroll->snapPoints = [] { return std::vector<vec2>{{0, -200}, {0, -600}, {0, -1000}}; };
    }
    void Settle() { Frames(90); }
};

TEST_F(SnappingScrollTest, ADragEndsWithTheNearestBoxInTheMiddle) {
    vec2 start = ViewAt(0.5f, 0.3f);
    Press(start);
    // 80 screen pixels up, slowly: 160 canvas units, less than half a box.
    for (int i = 1; i <= 16; ++i) MoveTo(start + vec2(0, 5.0f * i));
    Frames(20);  // held still: no glide left
    Release(start + vec2(0, 80));
    Settle();
    EXPECT_FALSE(scroll->settling());
    EXPECT_NEAR(ContentY(), 0, 1e-3) << "back to the first box";

    Press(start);
    for (int i = 1; i <= 16; ++i) MoveTo(start + vec2(0, 7.0f * i));  // 224 units: past half way
    Frames(20);
    Release(start + vec2(0, 112));
    Settle();
    EXPECT_NEAR(ContentY(), 400, 1e-3);
    EXPECT_EQ(scroll->NearestSnap(), 1);
}

TEST_F(SnappingScrollTest, AFlickCarriesOnToTheBoxItsGlideWouldReach) {
    vec2 start = ViewAt(0.5f, 0.3f);
    Press(start);
    for (int i = 1; i <= 3; ++i) MoveTo(start + vec2(0, 25.0f * i));  // 150 units in 3 frames
    Release(start + vec2(0, 75));
    Settle();
    // 150 units alone would fall back to the first box; the glide carries it on.
    const float y = ContentY();
    EXPECT_TRUE(std::fabs(y - 400) < 1e-3 || std::fabs(y - 800) < 1e-3) << y;
}

TEST_F(SnappingScrollTest, TheWheelAndStepsGoOneBoxAtATimeAndStopAtTheEnds) {
    Wheel(ViewAt(0.5f, 0.5f), 1);
    Frames(1);
    EXPECT_TRUE(scroll->settling());
    Settle();
    EXPECT_NEAR(ContentY(), 400, 1e-3);
    // Two notches while it still eases: two boxes on from where it was going.
    scroll->StepSnap(-1);
    Frames(2);
    scroll->StepSnap(2);
    Settle();
    EXPECT_NEAR(ContentY(), 800, 1e-3);
    scroll->StepSnap(5);
    Settle();
    EXPECT_NEAR(ContentY(), 800, 1e-3);
    EXPECT_EQ(scroll->NearestSnap(), 2);
    Wheel(ViewAt(0.5f, 0.5f), -9);
    Frames(1);
    Settle();
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    // A press alone lets it ease on; a drag takes over from where it stands.
    scroll->StepSnap(1);
    Frames(3);
    vec2 at = ViewAt(0.5f, 0.5f);
    Press(at);
    Frames(30);
    EXPECT_NEAR(ContentY(), 400, 1e-3);
    for (int i = 1; i <= 4; ++i) MoveTo(at + vec2(0, 5.0f * i));
    EXPECT_FALSE(scroll->settling());
    EXPECT_NEAR(ContentY(), 440, 1e-3) << "20 screen pixels are 40 canvas units";
    Release(at + vec2(0, 20));
}

}  // namespace
}  // namespace uitest
