// Cameras: conversions, movement, zoom, layers, depth order, clearing,
// rectangles, overlays.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"

namespace render_test {
namespace {

using namespace engine;

// Checks what a 2D camera shows, first through its coordinate conversions and then by capturing
// the screen and comparing single pixels with positions worked out by hand. The numbers rest on a
// 540 by 960 screen and an orthographic size of 5, so one world unit is 960 / (2 * 5) = 96 pixels.
// Table-driven tests reuse the same camera and objects from case to case, so a case sets again
// whatever an earlier one changed. Screen points count y upwards, while rows of a captured image
// count downwards, so a sprite lower in the view has a larger row number.
struct ConversionCase {
    const char* what;
    glm::vec3 camPos;
    float camAngle;
    float size;
    Rect rect;
    glm::vec3 world;
    glm::vec3 screen;  // where the world point lands (z: depth in front of the camera)
};

// The expected points follow from pixels per unit = height / (2 * size). A camera turned by 90
// degrees has its right side along world +y, so the point (0, 1) lands one unit, 96 pixels, right
// of the centre. On the right half of the screen the view is 270 pixels wide, so its centre is 270
// + 135 = 405.
TEST_F(RenderTest, ScreenWorldAndViewportConversionsAgreeAndRoundTrip) {
    // Half the visible width is size * 540 / 960 = size * 0.5625 on the full screen.
    const ConversionCase cases[] = {
        {"centre", {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {0, 0, 0}, {270, 480, 10}},
        {"top right corner", {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {2.8125f, 5, 0}, {540, 960, 10}},
        {"bottom left corner", {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {-2.8125f, -5, 0}, {0, 0, 10}},
        {"moved and zoomed camera",
         {3, -2, -1},
         0,
         2.5f,
         {0, 0, 1, 1},
         {3 + 1.40625f, 0.5f, 4},
         {540, 960, 5}},
        {"camera on the right half", {0, 0, -10}, 0, 5, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {405, 480, 10}},
        {"right half, its left edge",
         {0, 0, -10},
         0,
         5,
         {0.5f, 0, 0.5f, 1},
         {-1.40625f, 0, 0},
         {270, 480, 10}},
        {"turned a quarter left", {0, 0, -10}, 90, 5, {0, 0, 1, 1}, {0, 1, 0}, {270 + 96, 480, 10}},
        {"behind the camera", {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {1, 1, -12}, {366, 576, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform().SetPosition(c.camPos);
        cam->transform().SetEulerAngles({0, 0, c.camAngle});
        cam->orthographicSize = c.size;
        cam->rect = c.rect;
        // For the point behind the camera, z is -12 - (-10) = -2, while x and y are still
        // projected: 270 + 96 and 480 + 96.
        glm::vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        glm::vec3 v = cam->WorldToViewportPoint(c.world);
        // Going through the viewport has to give the same pixel as the direct conversion, which
        // also holds when rect covers only part of the screen.
        glm::vec3 vs = cam->ViewportToScreenPoint(v);
        EXPECT_NEAR(vs.x, s.x, 1e-3);
        EXPECT_NEAR(vs.y, s.y, 1e-3);
        glm::vec3 sv = cam->ScreenToViewportPoint(s);
        EXPECT_NEAR(sv.x, v.x, 1e-5);
        EXPECT_NEAR(sv.y, v.y, 1e-5);
        // The depth in s.z is what lets the way back recover the world z, so the whole screen
        // point is passed on.
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
        glm::vec3 back2 = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back2.x, c.world.x, 1e-4);
        EXPECT_NEAR(back2.y, c.world.y, 1e-4);
        // The drawing matrix agrees with the conversions.
        glm::vec4 m = cam->WorldToScreenMatrix() * glm::vec4(c.world, 1);
        EXPECT_NEAR(m.x, s.x, 1e-3);
        EXPECT_NEAR(m.y, s.y, 1e-3);
    }
}

// The sprite is 100 pixels at one unit wide, so it covers 48 pixels to either side of its centre.
TEST_F(RenderTest, MovingTheCameraShiftsThePicture) {
    AddSprite("red", Solid(100, 100, kRed));
    auto img = Capture();
    EXPECT_EQ(PixelAt(*img, 270, 480), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 174, 480), ToRgb(kBackground));
    cam->transform().SetPosition({1, 0.5f, -10});  // one unit right, half up: the sprite goes left and down
    img = Capture();
    EXPECT_EQ(PixelAt(*img, 270, 480), ToRgb(kBackground));
    // The centre moves 96 columns left to 174 and 48 rows down to 528. An offset of 40 is still
    // inside the half width of 48, and 56 is outside.
    EXPECT_EQ(PixelAt(*img, 174, 480 + 48), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 174 + 40, 480 + 48 + 40), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 174 + 56, 480 + 48), ToRgb(kBackground));
}

TEST_F(RenderTest, OrthographicSizeZooms) {
    AddSprite("red", Solid(100, 100, kRed));
    cam->orthographicSize = 2.5f;  // 192 pixels a unit
    auto img = Capture();
    // Half the sprite is now 96 pixels, so 90 is inside and 100 outside; at size 5 both would miss
    // it.
    EXPECT_EQ(PixelAt(*img, 270 + 90, 480 - 90), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 270 + 100, 480), ToRgb(kBackground));
}

struct CullCase {
    const char* what;
    int objectLayer;
    uint32_t mask;
    bool drawn;
};

// A layer is drawn when its bit, 1 << layer, is set in the mask. With mask 0 the camera still
// clears, so the pixel shows the background.
TEST_F(RenderTest, CullingMaskDecidesWhichLayersACameraDraws) {
    const CullCase cases[] = {
        {"everything", 8, 0xffffffffu, true},
        {"all but layer 8", 8, ~(1u << 8), false},
        {"only layer 8", 8, 1u << 8, true},
        {"only layer 8, object on Default", 0, 1u << 8, false},
        {"nothing", 0, 0, false},
    };
    auto* sr = AddSprite("red", Solid(100, 100, kRed));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sr->gameObject()->SetLayer(c.objectLayer);
        cam->cullingMask = c.mask;
        EXPECT_EQ(PixelAt(*Capture(), 270, 480), ToRgb(c.drawn ? kRed : kBackground));
    }
}

struct DepthCase {
    const char* what;
    float overlayDepth;
    CameraClearFlags overlayClear;
    glm::vec4 atLeft, atRight;  // the world camera's red sprite on the left, the overlay's green on the right
};

// Two cameras share the screen, and the one with the lower depth draws first. At depth -1 the
// overlay's green is already there when the world camera clears, so the right side ends up as
// plain background.
TEST_F(RenderTest, CamerasDrawByDepthAndClearTheirOwnWay) {
    const glm::vec4 overlayBg{1, 1, 0, 1};
    const DepthCase cases[] = {
        {"an overlay camera draws over the world", 1, CameraClearFlags::DepthOnly, kRed, kGreen},
        {"a solid overlay hides the world", 1, CameraClearFlags::SolidColor, overlayBg, kGreen},
        {"drawn first, the world's clear hides it", -1, CameraClearFlags::DepthOnly, kRed, kBackground},
    };
    auto* left = AddSprite("left", Solid(4, 4, kRed), {-1, 0, 0}, 4);
    auto* right = AddSprite("right", Solid(4, 4, kGreen), {1, 0, 0}, 4);
    right->gameObject()->SetLayer(5);
    // The masks split the sprites between the cameras: only layer 5 goes to the overlay, so a
    // colour in the result tells which camera drew it.
    cam->cullingMask = ~(1u << 5);
    auto* go = scene().CreateObject("UI Camera");
    go->transform().SetPosition({0, 0, -10});
    auto* ui = go->AddComponent<Camera>();
    ui->cullingMask = 1u << 5;
    // Yellow is neither sprite's colour nor the world's background, so a solid clear by the
    // overlay can be told apart.
    ui->backgroundColor = overlayBg;
    (void)left;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui->depth = c.overlayDepth;
        ui->clearFlags = c.overlayClear;
        auto img = Capture();
        EXPECT_EQ(AtWorld(*img, {-1, 0}), ToRgb(c.atLeft));
        EXPECT_EQ(AtWorld(*img, {1, 0}), ToRgb(c.atRight));
    }
}

TEST_F(RenderTest, ACameraDrawsOnlyInsideItsRectangle) {
    cam->rect = Rect(0, 0, 0.5f, 1);                        // the left half
    // 4 pixels at 0.5 a unit make 8 units or 768 pixels. Around the view's centre at column 135 it
    // would reach column 519 if nothing clipped it.
    AddSprite("wide", Solid(4, 4, kRed), {0, 0, 0}, 0.5f);  // 8 units: wider than the view
    auto img = Capture();
    EXPECT_EQ(PixelAt(*img, 10, 480), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 269, 200), ToRgb(kRed));
    // Columns 269 and 271 lie on either side of the edge at 270, and the unclipped sprite would
    // cover both.
    EXPECT_EQ(PixelAt(*img, 271, 480), (Rgb{0, 0, 0}));  // no camera there: black
    EXPECT_EQ(PixelAt(*img, 530, 950), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, OverlaysDrawOverTheWorldInTheirOrder) {
    AddSprite("red", Solid(100, 100, kRed));
    auto& r = rs();
    // Added first but with the higher order, so drawing in the order of adding would leave green
    // on top where the two overlap. The rectangles are in captured pixels, not world units.
    int late = r.AddOverlay([](Renderer2D& g) { g.FillRect(Rect(260, 470, 20, 20), kBlue); }, 10);
    r.AddOverlay([](Renderer2D& g) { g.FillRect(Rect(250, 460, 20, 20), kGreen); }, 0);
    auto img = Capture();
    EXPECT_EQ(PixelAt(*img, 255, 465), ToRgb(kGreen));
    EXPECT_EQ(PixelAt(*img, 265, 475), ToRgb(kBlue));  // order 10 comes after order 0
    EXPECT_EQ(PixelAt(*img, 275, 485), ToRgb(kBlue));
    EXPECT_EQ(PixelAt(*img, 300, 480), ToRgb(kRed));
    r.RemoveOverlay(late);
    img = Capture();
    // This pixel lies outside the green rectangle, which ends at column 270, so the sprite shows
    // again once the blue one is gone.
    EXPECT_EQ(PixelAt(*img, 275, 485), ToRgb(kRed));
}

TEST_F(RenderTest, TheCaptureFollowsTheScreenSize) {
    Screen::SetSize(90, 160);
    AddSprite("red", Solid(100, 100, kRed));  // one unit is 16 pixels now
    auto img = Capture();
    // A wrong size ends the test here, before pixels are looked up at positions meant for 90 by
    // 160.
    ASSERT_EQ(img->width(), 90);
    ASSERT_EQ(img->height(), 160);
    EXPECT_EQ(PixelAt(*img, 45, 80), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 45 + 10, 80), ToRgb(kBackground));
}

