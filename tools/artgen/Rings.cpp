// Ring icons, one per look of the ring table. A ring's metal, its gem and
// the engraving on its band come from its name (copper, silver, wood, stone,
// runes, scales, lotus, fangs, flame ...) or, failing that, from a hash of its
// id; its gem and halo take the colour of the light group it belongs to.
#include <cmath>
#include <stdexcept>
#include <string>

#include "Art.h"
#include "Canvas.h"
#include "Noise.h"
#include "Palette.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// DesignFor casts random numbers, and the constants 0 and 5, straight to these enums, so the order
// of the values is part of the look. The hash picks a gem with Below(3), which reaches the first
// three kinds, and 5 stands for Waves. Inserting a value in the middle would change rings that the
// hash decides; new ones belong at the end.
enum class Metal { Copper, Silver, Gold, Wood, Stone, Jade, DarkIron, Dragon };
enum class Gem { Round, Faceted, Marquise, Fang, Flame, Lotus, Square };
enum class Engraving { None, Runes, Scales, Grain, Speckles, Waves };

// The two colours end up as the ends of vertical gradients. The shine sets the specular strength
// of the band and also raises its shading and the white rim in PaintRing.
struct MetalColours {
    Color top, bottom;
    float shine;
};

MetalColours ColoursOf(Metal m) {
    switch (m) {
        case Metal::Copper:
            return {Color::Hex(0xF0A872), Color::Hex(0x8A4324), 0.55f};
        case Metal::Silver:
            return {Color::Hex(0xF4F6FC), Color::Hex(0x7E86A0), 0.7f};
        case Metal::Gold:
            return {Color::Hex(0xFFE48E), Color::Hex(0xB3761E), 0.65f};
        case Metal::Wood:
            return {Color::Hex(0xD29A5E), Color::Hex(0x6A3F22), 0.08f};
        case Metal::Stone:
            return {Color::Hex(0xEAD8C2), Color::Hex(0x86705E), 0.1f};
        case Metal::Jade:
            return {Color::Hex(0xB4EED2), Color::Hex(0x2F7F66), 0.45f};
        case Metal::DarkIron:
            return {Color::Hex(0x8E889C), Color::Hex(0x2E2A38), 0.5f};
        case Metal::Dragon:
            return {Color::Hex(0xE86A48), Color::Hex(0x5E1410), 0.5f};
    }
    // Reached only by a value outside the enum, since each listed metal returns above.
    return {pal::kGold, pal::kGoldDeep, 0.6f};
}

// Holds all that PaintRing needs to know about one ring, so a copy of it can be kept and painted
// later without going back to the table.
struct RingDesign {
    Metal metal = Metal::Gold;
    Gem gem = Gem::Round;
    Engraving engraving = Engraving::None;
    int light = 0;       // 0 plain, 1 seal, 2 slayer
    float hueShift = 0;  // a little variety between rings of one group
    uint64_t seed = 0;
};

