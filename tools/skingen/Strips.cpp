// Long pieces: the tip banner, list rows, the scroll-view frame and the divider.
#include <algorithm>

#include "Paint.h"
#include "Skin.h"
#include "Style.h"

namespace skingen {

using namespace style;

namespace {

// Fades both ends of a horizontal strip to nothing over `reach` pixels, so
// the stretched middle can grow without the ends ever showing a hard cut.
void FadeEnds(Canvas& c, float reach) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            float px = x + 0.5f;
            float k = SmoothStep(0, reach, px) * SmoothStep(0, reach, c.width() - px);
            Pixel& p = c.At(x, y);
            p = Pixel{p.r * k, p.g * k, p.b * k, p.a * k};
        }
    }
}

// A plum band with gold edges and an ember glow along its middle; it runs
// past the picture on both sides and fades out.
void PaintBanner(Canvas& c) {
    const float w = static_cast<float>(c.width()), y0 = 22, y1 = c.height() - 22.0f;
    Shape band = RoundedBox(-40, y0, w + 40, y1, 0);
    Material m = Raised(kPlum, kPlumDeep, y0, y1);
    m.trim = kGold;
    m.trimWidth = 3.0f;
    m.glow = kEmber;
    m.glowWidth = 14.0f;
    m.glowAlpha = 0.35f;
    m.glossAlpha = 0.1f;
    m.glossBottom = y0 + 18;
    m.shadowAlpha = 0.5f;
    m.shadowBlur = 5.0f;
    m.shadowOffset = {0, 6};
    DrawHalo(c, band, Color::Hex(0xF59A3F, 0.35f), 14.0f);
    DrawSurface(c, band, m);
    FadeEnds(c, 90.0f);
}

void PaintRow(Canvas& c, bool selected) {
    float x0 = 3, y0 = 2, x1 = c.width() - 3.0f, y1 = c.height() - 8.0f;
    Material m = selected ? Raised(Color::Hex(0x84517A), Color::Hex(0x5E3558), y0, y1)
                          : Raised(Color::Hex(0x5C3A55), Color::Hex(0x41283D), y0, y1);
    m.highlightAlpha = 0.35f;
    m.shadowAlpha = 0.45f;
    m.shadowOffset = {0, 3};
    m.shadowBlur = 2.5f;
    if (selected) {
        m.trim = kGold;
        m.trimWidth = 2.5f;
        m.glow = Color::Hex(0xFFD98A);
        m.glowWidth = 9.0f;
        m.glowAlpha = 0.25f;
    } else {
        m.glow = Color::Hex(0x9A7A98);
        m.glowWidth = 10.0f;
        m.glowAlpha = 0.12f;
    }
    DrawSurface(c, RoundedBox(x0, y0, x1, y1, kRadiusMedium), m);
}

// A sunken well framed by a thin gold ring, for the lists to scroll in.
void PaintScrollFrame(Canvas& c) {
    float x0 = 2, y0 = 2, x1 = c.width() - 2.0f, y1 = c.height() - 2.0f;
    Material m = Recessed(Color::Hex(0x130C11), Color::Hex(0x231921), y0, y1);
    m.outline = kOutline;
    m.outlineWidth = 1.5f;
    m.trim = kGoldTrim;
    m.trimWidth = 2.0f;
    m.innerShadowDepth = 9.0f;
    DrawBody(c, RoundedBox(x0, y0, x1, y1, kRadiusMedium), m);
}

// A gold rule with a dark groove under it; fades out at both ends.
void PaintDivider(Canvas& c) {
    const float w = static_cast<float>(c.width());
    FillShape(c, RoundedBox(-10, 5, w + 10, 6.5f, 0), Color::Hex(0x0E070B, 0.7f));
    DrawHalo(c, RoundedBox(-10, 3, w + 10, 5, 0), Color::Hex(0xF59A3F, 0.3f), 3.0f);
    FillShape(c, RoundedBox(-10, 3, w + 10, 5, 0), Color::Hex(0xFFE7A0), kGoldDeep, 3, 5);
    FadeEnds(c, 46.0f);
}

}  // namespace

void AddStrips(Catalogue& out) {
    out.push_back({"Banner_Strip", 256, 128, {96, 40, 96, 40}, PaintBanner});
    out.push_back({"Row_Normal", 128, 96, {32, 32, 32, 32}, [](Canvas& c) { PaintRow(c, false); }});
    out.push_back({"Row_Selected", 128, 96, {32, 32, 32, 32}, [](Canvas& c) { PaintRow(c, true); }});
    out.push_back({"Scroll_Frame", 128, 128, {36, 36, 36, 36}, PaintScrollFrame});
    out.push_back({"Divider", 128, 8, {48, 3, 48, 4}, PaintDivider});
}

}  // namespace skingen
