/*
 * Gives the shapes painted elsewhere their common shading and draws two small highlights straight
 * onto a canvas. The metal look starts from the lit one and changes its shine alone, so an edit to
 * the lit look reaches both.
 */
#include "Style.h"

#include <cmath>
#include <vector>

namespace artgen::style {

Look Lit(Color top, Color bottom, float y0, float y1, float outline, float bevel) {
    Look l;
    l.fill = Linear({0, y0}, top, {0, y1}, bottom);
    l.outlineWidth = outline;
    l.bevel = bevel;
    l.shade = 0.5f;
    return l;
}

Look Metal(Color top, Color bottom, float y0, float y1, float outline, float bevel) {
    Look l = Lit(top, bottom, y0, y1, outline, bevel);
    l.shade = 0.7f;
    l.specular = 0.55f;
    l.shininess = 18;
    return l;
}

void Sparkle(Canvas& c, vec2 at, float size, Color col) {
    std::vector<vec2> pts;
    for (int i = 0; i < 8; ++i) {
        // Even steps reach the full size, odd ones 0.18 of it; i = 0, 2, 4, 6 point up, right,
        // down and left.
        float r = (i % 2 == 0) ? size : size * 0.18f;
        float a = -1.5707963f + i * 0.78539816f;
        pts.push_back(at + r * vec2(std::cos(a), std::sin(a)));
    }
    c.Glow(Circle(at, size * 0.15f), col.WithAlpha(0.6f), size * 0.9f);
    c.Fill(Polygon(pts), col);
}

void Gloss(Canvas& c, vec2 centre, float r, float alpha) {
    Shape spot = Ellipse(centre + vec2(-0.38f, -0.42f) * r, vec2(0.34f, 0.2f) * r)
                     .Rotated(-0.6f, centre + vec2(-0.38f, -0.42f) * r);
    c.Soft(spot, Color{1, 1, 1, alpha}, r * 0.06f);
}

}  // namespace artgen::style
