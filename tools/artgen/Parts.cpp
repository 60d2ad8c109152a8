// The furnace's parts as the board shows them (top-down sprites) and as the
// shop shows them (item icons), the launcher, the three atoms and the coin.
// Each part is drawn once in a 256-unit design square; the board sprite and
// the icon are the same drawing at two sizes, so the shop shows what lands on
// the board. Part colours follow the furnace: the accelerator green, the
// splitter orange, the receiver cyan, the lenses the colour of their light.
#include <cmath>
#include <map>
#include <stdexcept>

#include "Art.h"
#include "Canvas.h"
#include "Noise.h"
#include "Palette.h"
#include "Style.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;
const vec2 kC{128, 128};
constexpr float kLine = 6.0f;  // outline width in design units (3 px on a 128 px picture)

using style::Lit;
using style::Metal;

// The riveted housing every round part sits in: a dark iron rim with brass
// rivets, and the coloured well inside it, returned for the symbol to sit on.
Shape Housing(Canvas& c, Color well, Color wellDeep, float r = 104) {
    Look rim = Metal(pal::kIron.Lighter(0.25f), pal::kIronDeep, kC.y - r, kC.y + r, kLine, 18);
    rim.shadowAlpha = 0.45f;
    rim.shadowBlur = 8;
    rim.shadowOffset = {0, 8};
    c.Draw(Circle(kC, r), rim);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4 + kPi / 8;
        vec2 at = kC + (r - 11) * vec2(std::cos(a), std::sin(a));
        c.Draw(Circle(at, 5.5f), Metal(pal::kGold, pal::kBrassDeep, at.y - 6, at.y + 6, 2.0f, 4));
    }
    Shape inner = Circle(kC, r - 24);
    c.Fill(inner.Grown(3), pal::kOutline);
    Look w = Lit(well.Lighter(0.15f), wellDeep, kC.y - r, kC.y + r, 0, 30);
    w.shade = -0.45f;  // a well: lit on the far side, shaded under the near rim
    c.Draw(inner, w);
    return inner;
}

// A bold symbol: dark outline, bright fill, soft glow of its colour.
void Symbol(Canvas& c, const Shape& s, Color fill, Color glow) {
    c.Glow(s, glow.WithAlpha(0.55f), 22);
    Look l = Lit(fill.Lighter(0.35f), fill, s.bounds().y0, s.bounds().y1, 5, 8);
    c.Draw(s, l);
}

Shape Chevron(vec2 tip, float w, float h, float thick) {
    return Polygon({tip, tip + vec2(-w, -h), tip + vec2(-w + thick, -h), tip + vec2(thick, 0),
                    tip + vec2(-w + thick, h), tip + vec2(-w, h)});
}

void PaintJiaSu(Canvas& c) {
    Color g = Color::Hex(0x5BE37A), gd = Color::Hex(0x1C6A3A);
    Housing(c, Color::Hex(0x2F8F55), gd);
    Shape s = Chevron(kC + vec2(-2, 0), 44, 42, 24) | Chevron(kC + vec2(44, 0), 44, 42, 24);
    Symbol(c, s.Moved({-8, 0}), g.Lighter(0.2f), g);
}

void PaintFenLie(Canvas& c) {
    Color o = Color::Hex(0xFF9A3C), od = Color::Hex(0x8E3A12);
    Housing(c, Color::Hex(0xC8581E), od);
    Shape s = Circle(kC, 19);
    for (int i = 0; i < 3; ++i) {
        float a = -kPi / 2 + i * 2 * kPi / 3;
        vec2 dir(std::cos(a), std::sin(a));
        s = s | Segment(kC, kC + dir * 40.0f, 6) | Circle(kC + dir * 50.0f, 15);
    }
    Symbol(c, s, Color::Hex(0xFFD08A), o);
}

void PaintJieShou(Canvas& c, bool eyes) {
    Color cy = Color::Hex(0x55D6FF), cyd = Color::Hex(0x105C86);
    Shape inner = Housing(c, Color::Hex(0x1A7FB0), cyd);
    // The glowing catch rim and the dark mouth it swallows light into.
    Shape mouth = Circle(kC, 44);
    c.Glow(mouth.Onion(7), cy.WithAlpha(0.7f), 18);
    c.Draw(mouth.Onion(7), Lit(cy.Lighter(0.5f), cy, kC.y - 50, kC.y + 50, 3, 5));
    c.Fill(Circle(kC, 37), Radial(kC + vec2(6, 8), 40, Color::Hex(0x0A1420), Color::Hex(0x162C40)));
    for (int i = 0; i < 4; ++i) {
        float a = i * kPi / 2 + kPi / 4;
        vec2 dir(std::cos(a), std::sin(a));
        vec2 tip = kC + dir * 56.0f, base = kC + dir * 74.0f;
        vec2 side(-dir.y, dir.x);
        Shape tri = Polygon({tip, base + side * 11.0f, base - side * 11.0f});
        c.Draw(tri, Lit(cy.Lighter(0.4f), cy, base.y - 10, base.y + 10, 3.5f, 4));
    }
    if (eyes) {  // the wandering receiver peers about
        for (float sx : {-15.0f, 15.0f}) {
            vec2 e = kC + vec2(sx, -4);
            c.Fill(Ellipse(e, {9, 11}), Color::Hex(0xF4FBFF));
            c.Fill(Circle(e + vec2(2, 2), 5), pal::kOutline);
            c.Fill(Circle(e + vec2(0, -1), 1.8f), Color{1, 1, 1, 1});
        }
    }
    (void)inner;
}

