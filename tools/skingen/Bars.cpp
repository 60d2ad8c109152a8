// The track under progress bars and sliders, a fill for each kind of light,
// and the slider's handle.
#include "Paint.h"
#include "Skin.h"
#include "Style.h"

namespace skingen {

using namespace style;

namespace {

struct Light {
    const char* name;
    Color top, bottom, edge;
};

// Plain light is warm white-gold, seal light blue-violet, slayer light crimson-orange.
const Light kLights[] = {
    {"Plain", Color::Hex(0xFFF6D2), Color::Hex(0xF1B843), Color::Hex(0x9A6414)},
    {"Seal", Color::Hex(0xB7AAFF), Color::Hex(0x5A45D0), Color::Hex(0x2A1D78)},
    {"Slayer", Color::Hex(0xFF9A55), Color::Hex(0xD0283A), Color::Hex(0x6E1020)},
};

void PaintTrack(Canvas& c) {
    // Not quite a pill: the straight stretch of the sides is what the slicing repeats.
    float x0 = 2, y0 = 4, x1 = c.width() - 2.0f, y1 = c.height() - 4.0f;
    float r = 14;
    FillShape(c, RoundedBox(x0, y0 + 1.5f, x1, y1 + 1.5f, r), Color::Hex(0x8A6A80, 0.35f));
    Material m = Recessed(Color::Hex(0x120B10), Color::Hex(0x2B2029), y0, y1);
    m.innerShadowDepth = 5.0f;
    DrawBody(c, RoundedBox(x0, y0, x1, y1, r), m);
}

void PaintFill(Canvas& c, const Light& l) {
    float x0 = 2, y0 = 2, x1 = c.width() - 2.0f, y1 = c.height() - 2.0f;
    float r = 12;
    Material m = Raised(l.top, l.bottom, y0, y1);
    m.outline = l.edge;
    m.outlineWidth = 1.5f;
    m.highlight = Color::Hex(0xFFFFFF);
    m.highlightWidth = 1.5f;
    m.highlightAlpha = 0.7f;
    m.shadeAlpha = 0.2f;
    m.glow = Lighten(l.top, 0.5f);
    m.glowWidth = 5.0f;
    m.glowAlpha = 0.25f;
    m.glossAlpha = 0.35f;
    m.glossBottom = y0 + r * 0.85f;
    m.shadowAlpha = 0.0f;
    DrawBody(c, RoundedBox(x0, y0, x1, y1, r), m);
}

// A gold knob with an ember at its heart.
void PaintHandle(Canvas& c) {
    Vec2 centre{c.width() * 0.5f, c.height() * 0.5f - 2};
    const float r = 22;
    Material m = Raised(Color::Hex(0xFFE08A), kGoldDeep, centre.y - r, centre.y + r);
    m.outline = Color::Hex(0x4A2C10);
    m.glossAlpha = 0.3f;
    m.glossBottom = centre.y - 4;
    m.shadowOffset = {0, 3};
    m.shadowBlur = 2.5f;
    DrawSurface(c, Circle(centre, r), m);
    Material gem = Raised(Color::Hex(0xFFB25A), Color::Hex(0xC24A1C), centre.y - 8, centre.y + 8);
    gem.outline = Color::Hex(0x5A2410);
    gem.outlineWidth = 1.5f;
    gem.highlightWidth = 1.5f;
    gem.glossAlpha = 0.35f;
    gem.glossBottom = centre.y - 1;
    gem.shadowAlpha = 0.0f;
    // The gem sits in a shallow cup.
    FillShape(c, Circle({centre.x, centre.y + 0.5f}, 10.0f), Color::Hex(0x7A4A16, 0.55f));
    DrawBody(c, Circle(centre, 8), gem);
}

}  // namespace

void AddBars(Catalogue& out) {
    out.push_back({"Bar_Track", 96, 44, {20, 18, 20, 18}, PaintTrack});
    for (const Light& l : kLights) {
        out.push_back({std::string("Bar_Fill_") + l.name, 96, 36, {16, 14, 16, 14}, [&l](Canvas& c) {
                           PaintFill(c, l);
                       }});
    }
    out.push_back({"Slider_Handle", 64, 64, {}, PaintHandle});
}

}  // namespace skingen
