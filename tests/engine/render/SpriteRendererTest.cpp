// Sprites drawn headless and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "RenderFixture.h"
#include "engine/tween/Tweens.h"

namespace render_test {
namespace {

using namespace engine;

TEST_F(RenderTest, RedSpriteShowsAtTheCentreAndTheBackgroundElsewhere) {
    AddSprite("red", Solid(100, 100, kRed));  // one unit, 96 pixels across
    auto img = Capture();
    ASSERT_EQ(img->width(), 540);
    ASSERT_EQ(img->height(), 960);
    const Rgb red = ToRgb(kRed), bg = ToRgb(kBackground);
    EXPECT_EQ(PixelAt(*img, 270, 480), red);
    EXPECT_EQ(AtWorld(*img, {0.45f, 0.45f}), red);
    EXPECT_EQ(AtWorld(*img, {-0.45f, -0.45f}), red);
    EXPECT_EQ(AtWorld(*img, {0.55f, 0.0f}), bg);
    EXPECT_EQ(AtWorld(*img, {0.0f, -0.55f}), bg);
    EXPECT_EQ(PixelAt(*img, 0, 0), bg);
    EXPECT_EQ(PixelAt(*img, 539, 959), bg);
}

struct TintCase {
    const char* what;
    glm::vec4 texture;
    glm::vec4 tint;
    bool whiteBehind;  // a white sprite under it instead of the background
    Rgb expected;
};

// The expected colour is source * alpha + behind * (1 - alpha), where the source and its alpha are
// texture times tint. Red at half alpha over the background (51, 102, 153) gives 127.5 + 25.5 =
// 153, then 51, then 76.5, written as 77. Two half alphas multiply to a quarter, so black over
// white leaves 255 * 0.75, about 191.
TEST_F(RenderTest, TintMultipliesAndAlphaBlendsOverWhatIsBehind) {
    const TintCase cases[] = {
        {"white tinted red", kWhite, kRed, false, {255, 0, 0}},
        {"red at half alpha over the background", kRed, {1, 1, 1, 0.5f}, false, {153, 51, 77}},
        {"green quarter alpha over white", kWhite, {0, 1, 0, 0.25f}, true, {191, 255, 191}},
        {"half-transparent texture over white", {0, 0, 0, 0.5f}, kWhite, true, {128, 128, 128}},
        {"alpha of texture and tint multiply", {0, 0, 0, 0.5f}, {1, 1, 1, 0.5f}, true, {191, 191, 191}},
        {"fully transparent tint draws nothing", kRed, {1, 1, 1, 0}, false, ToRgb(kBackground)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 8 pixels at 4 a unit make this one two units wide, twice the size of the sprite over it.
        // It has to be added first: with equal layer and order the later sprite is drawn on top.
        if (c.whiteBehind) AddSprite("under", Solid(8, 8, kWhite), {0, 0, 0}, 4);
        auto* sr = AddSprite("over", Solid(8, 8, c.texture), {0, 0, 0}, 8);
        sr->color = c.tint;
        auto img = Capture();
        Rgb got = AtWorld(*img, {0, 0});
        EXPECT_TRUE(Near(got, c.expected)) << got << " expected " << c.expected;
        // Both sprites must be gone before the next case, or its colour would be blended over
        // theirs instead of over the background. The last case, which draws nothing, would then
        // show the leftovers.
        for (auto* r : scene().FindObjectsOfType<SpriteRenderer>()) scene().DestroyImmediate(r->gameObject());
        scene().EndOfFrame();
    }
}

TEST_F(RenderTest, AFadeDrivesTheSpriteAlpha) {
    auto* sr = AddSprite("fade", Solid(8, 8, kWhite), {0, 0, 0}, 8);
    // A black tint turns the white texture black, so the pixel shows only how much background
    // comes through.
    sr->color = {0, 0, 0, 1};
    Tween t = DoFade(sr, 0.5f, 1.0f);
    // The fade lasts one second, which is 60 frames; the extra one carries it past its end. At
    // alpha 0.5 half of the background (51, 102, 153) is left: 25.5, 51 and 76.5.
    Step(61);
    EXPECT_NEAR(sr->alpha(), 0.5f, 1e-4);
    EXPECT_TRUE(Near(AtWorld(*Capture(), {0, 0}), {26, 51, 77})) << AtWorld(*Capture(), {0, 0});
}

struct SortCase {
    const char* what;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    bool aOnTop;
};

// A covers x from -0.5 to 0.5 and B from 0 to 1. The probe at 0.25 lies where they overlap and
// tells who is on top; those at -0.4 and 0.9 lie on one sprite alone and show that both were
// drawn.
TEST_F(RenderTest, SortingLayerThenOrderThenSceneOrderDecideWhichSpriteIsOnTop) {
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    // Each key counts only when the one before it ties: Front at -5 still covers Default at 10,
    // because the layers already differ. With layer and order equal, B wins as it is made after A.
    const SortCase cases[] = {
        {"equal: the later one in the scene", "Default", 0, "Default", 0, false},
        {"higher order in the same layer", "Default", 1, "Default", 0, true},
        {"a later layer beats any order", "Front", -5, "Default", 10, true},
        {"an earlier layer loses to any order", "Back", 100, "Default", 0, false},
        {"an unknown layer counts as Default", "Nope", 1, "Default", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A is nearer the camera in z, which must not matter.
        auto* a = AddSprite("A", Solid(4, 4, kRed), {0, 0, -5}, 4);
        auto* b = AddSprite("B", Solid(4, 4, kBlue), {0.5f, 0, 0}, 4);
        a->sortingLayerName = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayerName = c.layerB;
        b->sortingOrder = c.orderB;
        auto img = Capture();
        EXPECT_EQ(AtWorld(*img, {0.25f, 0}), ToRgb(c.aOnTop ? kRed : kBlue));
        // Where they do not overlap each shows itself.
        EXPECT_EQ(AtWorld(*img, {-0.4f, 0}), ToRgb(kRed));
        EXPECT_EQ(AtWorld(*img, {0.9f, 0}), ToRgb(kBlue));
        // Sprites left from one case would take part in the sorting of the next.
        scene().DestroyImmediate(a->gameObject());
        scene().DestroyImmediate(b->gameObject());
        scene().EndOfFrame();
    }
}

// 200 x 100 pixels: the left half red, the right half green.
std::shared_ptr<Texture2D> LeftRedRightGreen() {
    auto t = std::make_shared<Texture2D>(200, 100);
    auto& px = t->pixels();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Four bytes a pixel, row after row: in row 0 the pixel at x 100 starts at byte 400
            // and is the first green one.
            size_t i = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4;
            px[i] = x < 100 ? 255 : 0;
            px[i + 1] = x < 100 ? 0 : 255;
            px[i + 2] = 0;
            px[i + 3] = 255;
        }
    return t;
}

struct PlacementCase {
    const char* what;
    float angle;
    glm::vec3 scale;
    bool flipX;
    // What shows 0.7 units left, right, above and below the centre.
    glm::vec4 left, right, up, down;
};

TEST_F(RenderTest, RotationScaleAndFlipPlaceTheSprite) {
    const glm::vec4 bg = kBackground;
    const PlacementCase cases[] = {
        {"unrotated: wide", 0, {1, 1, 1}, false, kRed, kGreen, bg, bg},
        {"90 degrees turns it tall, left half down", 90, {1, 1, 1}, false, bg, bg, kGreen, kRed},
        {"180 degrees swaps the halves", 180, {1, 1, 1}, false, kGreen, kRed, bg, bg},
        {"-90 degrees, left half up", -90, {1, 1, 1}, false, bg, bg, kRed, kGreen},
        {"flipX mirrors the picture", 0, {1, 1, 1}, true, kGreen, kRed, bg, bg},
        {"scale y 2 reaches above and below", 0, {1, 2, 1}, false, kRed, kGreen, kRed, kRed},
        {"negative x scale mirrors like flipX", 0, {-1, 1, 1}, false, kGreen, kRed, bg, bg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* sr = AddSprite("wide", LeftRedRightGreen());
        sr->flipX = c.flipX;
        sr->transform().SetEulerAngles({0, 0, c.angle});
        sr->transform().SetLocalScale(c.scale);
        auto img = Capture();
        EXPECT_EQ(AtWorld(*img, {-0.7f, 0.01f}), ToRgb(c.left));
        EXPECT_EQ(AtWorld(*img, {0.7f, 0.01f}), ToRgb(c.right));
        // The upper and lower probes stand 0.01 left of the middle, off the line where red meets
        // green. With y scaled by 2 both land in the left half, so that case expects red twice.
        EXPECT_EQ(AtWorld(*img, {-0.01f, 0.7f}), ToRgb(c.up));
        EXPECT_EQ(AtWorld(*img, {-0.01f, -0.7f}), ToRgb(c.down));
        scene().DestroyImmediate(sr->gameObject());
        scene().EndOfFrame();
    }
}

TEST_F(RenderTest, FlipYAndPivotAndSubRectangle) {
    // Top half red, bottom half blue, 100 x 100.
    auto t = Solid(100, 100, kBlue);
    // Row 0 is the top, so rows 0 to 49 are the upper half. Only the red and blue bytes need
    // changing: Solid has already set green to 0 and alpha to 255.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            size_t i = (static_cast<size_t>(y) * 100 + static_cast<size_t>(x)) * 4;
            t->pixels()[i] = 255;
            t->pixels()[i + 2] = 0;
        }
    auto* sr = AddSprite("square", t);
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0.3f}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {0, -0.3f}), ToRgb(kBlue));

