// Windows, insets, cards, the dialog with its title ribbon, and the tip bubble.
#include <cmath>

#include "Paint.h"
#include "Skin.h"
#include "Style.h"

namespace skingen {

using namespace style;

namespace {

// The plum window body with its gold trim; shared by the window panel and the dialog.
Material WindowMaterial(float y0, float y1) {
    Material m = Raised(kPlum, kPlumDeep, y0, y1);
    m.trim = kGoldTrim;
    m.trimWidth = 3.0f;
    m.highlightWidth = 1.5f;
    m.highlightAlpha = 0.3f;
    m.glow = kRoseGlow;
    m.glowWidth = 16.0f;
    m.glowAlpha = 0.16f;
    m.shadowAlpha = 0.6f;
    m.shadowBlur = 4.0f;
    m.shadowOffset = {0, 5};
    return m;
}

Material ParchmentMaterial(float y0, float y1, uint32_t seed) {
    Material m = Raised(kParchment, kParchmentDeep, y0, y1);
    m.outline = Color::Hex(0x6E4828);
    m.outlineWidth = 1.5f;
    m.highlight = Color::Hex(0xFFFDF5);
    m.highlightAlpha = 0.6f;
    m.shadeAlpha = 0.15f;
    m.glow = kParchmentBurn;  // the aged, toasted edge of the sheet
    m.glowWidth = 9.0f;
    m.glowAlpha = 0.5f;
    m.grain = 0.11f;
    m.seed = seed;
    m.shadowAlpha = 0.5f;
    m.shadowBlur = 3.0f;
    return m;
}

void PaintWindow(Canvas& c) {
    float x0 = 6, y0 = 4, x1 = c.width() - 6.0f, y1 = c.height() - 10.0f;
    DrawSurface(c, RoundedBox(x0, y0, x1, y1, kRadiusLarge), WindowMaterial(y0, y1));
}

void PaintInset(Canvas& c) {
    float x0 = 2, y0 = 2, x1 = c.width() - 2.0f, y1 = c.height() - 3.0f;
    // The light lip under the lower rim sells the depth.
    FillShape(c, RoundedBox(x0, y0 + 1.5f, x1, y1 + 1.5f, kRadiusMedium), Color::Hex(0x8A6A80, 0.35f));
    DrawBody(c, RoundedBox(x0, y0, x1, y1, kRadiusMedium),
             Recessed(kCharcoalDeep, Color::Hex(0x261C24), y0, y1));
}

void PaintCard(Canvas& c) {
    float x0 = 4, y0 = 3, x1 = c.width() - 4.0f, y1 = c.height() - 8.0f;
    DrawSurface(c, RoundedBox(x0, y0, x1, y1, kRadiusMedium), ParchmentMaterial(y0, y1, 11));
}

// The window with a ribbon across its top: the band stretches with the
// width, its folded tails sit in the unstretched corners.
void PaintDialog(Canvas& c) {
    const float w = static_cast<float>(c.width());
    float x0 = 10, y0 = 40, x1 = w - 10, y1 = c.height() - 10.0f;
    DrawSurface(c, RoundedBox(x0, y0, x1, y1, kRadiusLarge), WindowMaterial(y0, y1));

    const float bandTop = 10, bandBottom = 70, tailTop = 28, tailBottom = 84;
    Material tail = Raised(Color::Hex(0xB8421F), Color::Hex(0x7E2716), tailTop, tailBottom);
    tail.highlightAlpha = 0.25f;
    tail.shadowAlpha = 0.45f;
    tail.shadowOffset = {0, 3};
    for (int side = 0; side < 2; ++side) {
        auto X = [&](float x) { return side == 0 ? x : w - x; };
        // A swallowtail: the notch points inwards at the outer end.
        Shape s = Grown(Polygon({{X(2), tailTop},
                                 {X(46), tailTop},
                                 {X(46), tailBottom},
                                 {X(2), tailBottom},
                                 {X(15), (tailTop + tailBottom) * 0.5f}}),
                        1.5f);
        DrawSurface(c, s, tail);
        // The fold where the band turns back into the tail.
        FillShape(c, Polygon({{X(20), bandBottom - 2}, {X(46), bandBottom - 2}, {X(46), tailBottom - 1}}),
                  Color::Hex(0x4A140C));
    }
    Material band = Raised(Color::Hex(0xE8743A), Color::Hex(0xB0401E), bandTop, bandBottom);
    band.trim = kGold;
    band.trimWidth = 2.5f;
    band.glow = Color::Hex(0xFFC46B);
    band.glowWidth = 8.0f;
    band.glowAlpha = 0.25f;
    Shape bandShape = RoundedBox(20, bandTop, w - 20, bandBottom, 10);
    DrawSurface(c, bandShape, band);
    // Satin: a soft light line along the cloth, the same all along so it stretches.
    const float sheen = bandTop + (bandBottom - bandTop) * 0.36f;
    for (int y = static_cast<int>(bandTop) + 5; y < static_cast<int>(bandBottom) - 5; ++y) {
        float k = std::exp(-((y + 0.5f - sheen) * (y + 0.5f - sheen)) / 40.0f) * 0.28f;
        for (int x = 0; x < c.width(); ++x) {
            float cov = Coverage(bandShape({x + 0.5f, y + 0.5f}) + 5.0f);
            c.Over(x, y, Color::Hex(0xFFD89A), k * cov);
        }
    }
}

// A cream bubble with its tail low on the left, inside the unstretched corner.
void PaintTip(Canvas& c) {
    float x0 = 4, y0 = 3, x1 = c.width() - 4.0f, y1 = 80;
    Shape body = RoundedBox(x0, y0, x1, y1, kRadiusMedium);
    Shape tail = Grown(Polygon({{22, y1 - 10}, {54, y1 - 10}, {17, 103}}), 1.5f);
    Material m = Raised(Color::Hex(0xFFF8E8), Color::Hex(0xF3E1BC), y0, y1);
    m.outline = Color::Hex(0x5C3B22);
    m.highlight = Color::Hex(0xFFFFFF);
    m.highlightAlpha = 0.7f;
    m.shadeAlpha = 0.12f;
    m.glow = kGold;
    m.glowWidth = 8.0f;
    m.glowAlpha = 0.18f;
    m.shadowAlpha = 0.5f;
    m.shadowBlur = 3.0f;
    DrawSurface(c, SmoothUnion(body, tail, 8.0f), m);
}

}  // namespace

void AddPanels(Catalogue& out) {
    out.push_back({"Panel_Window", 192, 192, {48, 48, 48, 48}, PaintWindow});
    out.push_back({"Panel_Inset", 96, 96, {32, 32, 32, 32}, PaintInset});
    out.push_back({"Panel_Card", 128, 128, {40, 40, 40, 40}, PaintCard});
    out.push_back({"Panel_Dialog", 256, 288, {72, 112, 72, 56}, PaintDialog});
    out.push_back({"Tip_Bubble", 160, 112, {64, 30, 30, 54}, PaintTip});
}

}  // namespace skingen