bool Has(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// Builds the look in two passes: the hash of the id fills in every choice, then words found in the
// name or id overwrite some of them. The four random draws are made whether or not a word matches,
// so a matching word leaves the hue shift as it was. Reordering the draws would change existing
// rings.
RingDesign DesignFor(const std::string& id, const std::string& name, int type) {
    RingDesign d;
    // The seed comes from the id alone, so a changed name alters a ring only through the words it
    // matches.
    d.seed = HashText(id);
    Rng rng(d.seed);
    // The table counts its groups from 1, the palette from 0: type 1 gives light 0, type 2 gives 1
    // and type 3 gives 2.
    d.light = type == 2 ? 1 : (type == 3 ? 2 : 0);
    d.metal = static_cast<Metal>(rng.Below(8));
    d.gem = static_cast<Gem>(rng.Below(3));
    d.engraving = static_cast<Engraving>(rng.Below(2) ? 0 : 5);
    d.hueShift = rng.Range(-0.025f, 0.025f);
    std::string key = name + " " + id;
    // The words of the name decide over the hash.
    if (Has(key, "铜") || Has(key, "tong")) d.metal = Metal::Copper;
    // These tests are not exclusive, and the last match wins for each field it sets. A name with
    // both 青 and 鳞 first becomes jade with a lotus and waves, then the 鳞 line replaces all three
    // with dragon metal, scales and a marquise. Moving a line therefore changes names that hold
    // several words.
    if (Has(key, "银") || Has(key, "yin")) d.metal = Metal::Silver;
    if (Has(key, "金")) d.metal = Metal::Gold;
    // The commas keep all three assignments under the one condition.
    if (Has(key, "木")) d.metal = Metal::Wood, d.engraving = Engraving::Grain, d.gem = Gem::Round;
    if (Has(key, "石")) d.metal = Metal::Stone, d.engraving = Engraving::Speckles, d.gem = Gem::Faceted;
    if (Has(key, "符")) d.metal = Metal::Silver, d.engraving = Engraving::Runes, d.gem = Gem::Square;
    // Sets no metal, so the one chosen by an earlier word or by the hash stays.
    if (Has(key, "镇")) d.engraving = Engraving::Runes, d.gem = Gem::Faceted;
    if (Has(key, "青") || Has(key, "莲"))
        d.metal = Metal::Jade, d.gem = Gem::Lotus, d.engraving = Engraving::Waves;
    if (Has(key, "鳞")) d.metal = Metal::Dragon, d.engraving = Engraving::Scales, d.gem = Gem::Marquise;
    if (Has(key, "屠")) d.metal = Metal::Gold, d.gem = Gem::Fang, d.engraving = Engraving::Scales;
    if (Has(key, "炎") || Has(key, "火"))
        d.metal = Metal::DarkIron, d.gem = Gem::Flame, d.engraving = Engraving::Waves;
    // Has to follow the flame test above: a name with both 火 and 牙 keeps its flame. The hash
    // itself never yields a flame, so only a word can block this line.
    if (Has(key, "牙") && d.gem != Gem::Flame) d.gem = Gem::Fang;
    return d;
}

Color Shift(Color c, float dh) {
    float h, s, v;
    c.ToHsv(h, s, v);
    return Color::Hsv(h + dh, s, v, c.a);
}

// Pixels on the 256 by 256 canvas, with y growing downwards. The outer ellipse spans y 76 to 224
// and the hole y 96 to 188. Because the hole's centre lies 8 higher than the band's, the band is
// 20 thick at the top and 36 at the bottom, which makes the front look nearer. The radii in
// Engrave are tuned to these values.
const vec2 kC{128, 150};  // the centre of the band
const vec2 kOuter{86, 74};
const vec2 kHole{60, 46};
const vec2 kHoleAt{128, 142};
const vec2 kSeat{128, 82};  // where the gem sits

// Each mark is clipped to the band, so the patterns may run over its edges or into the hole
// without harm.
void Engrave(Canvas& c, const Shape& band, const RingDesign& d, const MetalColours& mc) {
    Color ink = mc.bottom.Darker(0.35f).WithAlpha(0.75f);
    Color lit = mc.top.Lighter(0.4f).WithAlpha(0.6f);
    // The changed seed gives the marks a random sequence of their own, apart from the draws
    // DesignFor made from the same seed.
    Rng rng(d.seed ^ 0xE46A);
    switch (d.engraving) {
        case Engraving::None:
            break;
        case Engraving::Runes:
            for (int i = 0; i < 7; ++i) {
                // With y pointing down, angles between 0 and pi lie on the lower half. The seven
                // runes run from 0.12 to 0.882 pi, evenly about the lowest point at 0.5 pi.
                float a = kPi * (0.12f + i * 0.127f);  // along the front of the band
                // Radii 73 and 61 keep to the middle of the metal: at the side the band spans 60
                // to 86 from the centre, and 73 is halfway.
                vec2 at = kC + vec2(std::cos(a) * 73, std::sin(a) * 61);
                float k = rng.Uniform();
                Shape glyph = Segment(at + vec2(0, -7), at + vec2(0, 7), 1.6f);
                if (k < 0.33f)
                    glyph = glyph | Segment(at + vec2(0, -7), at + vec2(5, -2), 1.6f);
                else if (k < 0.66f)
                    glyph = glyph | Segment(at + vec2(-5, 0), at + vec2(5, 0), 1.6f);
                else
                    glyph = glyph | Segment(at + vec2(0, 2), at + vec2(-5, 7), 1.6f);
                // The light copy, shifted down and to the right, must go first; the dark glyph
                // then covers all but a thin edge of it, which reads as a cut into the metal.
                c.FillClipped(glyph.Moved({0.8f, 1.0f}), band, Solid(lit));
                c.FillClipped(glyph, band, Solid(d.light == 1 ? pal::kSeal.body.Darker(0.2f) : ink));
            }
            break;
        case Engraving::Scales:
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 14; ++i) {
                    // Each row starts 0.04 pi after the one before, half the 0.08 pi step between
                    // scales, so the rows interlock like tiles.
                    float a = kPi * (-0.05f + i * 0.08f + row * 0.04f);
                    float rr = 0.78f + row * 0.11f;
                    vec2 at = kC + vec2(std::cos(a) * kOuter.x * rr, std::sin(a) * kOuter.y * rr);
                    c.FillClipped(Arc(at, 7, 1.3f, a + kPi / 2, 1.3f), band, Solid(ink));
                }
            break;
        case Engraving::Grain:
            for (int i = 0; i < 6; ++i) {
                float r = 0.74f + i * 0.05f;
                // The rings widen from 0.74 to 0.99 of the outer radii while their centres sink by
                // 0.8 each, so the lines are not quite concentric.
                Shape line = Ellipse(kC + vec2(0, i * 0.8f), kOuter * r).Onion(0.9f);
                c.FillClipped(line, band, Solid(mc.bottom.Darker(0.15f).WithAlpha(0.55f)));
            }
            c.FillClipped(Ellipse({96, 196}, {9, 5}).Onion(1.2f), band, Solid(ink));
            break;
        case Engraving::Speckles:
            for (int i = 0; i < 70; ++i) {
                // The range roughly covers the band's bounding box; spots that land in the hole or
                // outside the ellipse are clipped away.
                vec2 at{rng.Range(40, 216), rng.Range(76, 226)};
                c.FillClipped(Circle(at, rng.Range(1.0f, 2.4f)), band,
                              Solid(rng.Uniform() < 0.5f ? ink.WithAlpha(0.45f) : lit.WithAlpha(0.5f)));
            }
            break;
        case Engraving::Waves:
            for (int i = 0; i < 9; ++i) {
                float a = kPi * (0.08f + i * 0.105f);
                vec2 at = kC + vec2(std::cos(a) * 73, std::sin(a) * 61);
                c.FillClipped(Arc(at, 6, 1.4f, a - kPi / 2, 1.2f), band, Solid(ink));
            }
            break;
    }
}