    sr->flipY = true;
    // A captured image does not follow the scene, so each change needs a new capture before it is
    // probed.
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {0, 0.3f}), ToRgb(kBlue));
    EXPECT_EQ(AtWorld(*img, {0, -0.3f}), ToRgb(kRed));

    // The bottom half only (rows from the top), pivot at its bottom left corner.
    sr->flipY = false;
    // The rectangle counts its rows from the top, while the pivot is a fraction counted from the
    // bottom left. With the pivot at the origin the 100 x 50 pixels cover x from 0 to 1 and y from
    // 0 to 0.5, so the probe at y 0.6 is above the sprite and the one at x -0.1 is left of it.
    sr->sprite = Sprite::Create(t, Rect(0, 50, 100, 50), {0, 0}, 100);
    img = Capture();
    EXPECT_EQ(AtWorld(*img, {0.5f, 0.25f}), ToRgb(kBlue));
    EXPECT_EQ(AtWorld(*img, {0.5f, 0.6f}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {-0.1f, 0.25f}), ToRgb(kBackground));
}

TEST_F(RenderTest, AChangedTextureIsUploadedAgain) {
    auto tex = Solid(4, 4, kRed);
    AddSprite("changing", tex, {0, 0, 0}, 4);
    EXPECT_EQ(AtWorld(*Capture(), {0, 0}), ToRgb(kRed));
    auto green = Solid(4, 4, kGreen);
    tex->pixels() = green->pixels();
    // The pixels were overwritten inside the same texture object, so its identity says nothing
    // about the change; raising the version marks the earlier upload as out of date. Solid can
    // write without this because its texture has not been drawn yet.
    ++tex->version;
    EXPECT_EQ(AtWorld(*Capture(), {0, 0}), ToRgb(kGreen));
}