void PaintJiaoHuaJieShou(Canvas& c) {
    // Little fins on both sides tell it moves.
    for (float sx : {-1.0f, 1.0f}) {
        Shape fin = Polygon({kC + vec2(sx * 86, -40), kC + vec2(sx * 124, -6), kC + vec2(sx * 118, 30),
                             kC + vec2(sx * 86, 40)});
        c.Draw(fin, Metal(pal::kGold, pal::kBrassDeep, kC.y - 40, kC.y + 40, kLine, 8));
    }
    PaintJieShou(c, true);
}

void PaintYongGan(Canvas& c) {
    Color v = Color::Hex(0xF4C552);
    Housing(c, Color::Hex(0x6A3E8E), Color::Hex(0x2E1B4A));
    Shape x = Segment(kC + vec2(-34, -34), kC + vec2(34, 34), 13) |
              Segment(kC + vec2(34, -34), kC + vec2(-34, 34), 13);
    Symbol(c, x, v.Lighter(0.2f), v);
}

void PaintEatPower(Canvas& c) {
    Housing(c, Color::Hex(0x3A2448), Color::Hex(0x120A18));
    // A spiral drawn as arcs shrinking inwards.
    Shape sp;
    for (int i = 0; i < 3; ++i) {
        float r = 58 - i * 17.0f;
        sp = sp | Arc(kC, r, 5.5f - i, -kPi / 2 + i * 1.6f, kPi * 0.62f);
    }
    c.Glow(sp, Color::Hex(0xB06BFF).WithAlpha(0.5f), 14);
    c.Draw(sp, Lit(Color::Hex(0xE0B8FF), Color::Hex(0x9A5BD8), kC.y - 60, kC.y + 60, 3.5f, 4));
    c.Fill(Circle(kC, 10), Color::Hex(0x07040A));
}

// A lens: a glass bar in a brass frame. Drawn along the x axis in a 256 x 64 box
// centred on `at`, then turned by `angle`.
// A paint given in the lens's own frame, turned with it.
Paint Turned(const Paint& p, float angle, vec2 about, vec2 from) {
    float cs = std::cos(-angle), sn = std::sin(-angle);
    return [=](vec2 q) {
        vec2 d = q - about;
        return p(from + vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y));
    };
}

void PaintLens(Canvas& c, vec2 at, float angle, int light, const std::string& mark, float thick = 1.0f) {
    const pal::Light& L = pal::LightOf(light);
    // Designed along x in a 256 x 64 box; thick > 1 makes a stouter lens for icons.
    auto turn = [&](const Shape& s) {
        return s.Scaled({1, thick}, {128, 32}).Moved(at - vec2(128, 32)).Rotated(angle, at);
    };
    auto paint = [&](const Paint& p) { return Turned(p, angle, at, vec2(128, 32)); };
    Shape bar = turn(Box({128, 32}, {120, 24}, 14));
    Look frame = Metal(pal::kGold, pal::kBrassDeep, 8, 56, kLine, 8);
    frame.fill = paint(frame.fill);
    frame.shadowAlpha = 0.45f;
    frame.shadowBlur = 6;
    frame.shadowOffset = {0, 6};
    c.Draw(bar, frame);
    Shape glass = turn(Box({128, 32}, {96, 15}, 10));
    c.Fill(glass.Grown(2.5f), pal::kOutline);
    c.Glow(glass, L.body.WithAlpha(0.5f), 10);
    Look g = Lit(Mix(L.core, L.body, 0.35f), L.deep, 16, 48, 0, 12);
    g.fill = paint(g.fill);
    g.shade = 0.35f;
    c.Draw(glass, g);
    // The streak of shine across the glass.
    c.FillClipped(turn(Box({100, 22}, {60, 3.5f}, 3.5f)), glass, Solid(Color{1, 1, 1, 0.7f}));
    // End caps with rivets.
    for (float x : {20.0f, 236.0f}) {
        Shape rivet = turn(Circle({x, 32}, 6));
        c.Draw(rivet, Metal(pal::kCream, pal::kGoldDeep, rivet.bounds().y0, rivet.bounds().y1, 2, 3));
    }
    // The light's mark in the middle of the glass.
    Shape m;
    vec2 o{128, 32};
    if (mark == "plus") {
        for (float dx : {-52.0f, 0.0f, 52.0f})
            m = m | Box(o + vec2(dx, 0), {11, 3.5f}, 1.5f) | Box(o + vec2(dx, 0), {3.5f, 11}, 1.5f);
    } else if (mark == "seal") {
        for (float dx : {-52.0f, 0.0f, 52.0f})
            m = m | Circle(o + vec2(dx, 0), 10).Onion(2.6f) |
                Segment(o + vec2(dx - 7, 0), o + vec2(dx + 7, 0), 2.4f);
    } else {  // fangs
        for (float dx : {-52.0f, 0.0f, 52.0f})
            m = m | Polygon({o + vec2(dx - 9, -10), o + vec2(dx + 9, -10), o + vec2(dx, 12)});
    }
    c.Fill(turn(m).Grown(2), L.deep.Darker(0.35f));
    c.Fill(turn(m), L.core);
}

