// A gallery of widgets drawn headless and saved as ui-gallery.png in the build
// folder, for a person to look at; the test checks a few of its pixels.
#include <cmath>
#include <filesystem>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Image;
using engine::RichText;
using engine::TextAnchor;
using glm::vec2;
using glm::vec4;

namespace uitest {
namespace {

// A rounded box: `radius` pixels round the corners, a frame `edge` pixels wide.
std::shared_ptr<engine::Sprite> Rounded(int size, float radius, float edge, vec4 fill, vec4 frame) {
    // Each pixel is coloured by its signed distance d to the rounded outline: its centre is
    // clamped to the core rectangle inset by the radius, and d is the distance to that point less
    // the radius. The radius must not exceed size / 2, or the clamp's bounds would cross. At
    // exactly half, as for the ring, the core shrinks to a point and the shape is a circle.
    auto t = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded rectangle (negative inside).
            float cx = std::clamp(x + 0.5f, radius, size - radius),
                  cy = std::clamp(y + 0.5f, radius, size - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            // Coverage falls from 1 to 0 over the one pixel around the outline, which smooths the
            // edge; it scales only the alpha, so the colour does not darken there.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // With size 64, radius 18 and edge 3, halfway up the left side, x = 2 gives d = 15.5 -
            // 18 = -2.5 and takes the frame colour, while x = 3 gives -3.5 and takes the fill. The
            // frame is thus 3 pixels wide.
            vec4 c = d > -edge ? frame : fill;
            uint8_t* p = t->pixels().data() + (static_cast<size_t>(y) * size + x) * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * cover * 255);
        }
    // The slice border must hold the whole curve, or stretching would distort the corners. Radius
    // 18 gives 20, leaving 24 of 64 pixels to stretch. The ring and the handle have no middle left
    // between their borders, and they are not set to Sliced.
    float b = radius + 2;
    return engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                  {0.5f, 0.5f}, 100, {b, b, b, b});
}

class GalleryTest : public UiTest {
protected:
    // The sprite's fill is white, so the middle of a panel shows the tint unchanged, and the
    // greyer frame shows a darker shade of it. All panels share one sprite.
    Image* Panel(const std::string& name, engine::GameObject* parent, const Place& p, vec4 tint) {
        auto* img = Box(name, parent, p, tint);
        img->SetSprite(panel);
        img->type = Image::Type::Sliced;
        return img;
    }
    // The default place stretches the label over its whole parent, so the alignment positions the
    // text within that.
    RichText* Label(engine::GameObject* parent, const std::string& text, int size, TextAnchor align,
                    const Place& p = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}) {
        auto* t = Node("label", parent, p)->AddComponent<RichText>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetAlignment(align);
        return t;
    }
    // The area given here is only a start: the row's layout group places the buttons side by side.
    engine::Button* MakeButton(engine::GameObject* parent, const std::string& text, vec4 tint) {
        auto* img = Panel("button", parent, Area(0, 0, 100, 100), tint);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        Label(img->gameObject(), text, 44, TextAnchor::MiddleCenter);
        return b;
    }
    std::shared_ptr<engine::Sprite> panel = Rounded(64, 18, 3, {1, 1, 1, 1}, {0.75f, 0.8f, 0.9f, 1});
};

