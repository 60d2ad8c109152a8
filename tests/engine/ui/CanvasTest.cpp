// The canvas: scaling from the 1080 x 1920 reference to the screen, drawing
// its tree over the world in sorting order, canvas groups fading whole
// subtrees, and laying out only when something changed.
#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Canvas;
using engine::CanvasGroup;
using engine::Screen;
using glm::vec2;

namespace uitest {
namespace {

using CanvasTest = UiTest;

// The expected scale blends the ratios of screen to reference in log space: match 0 takes the
// width's, 1 the height's. A 720 wide screen gives 720 / 1080 = 2/3, a 1080 square at match 1
// gives 1080 / 1920 = 0.5625, and at 0.5 it gives sqrt(1.0 * 0.5625) = 0.75.
TEST_F(CanvasTest, ScalesTheReferenceToTheScreen) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f},
        {1080, 1920, 0, 1.0f},
        {720, 1280, 0, 2.0f / 3.0f},
        {1080, 1080, 0, 1.0f},
        {1080, 1080, 1, 0.5625f},
        // Halfway between the width's 1.0 and the height's 0.5625, in log space.
        {1080, 1080, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = NewCanvas();
        canvas->matchWidthOrHeight = c.match;
        // 200 x 100 reference units, 20 in from the top right corner.
        auto* box = Node("box", canvas->gameObject(), {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -20}});
        Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        glm::vec3 corners[4];
        box->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        float s = c.scale;
        // Corner 2 is the top right and corner 0 the bottom left, both in screen pixels. At 720 x
        // 1280 the right edge lies at 720 - 20 * 2/3 = 706.67 and the box is 133.33 wide.
        EXPECT_NEAR(corners[2].x, c.w - 20 * s, 1e-2);
        EXPECT_NEAR(corners[2].y, c.h - 20 * s, 1e-2);
        EXPECT_NEAR(corners[2].x - corners[0].x, 200 * s, 1e-2);
        EXPECT_NEAR(corners[2].y - corners[0].y, 100 * s, 1e-2);
        // Each case builds its own canvas, so the old one goes at once and does not linger into
        // the next screen size.
        scene().DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(CanvasTest, DrawsTheSameLayoutAtHalfAndFullSize) {
    for (int w : {540, 1080}) {
        SCOPED_TRACE(w);
        // Multiplying before dividing keeps the integer height exact: 540 * 16 / 9 = 960, while 16
        // / 9 alone would be 1.
        Screen::SetSize(w, w * 16 / 9);
        Canvas* canvas = NewCanvas();
        // A red square 400 units across, its corner 100 units from the bottom left.
        Box("red", canvas, Area(100, 100, 400, 400), kRed);
        auto img = Capture();
        float s = w / 1080.0f;
        // The square spans 100 to 500 units, so 110 and 490 fall just inside it and 90 and 510
        // just outside. At half size that margin of 10 units is 5 pixels.
        EXPECT_EQ(At(*img, 300 * s, 300 * s), (Rgb{255, 0, 0}));
        EXPECT_EQ(At(*img, 110 * s, 490 * s), (Rgb{255, 0, 0}));
        EXPECT_EQ(At(*img, 90 * s, 300 * s), kBlack);
        EXPECT_EQ(At(*img, 300 * s, 510 * s), kBlack);
        EXPECT_EQ(img->width(), w);
        scene().DestroyImmediate(canvas->gameObject());
    }
}

// The screen is half the reference size, so green covers pixels 0 to 200 and red 100 to 300 on
// both axes. They share 150, and 250 is red's alone.
TEST_F(CanvasTest, HigherSortingOrdersDrawOnTop) {
    Canvas* low = NewCanvas(5, "low");
    Canvas* high = NewCanvas(10, "high");
    Box("green", high, Area(0, 0, 400, 400), kGreen);
    Box("red", low, Area(200, 200, 400, 400), kRed);
    auto img = Capture();
    EXPECT_EQ(At(*img, 150, 150), (Rgb{0, 255, 0}));  // the overlap: the higher canvas
    EXPECT_EQ(At(*img, 250, 250), (Rgb{255, 0, 0}));  // red alone

    // Going from 5 to 20 lifts this canvas over the other's 10. Nothing is created again, so the
    // number alone decides the order.
    low->SetSortingOrder(20);
    img = Capture();
    EXPECT_EQ(At(*img, 150, 150), (Rgb{255, 0, 0}));

    // Later siblings draw over earlier ones, children over their parents.
    auto* parent = Box("parent", low, Area(600, 600, 200, 200), kBlue);
    // The child's area counts from its parent's corner: it covers 600 to 700 units, or pixels 300
    // to 350. So 325 hits the child and 375 only the parent.
    Box("child", parent->gameObject(), Area(0, 0, 100, 100), kGreen);
    img = Capture();
    EXPECT_EQ(At(*img, 325, 325), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*img, 375, 375), (Rgb{0, 0, 255}));
}

