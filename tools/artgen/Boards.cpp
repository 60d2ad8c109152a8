// The furnace interiors behind the board, painted at 1080 x 1920 and kept at
// 540 x 960: dark masonry lit from
// below by the coals, so the bright atoms and parts stand out. Four
// variants: brick, mine stone, rune stone and riveted iron.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Canvas.h"
#include "Noise.h"
#include "Palette.h"

namespace artgen {

namespace {

struct BoardDesign {
    const char* kind;  // "brick", "stone", "rune", "iron"
    Color block, blockDeep, mortar, glow;
    uint32_t seed;
};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The wall at a point: block colour with its edges and mortar, as if lit flat.
Color Wall(const BoardDesign& d, vec2 p) {
    float bw = 180, bh = 90;
    if (std::string(d.kind) == "stone") bw = 240, bh = 150;
    if (std::string(d.kind) == "iron") bw = 270, bh = 320;
    if (std::string(d.kind) == "rune") bw = 216, bh = 216;
    int row = static_cast<int>(std::floor(p.y / bh));
    float shift = std::string(d.kind) == "iron" ? 0 : ((row % 2) ? bw * 0.5f : 0);
    if (std::string(d.kind) == "stone") shift = CellRandom(0, row, d.seed) * bw;
    int col = static_cast<int>(std::floor((p.x + shift) / bw));
    vec2 local{std::fmod(p.x + shift, bw), p.y - row * bh};
    if (local.x < 0) local.x += bw;
    vec2 half{bw * 0.5f, bh * 0.5f};
    float corner = std::string(d.kind) == "stone" ? 26 : 10;
    vec2 q = glm::abs(local - half) - (half - vec2(8)) + vec2(corner);
    float sd = glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    float n = Fbm(p / 60.0f, d.seed, 4);
    sd += (n - 0.5f) * (std::string(d.kind) == "stone" ? 16 : 5);
    float rnd = CellRandom(col, row, d.seed);
    Color block = Mix(d.blockDeep, d.block, 0.45f + 0.55f * rnd);
    block = block.Scaled(0.85f + 0.3f * n);
    // Edge light: the upper left of every block catches a little of the glow.
    float inside = Clamp01(-sd / 14.0f);
    vec2 fromCentre = (local - half) / half;
    float rim = (1 - inside) * Clamp01(-(fromCentre.x + fromCentre.y) * 0.6f);
    float dark = (1 - inside) * Clamp01((fromCentre.x + fromCentre.y) * 0.6f);
    block = block.Lighter(rim * 0.12f).Darker(dark * 0.3f);
    if (std::string(d.kind) == "iron") {
        // Rivets along the plate edges.
        for (float rx : {24.0f, bw - 24.0f})
            for (float ry : {24.0f, bh * 0.5f, bh - 24.0f}) {
                float dd = glm::length(local - vec2(rx, ry)) - 9;
                if (dd < 0)
                    block = Mix(block.Lighter(0.15f), block.Darker(0.4f),
                                Clamp01((local.x - rx + local.y - ry) / 18 + 0.5f));
            }
    }
    float cov = Clamp01(0.5f - sd);
    return Mix(d.mortar, block, cov);
}

Image PaintBoard(const BoardDesign& d) {
    Image img(1080, 1920);
    Canvas c(img, 1.0f);
    c.Map([&](vec2 p, Color) {
        Color col = Wall(d, p);
        // Light from the coals below, soot above, shade at the sides.
        float fromBottom = Clamp01((p.y - 900) / 1020.0f);
        float side = std::fabs(p.x - 540) / 540.0f;
        col = Mix(col, d.glow, fromBottom * fromBottom * 0.28f);
        col = col.Darker(Clamp01((1 - p.y / 1100.0f)) * 0.35f + side * side * 0.35f);
        return col.WithAlpha(1);
    });
    if (std::string(d.kind) == "rune") {
        // A faint sealing circle in the middle of the wall.
        vec2 o{540, 860};
        Shape circle = Circle(o, 380).Onion(4) | Circle(o, 330).Onion(3) |
                       RegularPolygon(o, 330, 6).Onion(3) | Star(o, 330, 190, 6).Onion(2.5f);
        c.Fill(circle, d.glow.WithAlpha(0.16f));
    }
    if (std::string(d.kind) == "iron") {
        // Glowing cracks of heat.
        Rng r(d.seed);
        for (int i = 0; i < 7; ++i) {
            vec2 a{r.Range(60, 1020), r.Range(900, 1800)};
            vec2 b = a + vec2(r.Range(-160, 160), r.Range(-220, -60));
            Shape crack = Taper(a, glm::mix(a, b, 0.5f) + vec2(r.Range(-40, 40), 0), b, 4, 0.5f);
            c.Glow(crack, d.glow.WithAlpha(0.5f), 24);
            c.Fill(crack, d.glow.Lighter(0.3f).WithAlpha(0.7f));
        }
    }
    // The bed of coals along the bottom and its glow.
    Rng r(d.seed ^ 0xC0A1);
    c.AddLight(Box({540, 1940}, {700, 160}), d.glow.WithAlpha(0.35f), 260);
    for (int i = 0; i < 70; ++i) {
        vec2 at{r.Range(-20, 1100), r.Range(1850, 1950)};
        float rad = r.Range(30, 64);
        Shape coal = RegularPolygon(at, rad, 5 + r.Below(3), r.Range(0, 1.2f));
        c.Fill(coal.Grown(3), pal::kOutline);
        c.Fill(coal, Radial(at + vec2(-rad * 0.3f, -rad * 0.4f), rad * 1.5f, Color::Hex(0x3A2C2E),
                            Color::Hex(0x140E10)));
        // Heat glows in the cracks between the coals and on their lower sides.
        if (r.Uniform() < 0.7f)
            c.FillClipped(Circle(at + vec2(r.Range(-8, 8), rad * 0.55f), rad * 0.6f), coal,
                          Radial(at + vec2(0, rad * 0.6f), rad * 0.7f, d.glow.Lighter(0.35f),
                                 d.glow.Darker(0.5f).WithAlpha(0)));
    }
    // Sparks drifting up.
    for (int i = 0; i < 70; ++i) {
        vec2 at{r.Range(40, 1040), r.Range(1200, 1850)};
        float rad = r.Range(2.0f, 5.0f);
        c.Glow(Circle(at, rad), d.glow.WithAlpha(0.6f), rad * 4);
        c.Fill(Circle(at, rad * 0.6f), pal::kCream.WithAlpha(0.9f));
    }
    // A soft vignette keeps the eye on the middle.
    c.Map([](vec2 p, Color col) {
        vec2 q = (p - vec2(540, 960)) / vec2(640, 1100);
        float v = Clamp01(glm::dot(q, q) - 0.35f);
        return col.Darker(v * 0.55f);
    });
    return img;
}

}  // namespace

void AddBoards(Catalogue& out) {
    const BoardDesign designs[] = {
        {"brick", Color::Hex(0x4A2A26), Color::Hex(0x2A1716), Color::Hex(0x120A0C), Color::Hex(0xF57A2A), 11},
        {"stone", Color::Hex(0x3A3640), Color::Hex(0x201C24), Color::Hex(0x0E0B10), Color::Hex(0xF59A3F), 22},
        {"rune", Color::Hex(0x3A2440), Color::Hex(0x21132A), Color::Hex(0x0D0811), Color::Hex(0xB08CFF), 33},
        {"iron", Color::Hex(0x34303A), Color::Hex(0x1C1A20), Color::Hex(0x0A090C), Color::Hex(0xFF5A2E), 44},
    };
    for (int i = 0; i < 4; ++i) {
        BoardDesign d = designs[i];
        // Painted on the reference canvas, kept at half size: the window shows it at
        // 540 x 960, and a quarter of the pixels decodes four times faster at start-up.
        out.push_back({"T/Board/" + std::to_string(i), "Board", 540, 960, [d] { return PaintBoard(d).Downscaled(2); }});
    }
}

}  // namespace artgen