TEST_F(RenderTest, UploadsOfDroppedTexturesAreFreed) {
    // The texture is passed straight in and the test keeps no pointer to it, so that replacing the
    // sprite below really drops it. Holding it in a local variable would keep its upload alive.
    auto* sr = AddSprite("a", Solid(4, 4, kRed), {0, 0, 0}, 4);
    Capture();
    EXPECT_EQ(rs().graphics().uploadedTextureCount(), 1u);
    // The red texture's last holder lets go; the next frame frees its upload.
    sr->sprite = Sprite::Create(Solid(4, 4, kGreen), 4);
    EXPECT_EQ(AtWorld(*Capture(), {0, 0}), ToRgb(kGreen));
    // Still one and not two: in the same capture the green texture came in and the red one went.
    EXPECT_EQ(rs().graphics().uploadedTextureCount(), 1u);
}

TEST_F(RenderTest, BuiltInShapes) {
    auto* sq = scene().CreateObject("square")->AddComponent<SpriteRenderer>();
    sq->sprite = DefaultTextures::WhiteSquare();
    sq->color = kRed;
    auto* dot = scene().CreateObject("dot")->AddComponent<SpriteRenderer>();
    dot->sprite = DefaultTextures::DotSprite();
    dot->transform().SetPosition({2, 0, 0});
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {0.45f, 0.45f}), ToRgb(kRed));         // a full unit square
    EXPECT_EQ(AtWorld(*img, {2, 0}), ToRgb(kWhite));               // the dot is solid in the middle
    EXPECT_EQ(AtWorld(*img, {2.45f, 0.45f}), ToRgb(kBackground));  // and clear at the corners
    // The dot fades towards its rim: 0.4 units from its middle the red channel lies strictly
    // between the background's 51 and the full 255.
    Rgb rim = AtWorld(*img, {2.4f, 0});
    EXPECT_GT(rim.r, ToRgb(kBackground).r);
    EXPECT_LT(rim.r, 255);
}

