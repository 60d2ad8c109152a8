// Images: how much of the rectangle a fill covers, sliced borders that keep
// their size, pictures that keep their shape, and tints.
#include "UiFixture.h"
#include "engine/render/Sprite.h"

using engine::Image;
using glm::vec2;

namespace uitest {
namespace {

class ImageTest : public UiTest {
protected:
    // A 400 x 400 white image (200 screen pixels at the half-size screen).
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
        img = Box("img", canvas, Area(100, 100, 400, 400), kWhite);
    }
    // Whether the image's colour shows at a point 0..1 across it.
    bool Shows(const engine::Texture2D& shot, float fx, float fy) {
        vec2 p = ScreenAt(img->gameObject(), fx, fy);
        return At(shot, p.x, p.y) == (Rgb{255, 255, 255});
    }
    // A texture of one colour with a frame of another, `border` pixels wide.
    static std::shared_ptr<engine::Texture2D> Framed(int size, int border, const glm::vec4& frame,
                                                     const glm::vec4& centre) {
        auto t = std::make_shared<engine::Texture2D>(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                bool edge = x < border || y < border || x >= size - border || y >= size - border;
                const glm::vec4& c = edge ? frame : centre;
                uint8_t* p = t->pixels().data() + (static_cast<size_t>(y) * size + x) * 4;
                p[0] = static_cast<uint8_t>(c.r * 255);
                p[1] = static_cast<uint8_t>(c.g * 255);
                p[2] = static_cast<uint8_t>(c.b * 255);
                p[3] = 255;
            }
        t->filterMode = engine::Texture2D::FilterMode::Point;
        return t;
    }
    engine::Canvas* canvas = nullptr;
    Image* img = nullptr;
};

TEST_F(ImageTest, FilledImagesShowTheirFraction) {
    using M = Image::FillMethod;
    struct Sample {
        float fx, fy;
        bool shown;
    };
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"a quarter from the left",
         M::Horizontal,
         Image::Left,
         true,
         0.25f,
         {{0.1f, 0.5f, true}, {0.4f, 0.5f, false}}},
        {"a quarter from the right",
         M::Horizontal,
         Image::Right,
         true,
         0.25f,
         {{0.9f, 0.5f, true}, {0.6f, 0.5f, false}, {0.1f, 0.5f, false}}},
        {"most from the bottom",
         M::Vertical,
         Image::Bottom,
         true,
         0.75f,
         {{0.5f, 0.6f, true}, {0.5f, 0.9f, false}}},
        {"a third from the top",
         M::Vertical,
         Image::Top,
         true,
         0.33f,
         {{0.5f, 0.9f, true}, {0.5f, 0.5f, false}}},
        {"nothing", M::Horizontal, Image::Left, true, 0.0f, {{0.01f, 0.5f, false}}},
        {"everything",
         M::Radial360,
         Image::Origin360Bottom,
         true,
         1.0f,
         {{0.05f, 0.05f, true}, {0.95f, 0.95f, true}}},
        // Clockwise from the bottom a quarter turn covers the lower left quarter.
        {"radial quarter clockwise from the bottom",
         M::Radial360,
         Image::Origin360Bottom,
         true,
         0.25f,
         {{0.25f, 0.25f, true}, {0.75f, 0.25f, false}, {0.25f, 0.75f, false}, {0.75f, 0.75f, false}}},
        {"radial quarter counter-clockwise from the bottom",
         M::Radial360,
         Image::Origin360Bottom,
         false,
         0.25f,
         {{0.75f, 0.25f, true}, {0.25f, 0.25f, false}}},
        {"radial half clockwise from the top",
         M::Radial360,
         Image::Origin360Top,
         true,
         0.5f,
         {{0.8f, 0.3f, true}, {0.8f, 0.7f, true}, {0.2f, 0.3f, false}, {0.2f, 0.7f, false}}},
        {"radial three quarters from the right",
         M::Radial360,
         Image::Origin360Right,
         true,
         0.75f,
         {{0.75f, 0.25f, true}, {0.25f, 0.25f, true}, {0.25f, 0.75f, true}, {0.75f, 0.75f, false}}},
        {"radial eighth clockwise from the right",
         M::Radial360,
         Image::Origin360Right,
         true,
         0.125f,
         {{0.9f, 0.4f, true}, {0.6f, 0.1f, false}, {0.9f, 0.6f, false}}},
    };
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        auto shot = Capture();
        for (const Sample& s : c.samples)
            EXPECT_EQ(Shows(*shot, s.fx, s.fy), s.shown) << "at " << s.fx << ", " << s.fy;
    }
}