TEST_F(GalleryTest, AGalleryOfWidgets) {
    engine::Canvas* canvas = NewCanvas();
    auto* root = canvas->gameObject();
    Box("background", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0.09f, 0.08f, 0.13f, 1});

    // Title.
    auto* title =
        Label(root, "Ringforge <color=#FFB347>UI</color> \xe7\x95\x8c\xe9\x9d\xa2\xe7\xbb\x84\xe4\xbb\xb6",
              72, TextAnchor::MiddleCenter, {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 140}, {0, -60}});
    title->color = {0.95f, 0.95f, 1, 1};

    // A row of buttons: normal, hovered, disabled.
    auto* row = Node("buttons", root, {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 130}, {0, -230}});
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->SetSpacing(30);
    auto* play = MakeButton(row, "Play", {0.35f, 0.6f, 1, 1});
    auto* shop = MakeButton(row, "\xe5\x95\x86\xe5\xba\x97", {0.4f, 0.85f, 0.5f, 1});
    auto* locked = MakeButton(row, "Locked", {1, 0.55f, 0.4f, 1});
    locked->SetInteractable(false);
    int plays = 0;
    // The callback refers to a local counter, so the button must not be clicked once this test
    // body has ended.
    play->onClick.Add([&] { ++plays; });

    // A slider with a round handle.
    auto* bar =
        Panel("slider", root, {{0, 1}, {1, 1}, {0.5f, 1}, {-200, 36}, {0, -430}}, {0.25f, 0.25f, 0.35f, 1});
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    auto* fillArea = Node("fill area", bar->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* fill = Panel("fill", fillArea, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {1, 0.75f, 0.3f, 1});
    auto* handleArea = Node("handle area", bar->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The handle stretches with its area's height and adds 34 units: 36 + 34 = 70, the same as its
    // width, so the round sprite gets a square.
    auto* handle = Box("handle", handleArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {70, 34}, {0, 0}}, kWhite);
    handle->SetSprite(Rounded(64, 31, 4, {1, 1, 1, 1}, {0.9f, 0.6f, 0.2f, 1}));
    handle->preserveAspect = true;
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    slider->SetValue(0.65f);

    // Fills: a ring-like radial fill and a bar filled from the left.
    auto* dial =
        Box("dial", root, {{0, 1}, {0, 1}, {0, 1}, {220, 220}, {100, -520}}, {0.3f, 0.85f, 0.95f, 1});
    auto ring = Rounded(128, 64, 22, {1, 1, 1, 0}, {1, 1, 1, 1});
    auto* track = Box("track", dial->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                      {0.25f, 0.25f, 0.35f, 1});
    track->SetSprite(ring);
    track->transform().SetAsFirstSibling();
    // The dial's own image is made fully transparent; it stays as the 220 unit square that holds
    // the track, the arc and the label.
    dial->color = {0, 0, 0, 0};
    auto* arc = Box("arc", dial->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                    {0.3f, 0.85f, 0.95f, 1});
    arc->SetSprite(ring);
    arc->type = Image::Type::Filled;
    // The arc uses the same ring sprite as the track beneath it, so the unfilled 30% shows the
    // track's darker colour.
    arc->fillAmount = 0.7f;
    arc->fillOrigin = Image::Origin360Top;
    Label(dial->gameObject(), "70%", 52, TextAnchor::MiddleCenter)->color = {0.95f, 0.95f, 1, 1};
    auto* meterBack =
        Panel("meter", root, {{0, 1}, {0, 1}, {0, 1}, {560, 60}, {400, -560}}, {0.25f, 0.25f, 0.35f, 1});
    // Being 12 units smaller both ways leaves a 6 unit margin of the back panel visible. The fill
    // then covers 0.4 * 548, about 219 units.
    auto* meter = Box("meter fill", meterBack->gameObject(),
                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {0, 0}}, {0.55f, 0.9f, 0.35f, 1});
    meter->type = Image::Type::Filled;
    meter->fillMethod = Image::FillMethod::Horizontal;
    meter->fillAmount = 0.4f;
    Label(root, "Light <color=grey>(40/100)</color>", 40, TextAnchor::MiddleLeft,
          {{0, 1}, {0, 1}, {0, 1}, {560, 60}, {400, -640}})
        ->color = {0.9f, 0.9f, 0.9f, 1};

    // Rich text that wraps, with Chinese in it.
    auto* para = Panel("paragraph", root, {{0, 1}, {1, 1}, {0.5f, 1}, {-80, 300}, {0, -780}},
                       {0.16f, 0.15f, 0.22f, 1});
    auto* text =
        Label(para->gameObject(),
              "Catch <color=#FF5A5A>seal light</color> and <color=#59D2FF>slayer light</color> "
              "in the furnace.\n\xe7\x86\x94\xe7\x82\x89\xe9\x87\x8c\xe7\x9a\x84\xe5\x8e\x9f\xe5\xad\x90"
              "\xe4\xbc\x9a\xe5\x90\x88\xe5\xb9\xb6\xe3\x80\x81\xe5\x88\x86\xe8\xa3\x82\xe5\x92\x8c"
              "\xe5\x8f\x8d\xe5\xbc\xb9\xef\xbc\x8c<color=yellow>\xe9\x87\x91\xe8\x89\xb2</color>"
              "\xe7\x9a\x84\xe5\x85\x89\xe6\x9c\x80\xe7\x8f\x8d\xe8\xb4\xb5\xe3\x80\x82",
              40, TextAnchor::UpperLeft, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-60, -50}, {0, 0}});
    text->color = {0.92f, 0.92f, 0.95f, 1};

    // A scroll view of rows, cut off by its viewport.
    auto* view = Panel("scroll view", root, {{0, 0}, {1, 0}, {0.5f, 0}, {-80, 700}, {0, 60}},
                       {0.13f, 0.12f, 0.18f, 1});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* viewport = Node("viewport", view->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {0, 0}});
    viewport->AddComponent<engine::RectMask2D>();
    // The content hangs from the viewport's top with no height of its own; the size fitter gives
    // it the height its rows ask for. A row added to the list therefore needs no change here.
    auto* content = Node("content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(14);
    // Rows are widened to fill the list but not stretched in height, so they keep the 130 units
    // their layout elements ask for.
    list->SetChildForceExpand(true, false);
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    const char* names[] = {"Ember ring",   "\xe5\xb0\x81\xe9\xad\x94\xe4\xb9\x8b\xe6\x88\x92",
                           "Frost band",   "Dragon loop",
                           "Star circlet", "Moon hoop"};
    // Six rows of 130 with five gaps of 14 need 850 units, more than the viewport's 670, so the
    // list has something to clip. The fifth row is cut and the sixth lies wholly below the edge.
    for (int i = 0; i < 6; ++i) {
        auto* r = Panel("row", content, Area(0, 0, 100, 100),
                        i % 2 ? vec4(0.3f, 0.32f, 0.45f, 1) : vec4(0.36f, 0.38f, 0.52f, 1));
        r->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredSize(-1, 130);
        auto* l = Label(
            r->gameObject(),
            std::string(names[i]) + "  <color=#FFD35A>" + std::to_string(120 * (i + 1)) + " gold</color>", 44,
            TextAnchor::MiddleLeft, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-50, 0}, {0, 0}});
        l->color = {0.95f, 0.95f, 1, 1};
    }
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());

    // Hover the second button, then take the picture.
    Frames(2);
    MoveTo(ScreenAt(shop->gameObject(), 0.5f, 0.5f));
    auto shot = Capture();
    auto path = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "ui-gallery.png";
    // An assert rather than an expect: if the picture cannot be written the test stops here.
    ASSERT_TRUE(shot->SavePng(path.string()));

    EXPECT_EQ(shop->currentState(), engine::Selectable::State::Highlighted);
    EXPECT_EQ(locked->currentState(), engine::Selectable::State::Disabled);
    // The slider's fill shows left of its value and not right of it.
    vec2 inFill = ScreenAt(bar->gameObject(), 0.3f, 0.5f), pastFill = ScreenAt(bar->gameObject(), 0.9f, 0.5f);
    // The slider is at 0.65, so 0.3 lies in the fill and 0.9 beyond it. The fill's tint of 1,
    // 0.75, 0.3 comes to 255, 191, 77. The second check has a wider tolerance, which makes it
    // stricter, since the colour must not even come close.
    EXPECT_TRUE(Near(At(*shot, inFill.x, inFill.y), {255, 191, 77}, 6)) << At(*shot, inFill.x, inFill.y);
    EXPECT_FALSE(Near(At(*shot, pastFill.x, pastFill.y), {255, 191, 77}, 40));
    // The list's last rows are clipped at the viewport.
    vec2 under = ScreenAt(view->gameObject(), 0.5f, -0.02f);
    EXPECT_TRUE(Near(At(*shot, under.x, under.y), {23, 20, 33}, 3)) << At(*shot, under.x, under.y);
    // Buttons were laid out side by side with the spacing between them.
    glm::vec3 a[4], b[4];
    play->GetComponent<engine::RectTransform>()->GetWorldCorners(a);
    shop->GetComponent<engine::RectTransform>()->GetWorldCorners(b);
    // Corner 3 is the bottom right, so this is the gap from the first button to the second.
    // Corners are in screen pixels, and dividing by the scale turns the gap back into the units
    // the spacing was set in.
    EXPECT_NEAR((b[0].x - a[3].x) / canvas->scaleFactor(), 30, 0.01f);
    // The click comes last, since it moves the pointer off the hovered button whose state and
    // picture were checked above.
    Click(ScreenAt(play->gameObject(), 0.5f, 0.5f));
    EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace uitest