// Every outline is built around kSeat, because PaintGem places the facets, prongs and highlights
// relative to the same point.
Shape GemShape(Gem g) {
    vec2 o = kSeat;
    switch (g) {
        case Gem::Round:
            return Ellipse(o, {30, 27});
        case Gem::Faceted:
            // The turn of pi / 8 puts a flat side of the octagon on top instead of a corner.
            return RegularPolygon(o, 32, 8, kPi / 8);
        case Gem::Marquise:
            // The overlap of two circles of radius 50 whose centres lie 60 apart: a lens reaching
            // 40 to each side, as sqrt(50² - 30²) = 40, and 20 up and down.
            return Circle(o + vec2(0, 30), 50) & Circle(o - vec2(0, 30), 50);
        case Gem::Fang:
            return Polygon(
                {o + vec2(-22, -24), o + vec2(22, -24), o + vec2(14, 4), o + vec2(0, 36), o + vec2(-14, 4)});
        case Gem::Flame: {
            Shape s = Egg(o + vec2(0, 6), 24, 16, 24);
            return s.SmoothUnion(Polygon({o + vec2(-14, -6), o + vec2(0, -40), o + vec2(14, -6)}), 6);
        }
        case Gem::Lotus:
            return Circle(o, 22);
        case Gem::Square:
            return Box(o, {25, 25}, 6).Rotated(kPi / 4, o);
    }
    return Circle(o, 28);
}