TEST_F(ImageTest, SlicedImagesKeepTheirBorder) {
    // A 30-pixel sprite with a 10-pixel red frame round a green middle.
    auto tex = Framed(30, 10, kRed, kGreen);
    img->SetSprite(
        engine::Sprite::Create(tex, engine::Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
    auto* rt = img->rectTransform();
    rt->SetSizeDelta({600, 300});
    // 20 units in from the left edge (10 screen pixels) is past the 10-unit border.
    float midY = rt->rect().center().y;
    vec2 p = ScreenOf(img->gameObject(), {rt->rect().x + 20, midY});
    vec2 edge = ScreenOf(img->gameObject(), {rt->rect().x + 4, midY});

    img->type = Image::Type::Simple;
    auto shot = Capture();
    EXPECT_EQ(At(*shot, p.x, p.y), (Rgb{255, 0, 0}));  // stretched: the frame is 200 units wide

    img->type = Image::Type::Sliced;
    shot = Capture();
    EXPECT_EQ(At(*shot, p.x, p.y), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*shot, edge.x, edge.y), (Rgb{255, 0, 0}));
    vec2 top = ScreenOf(img->gameObject(), {rt->rect().center().x, rt->rect().yMax() - 4});
    EXPECT_EQ(At(*shot, top.x, top.y), (Rgb{255, 0, 0}));

    img->fillCenter = false;
    shot = Capture();
    EXPECT_EQ(At(*shot, p.x, p.y), kBlack);
}

TEST_F(ImageTest, PreservedAspectLeavesBarsAndNativeSizeFollowsTheSprite) {
    // A sprite twice as wide as tall in a square: a band across it, on the
    // side of the pivot.
    auto tex = Framed(100, 0, kWhite, kWhite);
    img->SetSprite(engine::Sprite::Create(tex, engine::Rect(0, 0, 100, 50)));
    img->preserveAspect = true;
    auto shot = Capture();
    EXPECT_TRUE(Shows(*shot, 0.5f, 0.1f));
    EXPECT_TRUE(Shows(*shot, 0.05f, 0.4f));
    EXPECT_FALSE(Shows(*shot, 0.5f, 0.6f));
    img->rectTransform()->SetPivot({0.5f, 0.5f});
    shot = Capture();
    EXPECT_TRUE(Shows(*shot, 0.5f, 0.5f));
    EXPECT_TRUE(Shows(*shot, 0.3f, 0.3f));
    EXPECT_FALSE(Shows(*shot, 0.5f, 0.9f));
    EXPECT_FALSE(Shows(*shot, 0.5f, 0.1f));

    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), vec2(100, 50));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 100);
    // 50 sprite pixels a unit make it twice as big on the canvas.
    img->SetSprite(engine::Sprite::Create(tex, engine::Rect(0, 0, 100, 50), {0.5f, 0.5f}, 50));
    EXPECT_EQ(img->NativeSize(), vec2(200, 100));
}

TEST_F(ImageTest, ColourTintsAndItsAlphaBlends) {
    img->color = {1, 0, 0, 0.5f};
    auto shot = Capture();
    vec2 p = ScreenAt(img->gameObject(), 0.5f, 0.5f);
    EXPECT_TRUE(Near(At(*shot, p.x, p.y), {128, 0, 0})) << At(*shot, p.x, p.y);
    // A white picture takes the tint; so does a plain image without one.
    img->SetSprite(engine::Sprite::Create(Framed(8, 0, kWhite, kWhite)));
    img->color = {0, 0, 1, 1};
    shot = Capture();
    EXPECT_EQ(At(*shot, p.x, p.y), (Rgb{0, 0, 255}));
    img->SetEnabled(false);
    EXPECT_EQ(At(*Capture(), p.x, p.y), kBlack);
}

}  // namespace
}  // namespace uitest
