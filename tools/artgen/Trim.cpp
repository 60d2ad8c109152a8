// The furnace's trim: the iron frame round the board and the beams of its
// inner walls, both cut into slices by the game (corners kept, edges tiled),
// the soft glow behind a lens that takes the colour of its light, and the
// multiplier's bar. Frame and beams are shaded only across their length, so
// their middle slices repeat without a seam.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Canvas.h"
#include "Palette.h"
#include "Style.h"

namespace artgen {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Smooth(float a, float b, float x) {
    float t = Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// The iron's colour at depth `across` (design units from the outer edge) of a
// band `width` deep whose last `lip` units are the brass lip. `light` lifts
// the sides that face the light (upper left) and darkens the others.
Color BandColour(float across, float width, float lip, float light) {
    // Dark, soot-stained iron: the frame holds the board without outshining the atoms.
    Color iron = Mix(pal::kIronDeep.Darker(0.25f), pal::kIron, 0.3f);
    float face0 = width * 0.1f, lip0 = width - lip;
    Color c;
    if (across < face0) {  // the rounded outer rim catching the light
        float t = across / face0;
        c = Mix(pal::kIron.Lighter(0.1f), iron, Smooth(0.3f, 1.0f, t));
    } else if (across < lip0 - width * 0.08f) {  // the flat face, a little darker inwards
        float t = (across - face0) / (lip0 - face0);
        c = Mix(iron, iron.Darker(0.25f), t);
    } else if (across < lip0) {  // the groove before the lip
        c = pal::kIronDeep.Darker(0.45f);
    } else {  // the brass lip, lit on its crest
        float t = (across - lip0) / lip;
        float crest = 1 - std::fabs(t - 0.4f) / 0.6f;
        c = Mix(pal::kBrassDeep, pal::kGold.Lighter(0.15f), Clamp01(crest));
    }
    c = light >= 0 ? c.Lighter(light) : c.Darker(-light);
    // A dark line on both edges keeps the band crisp on any ground.
    float edge = std::min(across, width - across);
    return Mix(pal::kOutline, c, Smooth(0.0f, 2.5f, edge));
}

// How much the side facing direction (dx, dy) is lit (screen y down, light from the upper left).
float SideLight(float dx, float dy) {
    return -0.1f * dx - 0.14f * dy;
}

void Rivet(Canvas& c, vec2 at, float r) {
    c.Draw(Circle(at, r), style::Metal(pal::kGold, pal::kBrassDeep, at.y - r, at.y + r, 1.5f, r * 0.7f));
}

// 192 x 192: a frame 64 units deep on every side, hollow in the middle. The
// game keeps the 64 x 64 corners and tiles the edges, one rivet per tile.
Image PaintFrame() {
    constexpr float kSize = 192, kBand = 64;
    Image img(192, 192);
    Canvas c(img, 1.0f);
    c.Map([&](vec2 p, Color) {
        float x = p.x, y = p.y;
        float d[4] = {x, kSize - x, y, kSize - y};  // left, right, top, bottom
        int side = static_cast<int>(std::min_element(d, d + 4) - d);
        float across = d[side];
        if (across >= kBand) return Color{0, 0, 0, 0};
        const float dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        return BandColour(across, kBand, 13, SideLight(dirs[side][0], dirs[side][1]));
    });
    // Corner plates with a big rivet; one small rivet in the middle of every edge tile.
    for (vec2 corner : {vec2(30, 30), vec2(162, 30), vec2(30, 162), vec2(162, 162)}) {
        c.Draw(Box(corner, {15, 15}, 5),
               style::Metal(pal::kIron, pal::kIronDeep.Darker(0.2f), corner.y - 15, corner.y + 15, 2.0f, 6));
        Rivet(c, corner, 7.5f);
    }
    for (vec2 at : {vec2(96, 26), vec2(96, 166), vec2(26, 96), vec2(166, 96)}) Rivet(c, at, 5.0f);
    return img;
}

// 128 x 32: a beam lying along x, 32 units thick: a rounded cap of 32 at each
// end and a 64-unit middle the game repeats along the wall, a seam and two
// rivets per tile.
Image PaintBeam() {
    Image img(128, 32);
    Canvas c(img, 1.0f);
    Shape body = Box({64, 16}, {64, 16}, 15.5f);
    c.Map([&](vec2 p, Color) {
        float d = body(p);
        if (d > 0.5f) return Color{0, 0, 0, 0};
        // Shaded by the depth inside the outline only, so the middle is the same all along.
        float inset = std::max(0.0f, -d);
        bool upper = p.y < 16;
        Color iron = Mix(pal::kIronDeep, pal::kIron, 0.6f);
        Color col;
        if (inset < 5) {  // the rounded edge: lit above, in shadow below
            float t = Smooth(0.0f, 5.0f, inset);
            col = upper ? Mix(pal::kIron.Lighter(0.35f), iron, t) : Mix(pal::kIronDeep.Darker(0.4f), iron, t);
        } else {  // the face, a brass band along the middle
            float band = Smooth(9.5f, 11.0f, inset);
            col = Mix(iron.Darker(0.1f), Mix(pal::kBrassDeep, pal::kBrass, upper ? 0.7f : 0.35f), band);
        }
        col = Mix(pal::kOutline, col, Smooth(0.0f, 1.8f, inset));
        return col.WithAlpha(Clamp01(0.5f - d));
    });
    // The seam in the middle of the repeated tile and a rivet on each side of it.
    c.Fill(Box({64, 16}, {1.2f, 11}), pal::kOutline.WithAlpha(0.8f));
    c.Fill(Box({65.6f, 16}, {0.6f, 10}), pal::kIron.Lighter(0.35f).WithAlpha(0.5f));
    for (float x : {48.0f, 80.0f}) Rivet(c, {x, 16}, 3.6f);
    for (float x : {16.0f, 112.0f}) Rivet(c, {x, 16}, 5.0f);
    return img;
}

// 256 x 96: a soft white halo the shape of a lens bar; the lens tints it.
Image PaintLensGlow() {
    Image img(256, 96);
    Canvas c(img, 1.0f);
    Shape bar = Box({128, 48}, {112, 18}, 18);
    c.Glow(bar, Color{1, 1, 1, 0.8f}, 30);
    c.Soft(bar, Color{1, 1, 1, 0.85f}, 8);
    return img;
}

// 256 x 64, drawn like the lenses (a glass bar in a brass frame): the
// multiplier's plum glass with three golden crosses.
Image PaintMultiplierBar() {
    Image img(256, 64);
    Canvas c(img, 1.0f);
    Look frame = style::Metal(pal::kGold, pal::kBrassDeep, 8, 56, 6.0f, 8);
    frame.shadowAlpha = 0.45f;
    frame.shadowBlur = 6;
    frame.shadowOffset = {0, 6};
    c.Draw(Box({128, 32}, {120, 24}, 14), frame);
    Shape glass = Box({128, 32}, {96, 15}, 10);
    c.Fill(glass.Grown(2.5f), pal::kOutline);
    Color plum = Color::Hex(0x9A5BD8), plumDeep = Color::Hex(0x2E1B4A);
    c.Glow(glass, plum.WithAlpha(0.5f), 10);
    Look g = style::Lit(plum.Lighter(0.1f), plumDeep, 16, 48, 0, 12);
    g.shade = 0.35f;
    c.Draw(glass, g);
    c.FillClipped(Box({100, 22}, {60, 3.5f}, 3.5f), glass, Solid(Color{1, 1, 1, 0.6f}));
    for (float x : {20.0f, 236.0f}) {
        Shape rivet = Circle({x, 32}, 6);
        c.Draw(rivet, style::Metal(pal::kCream, pal::kGoldDeep, 26, 38, 2, 3));
    }
    Shape marks;
    for (float dx : {-52.0f, 0.0f, 52.0f}) {
        vec2 o{128 + dx, 32};
        marks = marks | Segment(o + vec2(-8, -8), o + vec2(8, 8), 3.2f) |
                Segment(o + vec2(8, -8), o + vec2(-8, 8), 3.2f);
    }
    c.Fill(marks.Grown(2), plumDeep.Darker(0.4f));
    c.Glow(marks, pal::kGold.WithAlpha(0.5f), 6);
    c.Fill(marks, pal::kGold.Lighter(0.25f));
    return img;
}

}  // namespace

void AddFurnaceTrim(Catalogue& out) {
    out.push_back({"T/Board/Frame", "Trim", 192, 192, PaintFrame});
    out.push_back({"T/Board/Beam", "Trim", 128, 32, PaintBeam});
    out.push_back({"T/Board/LensGlow", "Trim", 256, 96, PaintLensGlow});
    out.push_back({"T/Model/YongGanBar", "Trim", 256, 64, PaintMultiplierBar});
}

}  // namespace artgen