// There are two ways to hide a sprite: a is switched off as a component, b through its game
// object. Each is one unit wide and they stand two units apart, so each probe concerns one sprite
// alone.
TEST_F(RenderTest, InactiveAndDisabledSpritesAreNotDrawn) {
    auto* a = AddSprite("a", Solid(4, 4, kRed), {-1, 0, 0}, 4);
    auto* b = AddSprite("b", Solid(4, 4, kRed), {1, 0, 0}, 4);
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {-1, 0}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {1, 0}), ToRgb(kBackground));
}

TEST_F(RenderTest, SaveScreenshotWritesThePicture) {
    auto path = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "render-test-sprite.png";
    // Removes the picture of an earlier run, so that the file read back can only come from this
    // call. A file that is not there is no error.
    std::filesystem::remove(path);
    AddSprite("red", Solid(100, 100, kRed));
    ASSERT_TRUE(rs().SaveScreenshot(path.string()));
    auto back = Texture2D::LoadFile(path.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 540);
    EXPECT_EQ(PixelAt(*back, 270, 480), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*back, 5, 5), ToRgb(kBackground));
}

// The draw order is kept from one drawing to the next while the scene's tree
// stays as it was; every kind of change to the tree between two drawings must
// show in the second.
TEST_F(RenderTest, TheDrawOrderFollowsEveryChangeOfTheTreeBetweenDrawings) {
    // The sprites share place, size, layer and order, so only their position in the tree decides
    // which colour shows at the centre.
    auto* a = AddSprite("A", Solid(4, 4, kRed), {0, 0, 0}, 4);
    auto* b = AddSprite("B", Solid(4, 4, kBlue), {0, 0, 0}, 4);
    // Stays null until the step that makes C. The steps capture it by reference, so the later ones
    // see the pointer stored then.
    SpriteRenderer* c = nullptr;
    GameObject* d = scene().CreateObject("D");
    d->transform().SetPosition({3, 0, 0});
    // Inside this test the name hides the fixture's Step method; no frames are run, only captures.
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec4 onTop;
    };
    // Each step works on the tree the one before it left, so their order matters. Among these
    // objects the roots begin as B, D; A, once moved last, follows them, and then C follows A. Put
    // under B, C is drawn right after B and before A, so red shows again; with A destroyed C
    // covers B; and without C's renderer B is left alone.
    const Step steps[] = {
        {"as made: the later one", [] {}, kBlue},
        {"moved last among its siblings", [&] { a->transform().SetAsLastSibling(); }, kRed},
        {"turned off", [&] { a->gameObject()->SetActive(false); }, kBlue},
        {"turned on again", [&] { a->gameObject()->SetActive(true); }, kRed},
        {"a new one made after it", [&] { c = AddSprite("C", Solid(4, 4, kGreen), {0, 0, 0}, 4); }, kGreen},
        {"the new one put under an earlier one", [&] { c->gameObject()->SetParent(b->gameObject()); }, kRed},
        {"the top one destroyed", [&] { scene().DestroyImmediate(a->gameObject()); }, kGreen},
        {"a renderer destroyed", [&] { scene().DestroyImmediate(c); }, kBlue},
        {"a renderer added to an object drawn after it",
         [&] {
             // D has stood aside with nothing to draw. It comes after B in the tree, so its new
             // renderer must cover B although B was drawn before.
             d->transform().SetPosition({0, 0, 0});
             d->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(Solid(4, 4, kWhite), 4);
         },
         kWhite},
        {"an earlier one moved last", [&] { b->transform().SetAsLastSibling(); }, kBlue},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        auto img = Capture();
        EXPECT_EQ(AtWorld(*img, {0, 0}), ToRgb(s.onTop));
    }
}

