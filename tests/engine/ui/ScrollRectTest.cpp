// Scroll views: the viewport clips the content, normalizedPosition moves it,
// drags scroll it (with a glide afterwards, springing back past the ends or
// stopping there).
#include <vector>

#include "UiFixture.h"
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

}  // namespace
}  // namespace uitest