// Paints from back to front: petals, seat, glow, gem, facets, prongs, sparkle. The prongs have to
// follow the gem, since they overlap its edge to appear to grip it.
void PaintGem(Canvas& c, const RingDesign& d) {
    const pal::Light& L = pal::LightOf(d.light);
    Color body = Shift(L.body, d.hueShift), deep = Shift(L.deep, d.hueShift), core = L.core;
    // Plain rings take a gold gem in place of the palette's body and deep colours; the core still
    // comes from the palette.
    if (d.light == 0) body = Shift(Color::Hex(0xFFD45C), d.hueShift), deep = Color::Hex(0xC07A12);
    Shape gem = GemShape(d.gem);
    vec2 o = kSeat;
    const MetalColours mc = ColoursOf(d.metal);
    // Lotus: petals of metal hold a round gem.
    if (d.gem == Gem::Lotus) {
        Shape petals;
        for (int i = 0; i < 6; ++i) {
            // Fans the six petals evenly about straight up, from -1.2 to +1.2 radians.
            float a = -kPi / 2 + (i - 2.5f) * 0.48f;
            vec2 dir(std::cos(a), std::sin(a));
            petals = petals | Ellipse(o + dir * 30.0f, {11, 20}).Rotated(a + kPi / 2, o + dir * 30.0f);
        }
        c.Draw(petals, style::Metal(mc.top.Lighter(0.2f), mc.bottom, o.y - 50, o.y + 10, 4, 6));
    }
    // The seat under the gem and its prongs.
    Shape seat = Box(o + vec2(0, 30), {24, 12}, 6);
    c.Draw(seat, style::Metal(mc.top, mc.bottom, o.y + 18, o.y + 42, 4, 6));
    Look g;
    g.fill = d.gem == Gem::Flame ? Linear(o + vec2(0, -36), body.Lighter(0.3f), o + vec2(0, 30), deep)
                                 : Radial(o + vec2(-8, -10), 44, core, body);
    g.outlineWidth = 4;
    g.bevel = 14;
    g.shade = 0.6f;
    g.specular = 0.9f;
    g.shininess = 40;
    c.Glow(gem, body.WithAlpha(0.55f), 26);
    c.Draw(gem, g);
    // Facets: darker lower planes and lines from the table.
    if (d.gem == Gem::Faceted || d.gem == Gem::Square) {
        Shape table = d.gem == Gem::Faceted ? RegularPolygon(o, 16, 8, kPi / 8)
                                            : Box(o, {11, 11}, 2).Rotated(kPi / 4, o);
        c.FillClipped(Box(o + vec2(0, 26), {40, 18}), gem, Solid(deep.WithAlpha(0.45f)));
        c.Fill(table.Onion(1.2f), deep.WithAlpha(0.6f));
        c.Fill(table, Mix(core, body, 0.35f).WithAlpha(0.85f));
        int n = d.gem == Gem::Faceted ? 8 : 4;
        for (int i = 0; i < n; ++i) {
            // Aims each line at a corner of the cut. For the octagon the first angle is pi / 8
            // past the top, matching the turn in GemShape; for the square the pi / 4 terms cancel,
            // giving up, right, down and left.
            float a = -kPi / 2 + kPi / n + i * 2 * kPi / n + (d.gem == Gem::Square ? -kPi / 4 : 0);
            vec2 dir(std::cos(a), std::sin(a));
            c.FillClipped(Segment(o + dir * 14.0f, o + dir * 40.0f, 1.1f), gem, Solid(deep.WithAlpha(0.55f)));
        }
    } else if (d.gem == Gem::Marquise || d.gem == Gem::Fang) {
        c.FillClipped(Segment(o + vec2(0, -30), o + vec2(0, 36), 1.2f), gem, Solid(deep.WithAlpha(0.5f)));
        // The box begins at the centre line, so only the right half darkens and the line above
        // reads as a ridge.
        c.FillClipped(Box(o + vec2(18, 0), {18, 40}), gem, Solid(deep.WithAlpha(0.3f)));
    } else if (d.gem == Gem::Flame) {
        c.FillClipped(Egg(o + vec2(2, 14), 14, 8, 13), gem, Solid(Mix(core, body, 0.4f).WithAlpha(0.9f)));
    }
    for (float sx : {-1.0f, 1.0f}) {
        vec2 p = o + vec2(sx * 24, 16);
        c.Draw(Circle(p, 5.5f), style::Metal(mc.top.Lighter(0.3f), mc.bottom, p.y - 6, p.y + 6, 3, 4));
    }
    style::Sparkle(c, o + vec2(-14, -16), 13, Color{1, 1, 1, 0.95f});
}

