// A picture kept scaled at its drawn size must draw the very pixels the
// software drawing makes when it scales the picture at each drawing: two
// off-screen targets, one keeping scaled pictures and one not, draw the same
// frames and must agree byte for byte, including the cases that must not be
// kept (clipped inside the target, flipped, point-filtered, unscaled).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::BlendMode;
using engine::Rect;
using engine::Renderer2D;
using engine::Texture2D;

constexpr int kW = 160, kH = 120;

// Colour and alpha vary over the picture, so that any shift in where a pixel
// is sampled from, or how it is blended, changes the result.
std::shared_ptr<Texture2D> Pattern(int w, int h, Texture2D::FilterMode filter) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->filterMode = filter;
    auto& px = t->pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) & 0xff);
            p[3] = static_cast<uint8_t>(((x + y) % 5 == 0) ? 0 : 40 + (x * y) % 216);
        }
    return t;
}

struct Case {
    std::string what;
    Rect dst;
    Rect uv{0, 0, 1, 1};
    glm::vec4 color{1.0f};
    BlendMode blend = BlendMode::Alpha;
    bool clip = false;
    Rect clipRect{};
    bool point = false;  // a point-filtered picture
    bool flipX = false;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"smaller, at whole pixels", {10, 10, 32, 32}},
        {"smaller, at fractions", {20.4f, 30.7f, 31.6f, 29.2f}},
        {"larger", {40.25f, 5.5f, 70.0f, 50.3f}},
        {"tinted and faded", {60, 60, 45, 45}, {0, 0, 1, 1}, {0.5f, 0.8f, 1.0f, 0.6f}},
        {"additive", {90.5f, 20.5f, 40, 36}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Additive},
        {"opaque, not blended, tinted", {5, 70, 50, 40}, {0, 0, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, BlendMode::None},
        {"a part of the picture", {100, 70, 50, 44}, {0.25f, 0.125f, 0.5f, 0.625f}},
        {"past the left and top edges", {-12.6f, -9.3f, 40, 40}},
        {"past the right and bottom edges", {140.2f, 100.9f, 40, 40}},
        {"past the edge, not blended", {-20, 50, 44, 30}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::None},
        {"inside the clip", {30, 30, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha, true, {20, 20, 80, 80}},
        {"cut by the clip", {30, 30, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha, true, {45.5f, 38, 60, 60}},
        {"past the edge and cut by the clip", {-10, 40, 40, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha, true,
         {0, 50, 20, 20}},
        {"point-filtered", {70, 80, 33, 27}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha, false, {}, true},
        {"flipped", {110, 5, 40, 30}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha, false, {}, false, true},
        {"at its own size", {50, 50, 64, 48}},
    };
    return cases;
}

// One frame: every case over a cleared target (and over a picture under
// them all, when one is given).
void DrawFrame(Renderer2D& g, const std::shared_ptr<Texture2D>& smooth, const std::shared_ptr<Texture2D>& point,
               const std::shared_ptr<Texture2D>& under = nullptr) {
    g.SetClipRect(nullptr);
    g.Clear({0.3f, 0.2f, 0.1f, 1.0f});
    if (under) g.DrawRect(under, {0, 0, kW, kH}, {0, 0, 1, 1}, {1, 1, 1, 1}, BlendMode::Alpha);
    for (const Case& c : Cases()) {
        if (c.clip)
            g.SetClipRect(&c.clipRect);
        else
            g.SetClipRect(nullptr);
        Rect uv = c.uv;
        if (c.flipX) uv = Rect(uv.xMax(), uv.y, -uv.width, uv.height);
        g.DrawRect(c.point ? point : smooth, c.dst, uv, c.color, c.blend);
    }
    g.SetClipRect(nullptr);
    g.DropUnusedTextures();
}

// The two targets hold the same bytes; else, how many differ and where first.
void ExpectSamePixels(Renderer2D& kept, Renderer2D& fresh, int frame) {
    auto a = kept.ReadPixels(), b = fresh.ReadPixels();
    ASSERT_EQ(a->pixels().size(), b->pixels().size());
    size_t differ = 0, first = a->pixels().size();
    for (size_t i = 0; i < a->pixels().size(); ++i)
        if (a->pixels()[i] != b->pixels()[i]) {
            ++differ;
            if (first == a->pixels().size()) first = i;
        }
    EXPECT_EQ(differ, 0u) << "frame " << frame << ": first differing pixel at x " << (first / 4) % kW << ", y "
                          << (first / 4) / kW;
}

TEST(KeptScaled, DrawsTheSamePixelsAsScalingEveryTime) {
    auto smooth = Pattern(64, 48, Texture2D::FilterMode::Bilinear);
    auto point = Pattern(64, 48, Texture2D::FilterMode::Point);
    auto kept = Renderer2D::CreateSoftware(kW, kH);
    auto fresh = Renderer2D::CreateSoftware(kW, kH);
    fresh->SetKeepScaled(false);
    // The first drawing notes a size, the second keeps it, the later ones use
    // it; one drawn often enough is then blended from memory.
    for (int frame = 0; frame < 40; ++frame) {
        DrawFrame(*kept, smooth, point);
        DrawFrame(*fresh, smooth, point);
        ExpectSamePixels(*kept, *fresh, frame);
    }
    // The kept route really ran: the cases it may take are kept, the others not.
    EXPECT_GE(kept->keptScaledCount(), 8u);
    EXPECT_LT(kept->keptScaledCount(), Cases().size());
    EXPECT_EQ(fresh->keptScaledCount(), 0u);
}

// A picture whose pixels are all one value: white (as the plain bars are
// drawn), a colour at partial alpha, and nothing at all.
std::shared_ptr<Texture2D> Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                                   Texture2D::FilterMode filter) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->filterMode = filter;
    auto& px = t->pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    return t;
}