// Takes away one condition at a time, the enabled flag, the active object and then the tag, and
// checks that the choice moves to the other camera or back.
TEST_F(RenderTest, TheMainCameraIsTheFirstEnabledOneTaggedSoOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), cam);
    // A second tagged camera earlier in the scene order is not first: the
    // fixture's camera was created before it.
    auto* other = scene().CreateObject("Second");
    other->SetTag("MainCamera");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    cam->SetEnabled(true);
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    cam->gameObject()->SetActive(true);
    other->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), cam);
    // The second camera is still untagged, so none qualifies and the result is null instead of an
    // untagged camera.
    scene().DestroyImmediate(cam->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
}

// Scene order is walked through the hierarchy, so moving a root also moves the sprites below it.
TEST_F(RenderTest, EqualSortingKeysDrawInSceneOrderWhateverTheWakeOrder) {
    // Two overlapping sprites with the same layer and order: the later one in
    // the scene order is drawn over the earlier, even when it woke up first.
    auto* late = AddSprite("late", Solid(100, 100, kRed));
    auto* holder = scene().CreateObject("holder");
    auto* early = AddSprite("early", Solid(100, 100, kGreen));
    early->gameObject()->SetParent(holder);
    // holder now sits after late among the roots; move it first.
    holder->transform().SetAsFirstSibling();
    // The order is now holder, early, late, so late's red is on top although late was created
    // first.
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(kRed)) << "late is later in the scene order";
    // Now the order is late, holder, early, and green covers red without either sprite's own
    // sorting values having changed.
    late->gameObject()->transform().SetAsFirstSibling();
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(kGreen));
    // An inactive branch draws nothing.
    holder->SetActive(false);
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(kRed));
}

}  // namespace
}  // namespace render_test