// A nested canvas without the override takes its root's scale and its place in the order: the
// inner box is drawn with the outer canvas at 0, under the top one at 5. Overriding with 9 lifts
// it above. Raycasts must follow the same order as drawing, so both are checked at one point.
TEST_F(CanvasTest, AnInnerCanvasThatOverridesSortingIsALayerOfItsOwn) {
    Canvas* outer = NewCanvas(0, "outer");
    Canvas* top = NewCanvas(5, "top");
    Box("top box", top, Area(0, 0, 400, 400), kRed);
    auto* holder = Node("holder", outer->gameObject(), Area(0, 0, 400, 400));
    auto* inner = holder->AddComponent<Canvas>();
    Box("inner box", holder, Area(0, 0, 400, 400), kGreen);
    Frames(1);
    EXPECT_FALSE(inner->isRootCanvas());
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 0.5f);
    auto img = Capture();
    EXPECT_EQ(At(*img, 100, 100), (Rgb{255, 0, 0}));

    auto& ui = scene().GetSystem<engine::UISystem>();
    EXPECT_EQ(ui.Raycast({100, 100}).gameObject->name(), "top box");

    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(9);
    img = Capture();
    EXPECT_EQ(At(*img, 100, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(ui.Raycast({100, 100}).gameObject->name(), "inner box");
    EXPECT_EQ(ui.Raycast({100, 100}).canvas, inner);
    // A disabled inner canvas hides what is under it.
    inner->SetOverrideSorting(false);
    inner->SetEnabled(false);
    // The top canvas is switched off too, or its red box would cover the point and hide whether
    // the inner box is gone.
    top->SetEnabled(false);
    img = Capture();
    EXPECT_EQ(At(*img, 100, 100), kBlack);
}

TEST_F(CanvasTest, GroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = NewCanvas();
    auto* outer = Node("outer", canvas->gameObject(), Area(0, 0, 1080, 1920));
    auto* g1 = outer->AddComponent<CanvasGroup>();
    auto* white = Box("white", outer, Area(0, 0, 400, 400), kWhite);
    auto* inner = Node("inner", outer, Area(500, 0, 400, 400));
    auto* g2 = inner->AddComponent<CanvasGroup>();
    Box("white too", inner, Area(0, 0, 400, 400), kWhite);
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    auto img = Capture();
    // Over black, one group at 0.5 leaves 0.5 * 255 = 128 of the white, and two leave 0.25 * 255 =
    // 64. Pixel 350 is unit 700, inside the inner box, which spans 500 to 900.
    EXPECT_TRUE(Near(At(*img, 100, 100), {128, 128, 128})) << At(*img, 100, 100);
    EXPECT_TRUE(Near(At(*img, 350, 100), {64, 64, 64})) << At(*img, 350, 100);
    // The image's own alpha multiplies in as well.
    white->color.a = 0.5f;
    img = Capture();
    EXPECT_TRUE(Near(At(*img, 100, 100), {64, 64, 64})) << At(*img, 100, 100);
    // Ignoring the parent groups leaves the inner box with its own group's 0.5 only, so it goes
    // from 64 back up to 128.
    g2->ignoreParentGroups = true;
    img = Capture();
    EXPECT_TRUE(Near(At(*img, 350, 100), {128, 128, 128})) << At(*img, 350, 100);
    // AlphaAt gives the groups' share alone: the image's own 0.5 is still set here and would make
    // it 0.25 if it counted.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(white->gameObject()), 0.5f);
}

TEST_F(CanvasTest, AFadeDrivesTheGroup) {
    Canvas* canvas = NewCanvas();
    auto* panel = Box("panel", canvas, Area(0, 0, 400, 400), kWhite);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    engine::DoFade(group, 0.0f, 0.5f);
    // At 1/60 s a frame, 15 frames are 0.25 s, half of the fade. The wide bounds do not tie the
    // test to an easing curve. The next 30 frames reach 0.75 s, well past the end at 0.5 s.
    Frames(15);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_EQ(At(*Capture(), 100, 100), kBlack);
}

TEST_F(CanvasTest, LaysOutOnlyWhenSomethingChanged) {
    Canvas* canvas = NewCanvas();
    auto* list = Node("list", canvas->gameObject(), Area(0, 0, 400, 800));
    list->AddComponent<engine::VerticalLayoutGroup>();
    auto* label = Node("label", list, Area(0, 0, 100, 100))->AddComponent<engine::Text>();
    label->SetText("one");
    // The first layouts happen in these frames, so the count is read only after them and later
    // checks compare against it.
    Frames(2);
    int64_t settled = canvas->layoutCount();
    Frames(10);
    Capture();
    EXPECT_EQ(canvas->layoutCount(), settled);

    // The label sits in a layout group, so new text can change its size and the tree must be laid
    // out again, but once only.
    label->SetText("two");
    Frames(1);
    EXPECT_EQ(canvas->layoutCount(), settled + 1);
    // The same text again is no change.
    label->SetText("two");
    Frames(3);
    EXPECT_EQ(canvas->layoutCount(), settled + 1);
    // Objects added, hidden or moved in the tree count as changes too.
    auto* extra = Node("extra", list, Area(0, 0, 100, 100));
    Frames(1);
    EXPECT_EQ(canvas->layoutCount(), settled + 2);
    extra->transform().SetAsFirstSibling();
    Frames(1);
    EXPECT_EQ(canvas->layoutCount(), settled + 3);
    extra->SetActive(false);
    Frames(1);
    EXPECT_EQ(canvas->layoutCount(), settled + 4);
    // Moving a rectangle needs no layout, nor does a label outside any layout.
    list->GetComponent<engine::RectTransform>()->SetAnchoredPosition({10, 10});
    auto* loose = Node("loose", canvas->gameObject(), Area(0, 0, 100, 100))->AddComponent<engine::Text>();
    Frames(1);
    // The baseline is read after a frame, so any layout set off by adding the label is already in
    // it and only the text change is measured.
    int64_t now = canvas->layoutCount();
    loose->SetText("ticking");
    Frames(2);
    EXPECT_EQ(canvas->layoutCount(), now);
}

}  // namespace
}  // namespace uitest