// A sprite's corners and bounds are remembered between the passes of a
// frame; every change they depend on must show at the next reading. The
// reference is a second renderer made on the same object after the change,
// which has nothing remembered.
TEST_F(RenderTest, ASpritesBoundsFollowEveryChangeTheyDependOn) {
    struct Edit {
        const char* what;
        std::function<void(GameObject& grand, GameObject& parent, GameObject& self, GameObject& other,
                           SpriteRenderer& sr)>
            apply;
    };
    auto tex = Solid(40, 20, kRed);
    const Edit edits[] = {
        {"nothing", [](auto&, auto&, auto&, auto&, auto&) {}},
        {"moved", [](auto&, auto&, GameObject& self, auto&, auto&) { self.transform().SetLocalPosition({0.3f, -0.2f, 0}); }},
        {"scaled", [](auto&, auto&, GameObject& self, auto&, auto&) { self.transform().SetLocalScale({2, 0.5f, 1}); }},
        {"the parent moved",
         [](auto&, GameObject& parent, auto&, auto&, auto&) { parent.transform().SetPosition({-1, 1, 0}); }},
        {"the grandparent turned",
         [](GameObject& grand, auto&, auto&, auto&, auto&) { grand.transform().SetLocalEulerAngles({0, 0, 30}); }},
        {"moved to another parent",
         [](auto&, auto&, GameObject& self, GameObject& other, auto&) {
             self.transform().SetParent(&other.transform(), false);
         }},
        {"another sprite of another size",
         [](auto&, auto&, auto&, auto&, SpriteRenderer& sr) { sr.sprite = Sprite::Create(Solid(10, 30, kRed), 50); }},
        {"the sprite's pivot changed in place",
         [](auto&, auto&, auto&, auto&, SpriteRenderer& sr) { sr.sprite->pivot = {0.0f, 1.0f}; }},
        {"the sprite's pixels per unit changed in place",
         [](auto&, auto&, auto&, auto&, SpriteRenderer& sr) { sr.sprite->pixelsPerUnit = 25; }},
        {"the sprite's rectangle changed in place",
         [](auto&, auto&, auto&, auto&, SpriteRenderer& sr) { sr.sprite->rect = Rect(0, 0, 8, 4); }},
    };
    // Every edit gets a family of its own, so the edits do not add up. The parents are moved and
    // scaled on purpose: the 40 x 20 picture, 0.4 by 0.2 units by itself, measures 0.6 by 0.3
    // under a parent scaled by 1.5, so a reading that left the parents out would differ.
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        GameObject* grand = scene().CreateObject("grand");
        grand->transform().SetPosition({0.5f, 0.25f, 0});
        GameObject* parent = GameObject::Create("parent", grand);
        parent->transform().SetLocalScale({1.5f, 1.5f, 1});
        GameObject* other = GameObject::Create("other", grand);
        other->transform().SetLocalPosition({2, 0, 0});
        other->transform().SetLocalEulerAngles({0, 0, -45});
        GameObject* self = GameObject::Create("self", parent);
        self->transform().SetLocalPosition({0.1f, 0.1f, 0});
        auto* sr = self->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(tex, 100);
        Rect before, after, fresh;
        glm::vec3 corners[4], freshCorners[4];
        // This reading has to come before the change. Without it nothing would be remembered, and
        // the test would compare two fresh results with each other. Its value is not checked.
        ASSERT_TRUE(sr->GetWorldBounds(before));  // remembered from here on

        e.apply(*grand, *parent, *self, *other, *sr);
        // Made after the change, so it can hold nothing from before it. It sits on the same object
        // and shares the sprite itself, so it sees edits made to the sprite in place.
        auto* twin = self->AddComponent<SpriteRenderer>();
        twin->sprite = sr->sprite;
        ASSERT_TRUE(sr->GetWorldBounds(after));
        ASSERT_TRUE(twin->GetWorldBounds(fresh));
        // Compared bit for bit, without a tolerance: both renderers start from the same inputs, so
        // a remembered value must match a fresh one to the last bit. Even 0 and -0 would count as
        // different.
        EXPECT_EQ(0, std::memcmp(&after, &fresh, sizeof after))
            << after.x << "," << after.y << " " << after.width << "x" << after.height << " against " << fresh.x
            << "," << fresh.y << " " << fresh.width << "x" << fresh.height;
        ASSERT_TRUE(sr->WorldCorners(corners));
        ASSERT_TRUE(twin->WorldCorners(freshCorners));
        EXPECT_EQ(0, std::memcmp(corners, freshCorners, sizeof corners));
        scene().DestroyImmediate(grand);
    }
}

}  // namespace
}  // namespace render_test
