// The four button families in their four states, the round icon button and
// the close button. A pressed button sinks by its shadow's depth; a
// highlighted one warms up; a disabled one goes grey and flat.
#include <cmath>
#include <string>

#include "Paint.h"
#include "Skin.h"
#include "Style.h"

namespace skingen {

using namespace style;

namespace {

enum class State { Normal, Highlighted, Pressed, Disabled };

struct StateName {
    State state;
    const char* name;
};
constexpr StateName kStates[] = {{State::Normal, "Normal"},
                                 {State::Highlighted, "Highlighted"},
                                 {State::Pressed, "Pressed"},
                                 {State::Disabled, "Disabled"}};

struct Family {
    const char* name;
    Color top, bottom;  // body gradient
    Color glow;         // warm light inside the edge
    Color trim;         // metal ring of the round buttons
};

const Family kPrimary{"Primary", Color::Hex(0xFFA449), Color::Hex(0xD65A1E), Color::Hex(0xFFD27A), kGoldTrim};
const Family kSecondary{"Secondary", Color::Hex(0x9686B6), Color::Hex(0x5C4C80), Color::Hex(0xC9BCE6),
                        kGoldTrim};
const Family kDanger{"Danger", Color::Hex(0xEE5A45), Color::Hex(0xA82528), Color::Hex(0xFF9A7A), kGoldTrim};
const Family kGoldSell{"Gold", Color::Hex(0xFFD86A), Color::Hex(0xD3922A), Color::Hex(0xFFF1B8),
                       Color::Hex(0xA8742A)};

// How far the body sinks when pressed, in pixels.
constexpr float kPress = 3.0f;

Material ButtonMaterial(const Family& f, State s, float y0, float y1) {
    Material m = Raised(f.top, f.bottom, y0, y1);
    m.glow = f.glow;
    m.glowWidth = 7.0f;
    m.glowAlpha = 0.22f;
    m.glossAlpha = 0.2f;
    m.glossBottom = y0 + 24;
    switch (s) {
        case State::Normal:
            break;
        case State::Highlighted:
            m.top = Lighten(f.top, 0.08f);
            m.bottom = Mix(f.bottom, f.top, 0.3f);
            m.glowAlpha = 0.5f;
            m.glowWidth = 10.0f;
            m.highlightAlpha = 0.8f;
            m.glossAlpha = 0.26f;
            break;
        case State::Pressed:
            // Deeper, not dirtier: the lit top takes the colour of the bottom.
            m.top = Mix(f.top, f.bottom, 0.45f);
            m.bottom = Darken(f.bottom, 0.08f);
            m.glowAlpha = 0.12f;
            m.glossAlpha = 0.06f;
            m.highlightAlpha = 0.18f;
            m.innerShadowAlpha = 0.35f;
            m.innerShadowDepth = 4.0f;
            m.shadowOffset = {0, 1};
            m.shadowBlur = 1.5f;
            break;
        case State::Disabled: {
            // Grey and a step darker, so a disabled button recedes instead
            // of standing out; a trace of its colour says which one it is.
            auto grey = [](Color c) { return Mix(Desaturate(c, 0.8f), Color::Hex(0x5E5764), 0.55f); };
            m.top = grey(f.top);
            m.bottom = Darken(grey(f.bottom), 0.12f);
            m.highlight = Color::Hex(0xD8D0DC);
            m.glowAlpha = 0.0f;
            m.glossAlpha = 0.05f;
            m.highlightAlpha = 0.22f;
            m.shadowAlpha = 0.3f;
            m.shadowOffset = {0, 3};
            break;
        }
    }
    return m;
}

float Sink(State s) {
    return s == State::Pressed ? kPress : 0.0f;
}

void PaintButton(Canvas& c, const Family& f, State s) {
    float dy = Sink(s);
    float x0 = 4, y0 = 3 + dy, x1 = c.width() - 4.0f, y1 = c.height() - 10.0f + dy;
    DrawSurface(c, RoundedBox(x0, y0, x1, y1, kRadiusMedium), ButtonMaterial(f, s, y0, y1));
}

// A disc with a metal ring, for an icon laid over it.
void PaintRound(Canvas& c, const Family& f, State s, float r) {
    float cx = c.width() * 0.5f, cy = c.height() * 0.5f - 3 + Sink(s);
    Material m = ButtonMaterial(f, s, cy - r, cy + r);
    m.trim = s == State::Disabled ? Color::Hex(0x8E8794) : f.trim;
    m.trimWidth = 3.0f;
    m.glossBottom = cy - r * 0.25f;
    DrawSurface(c, Circle({cx, cy}, r), m);
}

void PaintClose(Canvas& c, State s) {
    const float r = 28;
    PaintRound(c, kDanger, s, r);
    float cx = c.width() * 0.5f, cy = c.height() * 0.5f - 3 + Sink(s);
    const float arm = 10.5f, thick = 4.2f;
    Shape cross = Union(Capsule({cx - arm, cy - arm}, {cx + arm, cy + arm}, thick),
                        Capsule({cx - arm, cy + arm}, {cx + arm, cy - arm}, thick));
    Color ink = s == State::Disabled ? Color::Hex(0xD8D2DA) : kCream;
    FillShape(c, Moved(cross, {0, 1.5f}), Color::Hex(0x3A0A0C, 0.55f));
    FillShape(c, cross, ink);
}

void AddStates(Catalogue& out, const std::string& stem, int w, int h, Border border,
               const std::function<void(Canvas&, State)>& paint) {
    for (const StateName& st : kStates) {
        State s = st.state;
        out.push_back({stem + "_" + st.name, w, h, border, [paint, s](Canvas& c) { paint(c, s); }});
    }
}

}  // namespace

void AddButtons(Catalogue& out) {
    for (const Family* f : {&kPrimary, &kSecondary, &kDanger, &kGoldSell}) {
        AddStates(out, std::string("Btn_") + f->name, 96, 96, {32, 32, 32, 32},
                  [f](Canvas& c, State s) { PaintButton(c, *f, s); });
    }
    AddStates(out, "Btn_Round", 96, 96, {}, [](Canvas& c, State s) { PaintRound(c, kSecondary, s, 40); });
    AddStates(out, "Btn_Close", 72, 72, {}, PaintClose);
}

}  // namespace skingen
