// The grade flags of the settlement screen, one per grade, indexed by the
// grade's value as the screen holds them: T/Flag/0 success, 1 beyond
// expectation, 2 perfect, 3 failure. Banners hang from a brass rod; the
// better the grade, the richer the cloth and the more stars.
#include <cmath>

#include "Art.h"
#include "Canvas.h"
#include "Palette.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// The two cloth colours are the top and bottom of the banner's gradient, and clothDeep also tints
// the folds and the emblem's field. Torn swaps the outline and turns the emblem's metal grey.
struct FlagDesign {
    Color cloth, clothDeep, trim;
    int stars;
    bool torn, laurel;
};

// The banner's outline: a swallowtail below, drooping when torn.
Shape Banner(bool torn) {
    // Both outlines start at y = 44, close to the rod's centre at 40, so that the rod drawn later
    // hides the top edge.
    if (torn)
        return Polygon({{54, 44},
                        {202, 44},
                        {196, 150},
                        {206, 210},
                        {176, 246},
                        {150, 226},
                        {128, 276},
                        {108, 232},
                        {78, 256},
                        {62, 196},
                        {50, 120}});
    // The tails end at y = 290 and the notch between them rises to 250.
    return Polygon({{50, 44}, {206, 44}, {206, 290}, {128, 250}, {50, 290}});
}

// Everything here is placed around a fixed point on the banner and goes straight on top of it, so
// the cloth has to be painted first.
void PaintStarsAndEmblem(Canvas& c, const FlagDesign& d) {
    vec2 o{128, 138};
    // The emblem: a ring on a round field.
    c.Draw(Circle(o, 46),
           style::Lit(d.clothDeep.Darker(0.2f), d.clothDeep.Darker(0.45f), o.y - 46, o.y + 46, 4, 8));
    Shape ring = Circle(o + vec2(0, 6), 24).Onion(7);
    Look metal = style::Metal(d.torn ? Color::Hex(0xB8B0B8) : pal::kGold.Lighter(0.2f),
                              d.torn ? Color::Hex(0x5E5660) : pal::kGoldDeep, o.y - 24, o.y + 36, 3.5f, 6);
    // The cut is made before the ring is drawn, so outline and bevel follow the broken ends too.
    if (d.torn) {
        // A cracked ring: a wedge is missing.
        ring = ring - Polygon({o + vec2(6, 6), o + vec2(40, -14), o + vec2(40, 14)});
    }
    c.Draw(ring, metal);
    // Its centre lies 20 above o, near the top of the ring's circle, so it sits on the ring like a
    // set stone.
    Shape gem = RegularPolygon(o + vec2(0, -20), 11, 6);
    c.Draw(gem, style::Metal(d.torn ? Color::Hex(0x8A8290) : Color::Hex(0xFFF3C0),
                             d.torn ? Color::Hex(0x4A4250) : pal::kEmber, o.y - 31, o.y - 9, 3, 4));
    if (d.torn)
        c.Fill(Polygon({o + vec2(-2, -30), o + vec2(3, -22), o + vec2(-1, -16), o + vec2(4, -10),
                        o + vec2(1, -10), o + vec2(-3, -16), o + vec2(0, -22)}),
               pal::kOutline);
    for (int i = 0; i < d.stars; ++i) {
        // The row stays centred for each count: one star at 128, two at 108 and 148, three at 88,
        // 128 and 168.
        float x = 128 + (i - (d.stars - 1) * 0.5f) * 40;
        // The middle one of three is lifted by 8 to make a shallow arch.
        float y = 214 - (d.stars == 3 && i == 1 ? 8 : 0);
        Shape star = Star({x, y}, 17, 7.5f, 5);
        c.Glow(star, pal::kGold.WithAlpha(0.5f), 12);
        c.Draw(star, style::Metal(pal::kCream, pal::kGold, y - 17, y + 17, 3.5f, 5));
    }
    if (d.laurel)
        for (float sx : {-1.0f, 1.0f})
            for (int i = 0; i < 5; ++i) {
                // With y growing downwards, kPi / 2 points straight down. The leaves climb from
                // there on both sides, 0.55 to 1.91 radians away, so the wreath ends a little
                // above the emblem's middle and stays open at the top.
                float a = kPi / 2 + sx * (0.55f + i * 0.34f);
                vec2 at = o + 60.0f * vec2(std::cos(a), std::sin(a));
                // Two discs of radius 12 set 14 apart overlap in a pointed leaf, 10 thick and
                // about 19 long.
                Shape leaf = (Circle(at + vec2(0, 7), 12) & Circle(at - vec2(0, 7), 12)).Rotated(a, at);
                c.Draw(leaf, style::Lit(Color::Hex(0xFFF2B8), pal::kGoldDeep, at.y - 8, at.y + 8, 3, 4));
            }
}