void PaintLauncher(Canvas& c) {
    // A squat forge nozzle on a riveted turntable, pointing up; the ember glow
    // in its mouth is where atoms leave.
    const vec2 o{128, 150};
    Look base = Metal(pal::kIron.Lighter(0.3f), pal::kIronDeep, o.y - 90, o.y + 90, kLine, 22);
    base.shadowAlpha = 0.5f;
    base.shadowBlur = 8;
    base.shadowOffset = {0, 8};
    c.Draw(Circle(o, 90), base);
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4 + kPi / 8;
        vec2 at = o + 76.0f * vec2(std::cos(a), std::sin(a));
        c.Draw(Circle(at, 6), Metal(pal::kGold, pal::kBrassDeep, at.y - 6, at.y + 6, 2, 4));
    }
    c.Fill(Circle(o, 58).Onion(3), pal::kOutline.WithAlpha(0.6f));
    Shape barrel = Box({128, 104}, {38, 74}, 18) | Box({128, 40}, {48, 16}, 10);
    c.Draw(barrel, Metal(pal::kGold.Lighter(0.2f), pal::kBrassDeep, 24, 178, kLine, 16));
    for (float y : {92.0f, 132.0f})
        c.Draw(Box({128, y}, {40, 6}, 3), Metal(pal::kBrassDeep, pal::kInk, y - 6, y + 6, 2.5f, 3));
    Shape mouth = Ellipse({128, 38}, {32, 11});
    c.Glow(mouth, pal::kEmber.WithAlpha(0.9f), 30);
    c.Fill(mouth.Grown(2.5f), pal::kOutline);
    c.Fill(mouth, Radial({128, 38}, 30, pal::kCream, pal::kEmberDeep));
}

void PaintAtom(Canvas& c, int light) {
    // 64-unit design: a wide halo, a glowing body, a bright core and a shine.
    const pal::Light& L = pal::LightOf(light);
    vec2 o{32, 32};
    c.Glow(Circle(o, 14), L.body.WithAlpha(0.75f), 18);
    c.Glow(Circle(o, 14), L.body.Lighter(0.2f).WithAlpha(0.6f), 8);
    if (light == 2) {  // slayer light flickers with little flames
        for (int i = 0; i < 7; ++i) {
            float a = i * 2 * kPi / 7 + 0.3f;
            vec2 dir(std::cos(a), std::sin(a));
            Shape tongue = Taper(o + dir * 12.0f, o + dir * 20.0f + vec2(-dir.y, dir.x) * 3.0f,
                                 o + dir * 26.0f, 5, 0.5f);
            c.Soft(tongue, L.body.Lighter(0.15f).WithAlpha(0.9f), 1.2f);
        }
    }
    if (light == 1) {  // seal light wears a ring around it
        c.Fill(Circle(o, 22).Onion(1.8f), L.body.Lighter(0.35f).WithAlpha(0.85f));
    }
    c.Fill(Circle(o, 15).Grown(1.4f), L.deep.Darker(0.3f));
    c.Fill(Circle(o, 15), Radial(o + vec2(-4, -5), 21, L.core, light == 0 ? L.body : L.body.Lighter(0.05f)));
    c.Soft(Circle(o + vec2(-2, -2), 6), L.core.Lighter(0.5f).WithAlpha(0.8f), 3);
    c.Soft(Ellipse(o + vec2(-6, -7), {4.5f, 2.5f}).Rotated(-0.7f, o + vec2(-6, -7)), Color{1, 1, 1, 0.95f},
           1.0f);
}

