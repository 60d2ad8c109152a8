#pragma once
// The one way every piece of the skin is painted: a soft drop shadow, a body
// with a vertical gradient, an inner glow from its edge, a thin light edge on
// the side facing up, a darker edge facing down, a thin outline, and where it
// fits a metal trim, a sheen on the upper part or a parchment grain. Keeping
// all of it in one material is what keeps the pieces looking like one set.
#include <cstdint>

#include "Canvas.h"
#include "Sdf.h"

namespace skingen {

struct Material {
    // Body: a vertical gradient from `top` at gradTop to `bottom` at gradBottom.
    Color top, bottom;
    float gradTop = 0, gradBottom = 1;
    float opacity = 1;

    // Edges, measured inwards from the outline.
    Color outline;
    float outlineWidth = 0;
    Color trim;  // a metal band inside the outline, lit from above
    float trimWidth = 0;
    Color highlight{1, 1, 1, 1};
    float highlightWidth = 0, highlightAlpha = 0;  // the light edge facing up
    float shadeAlpha = 0;                          // the dark edge facing down
    Color glow;
    float glowWidth = 0, glowAlpha = 0;  // inner glow from the edge

    // Sheen on the upper part, down to glossBottom, fading downwards.
    float glossAlpha = 0, glossBottom = 0;
    // Recessed look: shadow cast by the upper rim onto the body.
    float innerShadowAlpha = 0, innerShadowDepth = 0;
    // Parchment: fibres and blotches.
    float grain = 0;
    uint32_t seed = 1;

    // Drop shadow under the whole shape.
    Color shadow = Color::Hex(0x0A0608);
    float shadowAlpha = 0, shadowBlur = 1;
    Vec2 shadowOffset;
};

void DrawShadow(Canvas& c, const Shape& s, const Material& m);
void DrawBody(Canvas& c, const Shape& s, const Material& m);
// Shadow, then body.
void DrawSurface(Canvas& c, const Shape& s, const Material& m);

// A flat shape, antialiased, with an optional vertical gradient.
void FillShape(Canvas& c, const Shape& s, Color top, Color bottom, float y0, float y1);
void FillShape(Canvas& c, const Shape& s, Color color);
// A soft glow around (and under) a shape: full at its edge, gone `reach` pixels out.
void DrawHalo(Canvas& c, const Shape& s, Color color, float reach);

// Smooth value noise in 0..1, same for the same point and seed.
float ValueNoise(Vec2 p, uint32_t seed);
float Fbm(Vec2 p, int octaves, uint32_t seed);
float Hash01(int x, int y, uint32_t seed);

float SmoothStep(float e0, float e1, float x);

}  // namespace skingen
