/*
 * Turns signed distances into pixels. The shape calls walk a clipped pixel rectangle through
 * Visit, which hands back each pixel and the design point under its centre; the shape's distance
 * there becomes coverage or falloff. Distances are in design units, so the sharp-edged fills
 * multiply them by the scale before measuring against a pixel. The canvas only refers to its image
 * and paints into it at once, so later calls land on top of earlier ones.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Light from the upper left, towards the viewer (y grows downwards).
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.55f, -0.75f, 0.9f));

}  // namespace

Paint Solid(Color c) {
    return [c](vec2) { return c; };
}

Paint Linear(vec2 pa, Color a, vec2 pb, Color b) {
    vec2 d = pb - pa;
    // The floor keeps the division finite when both points coincide; the projection is then 0 and
    // the paint is colour a throughout.
    float len2 = std::max(glm::dot(d, d), 1e-9f);
    return [=](vec2 p) { return Mix(a, b, Clamp01(glm::dot(p - pa, d) / len2)); };
}

Paint Radial(vec2 c, float r, Color inner, Color outer) {
    return [=](vec2 p) { return Mix(inner, outer, Clamp01(glm::length(p - c) / r)); };
}

Canvas::Canvas(Image& img, float scale, vec2 origin) : img_(img), scale_(scale), origin_(origin) {}

template <class F>
void Canvas::Visit(const Bounds& b, F&& f) {
    // Two spare pixels leave room for the anti-aliased fringe, and clamping to the image turns a
    // shape that lies wholly outside into an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(origin_.x + b.x0 * scale_)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(origin_.y + b.y0 * scale_)) - 2);
    int x1 = std::min(img_.width() - 1, static_cast<int>(std::ceil(origin_.x + b.x1 * scale_)) + 2);
    int y1 = std::min(img_.height() - 1, static_cast<int>(std::ceil(origin_.y + b.y1 * scale_)) + 2);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(x, y, (vec2(x + 0.5f, y + 0.5f) - origin_) / scale_);
}

void Canvas::Fill(const Shape& s, const Paint& paint, float alpha) {
    Visit(s.bounds(), [&](int x, int y, vec2 p) {
        // A centre on the edge gets half coverage; half a pixel inside gives 1, half a pixel
        // outside gives 0.
        float cov = Clamp01(0.5f - s(p) * scale_);
        if (cov > 0) img_.Blend(x, y, paint(p), cov * alpha);
    });
}

void Canvas::FillClipped(const Shape& s, const Shape& clip, const Paint& paint, float alpha) {
    Visit(s.bounds().Intersection(clip.bounds()), [&](int x, int y, vec2 p) {
        // The larger of two signed distances is negative only where both are, which makes the
        // intersection.
        float d = std::max(s(p), clip(p));
        float cov = Clamp01(0.5f - d * scale_);
        if (cov > 0) img_.Blend(x, y, paint(p), cov * alpha);
    });
}

Color ShadeBevel(Color base, vec2 g, float t, const Look& look) {
    // A quarter-round profile: steep at the edge, flat on top.
    float u = 1.0f - Clamp01(t);
    float root = std::sqrt(std::max(1.0f - u * u, 1e-4f));
    // At the very edge u is 1 and root is held at 0.01, so the raw slope of 100 is capped at 6. At
    // t = 0.5 it is 0.5 / 0.866, about 0.58.
    float slope = std::min(u / root, 6.0f);
    glm::vec3 n = glm::normalize(glm::vec3(g.x * slope, g.y * slope, 1.0f));
    float flat = kLight.z;
    float ndl = std::max(0.0f, glm::dot(n, kLight));
    // 1 on the flat top; brighter facing the light, darker away from it.
    float k = 1.0f + look.shade * (ndl - flat) / flat;
    Color c = base.Scaled(std::max(k, 0.0f));
    if (k > 1.0f) c = base.Lighter(std::min((k - 1.0f) * 0.6f, 0.6f));
    if (look.specular > 0) {
        glm::vec3 h = glm::normalize(kLight + glm::vec3(0, 0, 1));
        float sp = std::pow(std::max(0.0f, glm::dot(n, h)), look.shininess) * look.specular;
        c = Mix(c, Color{1, 0.98f, 0.92f, c.a}, Clamp01(sp));
    }
    return c;
}

void Canvas::Draw(const Shape& s, const Look& look) {
    if (look.shadowAlpha > 0) {
        Shape moved = s.Grown(look.outlineWidth).Moved(look.shadowOffset);
        Soft(moved, look.shadowColor.WithAlpha(look.shadowAlpha), look.shadowBlur);
    }
    if (look.outlineWidth > 0) Fill(s.Grown(look.outlineWidth), look.outline);
    Visit(s.bounds(), [&](int x, int y, vec2 p) {
        float d = s(p);
        float cov = Clamp01(0.5f - d * scale_);
        if (cov <= 0) return;
        Color c = look.fill(p);
        // With a bevel of 10, a point 5 units inside gets depth 0.5. The fringe just outside the
        // edge gives a negative depth, which ShadeBevel clamps to 0.
        if (look.bevel > 0) c = ShadeBevel(c, s.Gradient(p, 0.5f * Px()), -d / look.bevel, look);
        img_.Blend(x, y, c, cov);
    });
}

void Canvas::Glow(const Shape& s, Color c, float radius, float strength) {
    Visit(s.bounds().Grown(radius), [&](int x, int y, vec2 p) {
        float d = s(p);
        if (d >= radius) return;
        // Squaring makes the halo drop quickly: halfway out it keeps a quarter of its strength.
        float t = d <= 0 ? 1.0f : 1.0f - d / radius;
        img_.Blend(x, y, c, Clamp01(t * t * c.a * strength));
    });
}

void Canvas::Soft(const Shape& s, Color c, float blur) {
    // At least one pixel of blur, so the two smoothstep edges never meet and divide by zero.
    blur = std::max(blur, Px());
    Visit(s.bounds().Grown(blur), [&](int x, int y, vec2 p) {
        float a = glm::smoothstep(blur, -blur, s(p));
        if (a > 0) img_.Blend(x, y, c, a);
    });
}

void Canvas::AddLight(const Shape& s, Color c, float blur) {
    blur = std::max(blur, Px());
    Visit(s.bounds().Grown(blur), [&](int x, int y, vec2 p) {
        float a = glm::smoothstep(blur, -blur, s(p)) * c.a;
        if (a <= 0) return;
        Color cur = img_.At(x, y);
        // Each channel saturates by itself and the alpha stays, so light never makes an empty
        // pixel opaque.
        Color lit{Clamp01(cur.r + c.r * a), Clamp01(cur.g + c.g * a), Clamp01(cur.b + c.b * a), cur.a};
        img_.Set(x, y, lit);
    });
}

void Canvas::Map(const std::function<Color(vec2, Color)>& fn) {
    for (int y = 0; y < img_.height(); ++y)
        for (int x = 0; x < img_.width(); ++x)
            img_.Set(x, y, fn((vec2(x + 0.5f, y + 0.5f) - origin_) / scale_, img_.At(x, y)));
}

}  // namespace artgen
