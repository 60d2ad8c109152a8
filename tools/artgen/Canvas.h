#pragma once
// Painting shapes into a picture: anti-aliased fills from the signed
// distance, the lit "look" every icon and sprite shares (thin dark outline,
// soft bevel lit from the upper left, specular spot, soft drop shadow), and
// glows. Shapes are given in design units; the canvas maps them to pixels,
// so one drawing serves a 256 px icon and a 64 px sprite alike.
#include <functional>

#include "Image.h"
#include "Shape.h"

namespace artgen {

using Paint = std::function<Color(vec2)>;

Paint Solid(Color c);
// From colour a at point pa to colour b at point pb, constant across.
Paint Linear(vec2 pa, Color a, vec2 pb, Color b);
// From the centre colour to the edge colour at radius r.
Paint Radial(vec2 c, float r, Color inner, Color outer);

struct Look {
    Paint fill;
    // The thin dark line around the shape, outside its edge.
    Color outline = Color::Hex(0x1A0E15);
    float outlineWidth = 0;
    // The rounded edge that catches the light; 0 paints flat.
    float bevel = 0;
    float shade = 0.55f;  // strength of the bevel's light and dark sides
    float specular = 0;   // strength of the shine
    float shininess = 30;
    // A soft drop shadow under the shape.
    float shadowAlpha = 0;
    float shadowBlur = 4;
    vec2 shadowOffset{0, 4};
    Color shadowColor = Color::Hex(0x0E070B);
};

class Canvas {
public:
    // Design point p lands on pixel origin + p * scale.
    explicit Canvas(Image& img, float scale = 1.0f, vec2 origin = vec2(0));
    Image& image() { return img_; }
    float scale() const { return scale_; }
    // One pixel in design units.
    float Px() const { return 1.0f / scale_; }

    // The shape's inside painted with the paint, edges anti-aliased.
    void Fill(const Shape& s, const Paint& paint, float alpha = 1.0f);
    void Fill(const Shape& s, Color c) { Fill(s, Solid(c)); }
    // Only where clip is inside too.
    void FillClipped(const Shape& s, const Shape& clip, const Paint& paint, float alpha = 1.0f);
    // The whole look: shadow, outline, lit fill.
    void Draw(const Shape& s, const Look& look);
    // A soft halo fading from the shape's edge out to radius.
    void Glow(const Shape& s, Color c, float radius, float strength = 1.0f);
    // A soft blurred fill (shadows, smudges, light pools).
    void Soft(const Shape& s, Color c, float blur);
    // Adds light: brightens what is there by c's colour times its alpha (for flares on dark ground).
    void AddLight(const Shape& s, Color c, float blur);
    // Every pixel of the canvas through a function of design position and current colour.
    void Map(const std::function<Color(vec2, Color)>& fn);

private:
    template <class F>
    void Visit(const Bounds& b, F&& f);
    Image& img_;
    float scale_;
    vec2 origin_;
};

// Lighting of a bevel: the colour shaded for the outward direction g of the
// distance at depth t (0 at the edge, 1 at the top of the bevel and beyond).
Color ShadeBevel(Color base, vec2 g, float t, const Look& look);

}  // namespace artgen