Image PaintRing(const RingDesign& d) {
    return Render(256, 256, 1.0f, [&](Canvas& c) {
        const pal::Light& L = pal::LightOf(d.light);
        const MetalColours mc = ColoursOf(d.metal);
        // The halo of the ring's light.
        c.Soft(Circle({128, 124}, 84), L.body.WithAlpha(0.22f), 40);
        c.Soft(Circle(kSeat, 20), L.body.WithAlpha(0.35f), 36);
        Shape outer = Ellipse(kC, kOuter);
        Shape hole = Ellipse(kHoleAt, kHole);
        Shape band = outer - hole;
        // Shadow on the ground below.
        c.Soft(Ellipse({128, 232}, {70, 9}), Color::Hex(0x0E070B).WithAlpha(0.45f), 8);
        // The inner face of the far side of the band, seen through the hole.
        c.FillClipped(hole - Ellipse(kHoleAt + vec2(0, 16), kHole - vec2(0, 3)), hole,
                      Linear({0, kHoleAt.y - kHole.y}, mc.bottom, {0, kHoleAt.y - kHole.y + 18},
                             mc.bottom.Darker(0.5f)));
        Look look = style::Metal(mc.top, mc.bottom, kC.y - kOuter.y, kC.y + kOuter.y, 5, 22);
        look.specular = mc.shine;
        look.shade = 0.45f + mc.shine * 0.4f;
        // Reaches about 5 pixels past the metal on both edges, the hole shrinking as the outside
        // grows. The band is drawn over it, leaving a dark border.
        c.Fill(outer.Grown(5) - hole.Grown(-5), pal::kOutline);
        c.Draw(band, look);
        Engrave(c, band, d, mc);
        // A bright rim of light along the band's upper front edge.
        c.FillClipped(
            Ellipse(kC + vec2(-6, -4), kOuter - vec2(10, 10)).Onion(1.6f) & Box({70, 190}, {40, 30}), band,
            Solid(Color{1, 1, 1, 0.35f + 0.4f * mc.shine}));
        // Last, because the gem covers the top of the band and its engraving.
        PaintGem(c, d);
    });
}

}  // namespace

void AddRings(Catalogue& out, const Table& ringIcon) {
    for (size_t r = 0; r < ringIcon.rows(); ++r) {
        const std::string& id = ringIcon.Cell(r, "id");
        // The first data row is reported as row 2, as it would be counted in a sheet with one
        // heading line.
        std::string where = ringIcon.name() + " row " + std::to_string(r + 2) + " (" + id + ")";
        std::string path = PicturePath(ringIcon.Cell(r, "res"), "T/Ring/", where);
        int type = 0;
        try {
            // Empty text, words and numbers too large for an int make stoi throw; the handler
            // turns these into a message naming the row.
            type = std::stoi(ringIcon.Cell(r, "type"));
        } catch (const std::exception&) {
            throw std::runtime_error(where + ": the type \"" + ringIcon.Cell(r, "type") + "\" is no number");
        }
        if (type < 1 || type > 3)
            throw std::runtime_error(where + ": the type " + std::to_string(type) +
                                     " is no light group (1 plain, 2 seal, 3 slayer)");
        RingDesign d = DesignFor(id, ringIcon.Cell(r, "name"), type);
        // The design is copied into the callback, so painting is put off until the callback runs
        // and no longer depends on the table, while a bad type stops the run here.
        out.push_back({path, "Ring", 256, 256, [d] { return PaintRing(d); }});
    }
}

}  // namespace artgen