TEST(KeptScaled, PicturesOfOneValueDrawTheSamePixels) {
    struct Pic {
        std::string what;
        std::shared_ptr<Texture2D> smooth, point;
    };
    const std::vector<Pic> pics = {
        {"white", Uniform(1, 1, 255, 255, 255, 255, Texture2D::FilterMode::Bilinear),
         Uniform(1, 1, 255, 255, 255, 255, Texture2D::FilterMode::Point)},
        {"a colour at partial alpha", Uniform(3, 5, 200, 90, 30, 120, Texture2D::FilterMode::Bilinear),
         Uniform(3, 5, 200, 90, 30, 120, Texture2D::FilterMode::Point)},
        {"transparent", Uniform(2, 2, 10, 20, 30, 0, Texture2D::FilterMode::Bilinear),
         Uniform(2, 2, 10, 20, 30, 0, Texture2D::FilterMode::Point)},
    };
    for (const Pic& p : pics) {
        SCOPED_TRACE(p.what);
        auto kept = Renderer2D::CreateSoftware(kW, kH);
        auto fresh = Renderer2D::CreateSoftware(kW, kH);
        fresh->SetKeepScaled(false);
        // Over a busy picture, so that every blend shows.
        auto under = Pattern(64, 48, Texture2D::FilterMode::Bilinear);
        for (int frame = 0; frame < 3; ++frame) {
            DrawFrame(*kept, p.smooth, p.point, under);
            DrawFrame(*fresh, p.smooth, p.point, under);
            ExpectSamePixels(*kept, *fresh, frame);
        }
    }
}

TEST(KeptScaled, FollowsAChangedPicture) {
    auto tex = Pattern(64, 48, Texture2D::FilterMode::Bilinear);
    auto kept = Renderer2D::CreateSoftware(kW, kH);
    auto fresh = Renderer2D::CreateSoftware(kW, kH);
    fresh->SetKeepScaled(false);
    const Rect dst{12.5f, 8.25f, 90, 70}, uv{0, 0, 1, 1};
    auto frame = [&](Renderer2D& g) {
        g.Clear({0, 0, 0, 1});
        g.DrawRect(tex, dst, uv, {1, 1, 1, 1}, BlendMode::Alpha);
        g.DropUnusedTextures();
        return g.ReadPixels();
    };
    for (int i = 0; i < 40; ++i) {
        frame(*kept);
        frame(*fresh);
    }
    // New pixels in the same texture: the kept picture must not be the old one.
    for (auto& p : tex->pixels()) p = static_cast<uint8_t>(255 - p);
    ++tex->version;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(frame(*kept)->pixels(), frame(*fresh)->pixels()) << "frame " << i;
}

}  // namespace

namespace {

// An opaque fill is held back until the next drawing, and dropped when that
// drawing copies an opaque picture over all of the clip: whatever follows,
// the fill must show wherever nothing opaque was copied over it.
struct FillCase {
    std::string what;
    std::function<void(Renderer2D&, const std::shared_ptr<Texture2D>&)> after;  // what follows the fill
    uint8_t atCorner;  // red at (1, 1) afterwards: 255 the fill, 10 the picture, 0 the clear
};

TEST(HeldBackFill, ShowsWhereverNothingOpaqueCoversIt) {
    auto opaque = std::make_shared<Texture2D>(kW, kH);
    for (size_t i = 0; i < opaque->pixels().size(); i += 4) {
        opaque->pixels()[i] = 10;
        opaque->pixels()[i + 3] = 255;
    }
    const Rect all{0, 0, kW, kH}, uv{0, 0, 1, 1};
    const std::vector<FillCase> cases = {
        {"nothing follows", [](Renderer2D&, auto&) {}, 255},
        {"an opaque copy over all of it", [&](Renderer2D& g, auto& t) { g.DrawRect(t, all, uv, {1, 1, 1, 1}); }, 10},
        {"an opaque copy over a part",
         [&](Renderer2D& g, auto& t) { g.DrawRect(t, {20, 20, kW - 20, kH - 20}, Rect(0, 0, 0.875f, 0.8333f), {1, 1, 1, 1}); },
         255},
        {"a tinted copy over all of it",
         [&](Renderer2D& g, auto& t) { g.DrawRect(t, all, uv, {1, 1, 1, 0.5f}); }, 132},
        {"a new clip, then a copy over all of it",
         [&](Renderer2D& g, auto& t) {
             Rect clip{50, 50, 20, 20};
             g.SetClipRect(&clip);
             g.DrawRect(t, all, uv, {1, 1, 1, 1});
             g.SetClipRect(nullptr);
         },
         255},
        {"a clear", [](Renderer2D& g, auto&) { g.Clear({0, 0, 0, 1}); }, 0},
        {"another fill", [](Renderer2D& g, auto&) { g.FillRect({60, 60, 10, 10}, {0, 0, 1, 1}, BlendMode::None); }, 255},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = Renderer2D::CreateSoftware(kW, kH);
        g->Clear({0, 0, 0, 1});
        g->FillRect(all, {1, 0, 0, 1}, BlendMode::None);
        c.after(*g, opaque);
        auto img = g->ReadPixels();
        EXPECT_EQ(img->pixels()[(1 * kW + 1) * 4], c.atCorner);
    }
}

}  // namespace