// Painted from back to front. The banner's shape serves again as the clip for folds, trim and
// scorch marks, so these cannot spill past a torn edge.
Image PaintFlag(const FlagDesign& d) {
    return Render(256, 320, 1.0f, [&](Canvas& c) {
        Shape banner = Banner(d.torn);
        Look cloth = style::Lit(d.cloth, d.clothDeep, 40, 290, 5, 14);
        cloth.shadowAlpha = 0.5f;
        cloth.shadowBlur = 8;
        cloth.shadowOffset = {4, 8};
        c.Draw(banner, cloth);
        // Folds: soft vertical bands of shade.
        for (float x : {84.0f, 128.0f, 172.0f})
            c.FillClipped(Box({x + 12, 170}, {10, 140}), banner, Solid(d.clothDeep.WithAlpha(0.25f)));
        // The trim along the edge.
        c.FillClipped(banner.Grown(-9).Onion(3), banner, Solid(d.trim));
        if (d.torn) {  // scorch marks
            c.FillClipped(Circle({180, 120}, 20), banner, Solid(Color::Hex(0x2A2226).WithAlpha(0.5f)));
            c.FillClipped(Circle({72, 220}, 14), banner, Solid(Color::Hex(0x2A2226).WithAlpha(0.5f)));
        }
        // Comes after the folds and trim so that their bands do not tint the emblem and stars.
        PaintStarsAndEmblem(c, d);
        // The rod and its knobs.
        c.Draw(Box({128, 40}, {100, 9}, 9), style::Metal(pal::kGold, pal::kBrassDeep, 31, 49, 4, 6));
        for (float x : {22.0f, 234.0f})
            c.Draw(Circle({x, 40}, 14),
                   style::Metal(pal::kGold.Lighter(0.2f), pal::kBrassDeep, 26, 54, 4, 8));
        // The cord's upper end at y = 6 disappears under the small knob drawn next.
        c.Fill(Segment({128, 31}, {128, 6}, 2.5f), pal::kInk);
        c.Draw(Circle({128, 8}, 6), style::Metal(pal::kGold, pal::kBrassDeep, 2, 14, 3, 3));
        // Three stars stand for the best grade here; another design given three stars would
        // sparkle as well.
        if (d.stars == 3) {
            style::Sparkle(c, {44, 96}, 16, pal::kCream);
            style::Sparkle(c, {214, 168}, 12, pal::kCream);
            style::Sparkle(c, {196, 70}, 9, pal::kCream);
        }
    });
}

}  // namespace

void AddFlags(Catalogue& out) {
    // The position in this array becomes the number in the picture's path, so reordering the rows
    // swaps the flags between grades.
    const FlagDesign designs[4] = {
        {pal::kEmber, pal::kEmberDeep, pal::kGold, 1, false, false},                         // success
        {Color::Hex(0xC8324A), Color::Hex(0x6E1830), pal::kGold, 2, false, false},           // beyond
        {pal::kGold.Lighter(0.15f), pal::kGoldDeep, pal::kCream, 3, false, true},            // perfect
        {Color::Hex(0x7A7078), Color::Hex(0x3E363E), Color::Hex(0x9A9098), 0, true, false},  // failure
    };
    for (int i = 0; i < 4; ++i) {
        // The painter is stored and may run after this function has returned, so it captures its
        // own copy of the design.
        FlagDesign d = designs[i];
        out.push_back({"T/Flag/" + std::to_string(i), "Flag", 256, 320, [d] { return PaintFlag(d); }});
    }
}

}  // namespace artgen