void PaintCoin(Canvas& c) {
    Look face = Metal(pal::kGold.Lighter(0.3f), pal::kGoldDeep, 20, 236, kLine, 20);
    face.shadowAlpha = 0.45f;
    face.shadowBlur = 8;
    face.shadowOffset = {0, 8};
    c.Draw(Circle(kC, 100), face);
    c.Fill(Circle(kC, 78).Onion(2.5f), pal::kGoldDeep);
    // An anvil struck into the face.
    Shape anvil = Polygon({{76, 108},
                           {176, 108},
                           {188, 100},
                           {196, 112},
                           {166, 126},
                           {150, 132},
                           {150, 148},
                           {170, 166},
                           {86, 166},
                           {106, 148},
                           {106, 132},
                           {88, 126}});
    c.Fill(anvil.Moved({0, 3}), Color::Hex(0xFFF1B0).WithAlpha(0.8f));
    c.Fill(anvil, pal::kGoldDeep.Darker(0.15f));
    style::Gloss(c, kC, 100, 0.45f);
    style::Sparkle(c, {182, 70}, 20, Color::Hex(0xFFFBEA));
}

struct PartArt {
    std::function<void(Canvas&)> round;  // round parts
    int lensLight = -1;                  // lenses: the light they give
    std::string mark;
};

const std::map<std::string, PartArt>& PartArts() {
    static const std::map<std::string, PartArt> m = {
        {"jiasu", {PaintJiaSu, -1, ""}},
        {"fenlie", {PaintFenLie, -1, ""}},
        {"jieshou", {[](Canvas& c) { PaintJieShou(c, false); }, -1, ""}},
        {"tj_jq", {nullptr, 0, "plus"}},
        {"tj_fenmo", {nullptr, 1, "seal"}},
        {"tj_tulong", {nullptr, 2, "fang"}},
    };
    return m;
}

}  // namespace

void AddParts(Catalogue& out, const Table& model) {
    for (size_t r = 0; r < model.rows(); ++r) {
        const std::string& id = model.Cell(r, "id");
        std::string where = model.name() + " row " + std::to_string(r + 2) + " (" + id + ")";
        auto it = PartArts().find(id);
        if (it == PartArts().end())
            throw std::runtime_error(where + ": no drawing for the part \"" + id +
                                     "\"; add one to tools/artgen/Parts.cpp");
        std::string icon = PicturePath(model.Cell(r, "iconResPath"), "T/Item/", where);
        const PartArt art = it->second;
        if (art.round) {
            out.push_back({icon, "Item", 128, 128, [art] { return Render(128, 128, 0.5f, art.round); }});
            out.push_back(
                {"T/Model/" + id, "Model", 128, 128, [art] { return Render(128, 128, 0.5f, art.round); }});
        } else {
            out.push_back({icon, "Item", 128, 128, [art] {
                               return Render(128, 128, 0.5f, [&](Canvas& c) {
                                   PaintLens(c, kC, -kPi / 4, art.lensLight, art.mark, 1.6f);
                               });
                           }});
            out.push_back({"T/Model/" + id, "Model", 256, 64, [art] {
                               return Render(256, 64, 1.0f, [&](Canvas& c) {
                                   PaintLens(c, {128, 32}, 0, art.lensLight, art.mark);
                               });
                           }});
        }
    }
    out.push_back({"T/Item/Gold", "Item", 128, 128, [] { return Render(128, 128, 0.5f, PaintCoin); }});
    // The fixed parts a furnace may hold and the launcher.
    out.push_back({"T/Model/FaShe", "Model", 128, 128, [] { return Render(128, 128, 0.5f, PaintLauncher); }});
    out.push_back(
        {"T/Model/YongGan", "Model", 128, 128, [] { return Render(128, 128, 0.5f, PaintYongGan); }});
    out.push_back(
        {"T/Model/EatPower", "Model", 128, 128, [] { return Render(128, 128, 0.5f, PaintEatPower); }});
    out.push_back({"T/Model/JiaoHuaJieShou", "Model", 128, 128,
                   [] { return Render(128, 128, 0.5f, PaintJiaoHuaJieShou); }});
    const char* atoms[] = {"Normal", "FengMo", "TuLong"};
    for (int i = 0; i < 3; ++i)
        out.push_back({std::string("T/Atom/") + atoms[i], "Atom", 64, 64,
                       [i] { return Render(64, 64, 1.0f, [i](Canvas& c) { PaintAtom(c, i); }); }});
}

}  // namespace artgen
