/*
 * Paints shapes described by signed distance, negative inside, by testing the centre of each
 * canvas pixel and turning the distance into coverage or shading. DrawSurface lays the shadow and
 * then the body; results are blended through Canvas::Over, so later calls cover earlier ones.
 * Within the body, the gradient comes first and the outline last. The noise functions build on one
 * integer hash, which makes the grain repeatable for a given seed.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace skingen {

namespace {

template <typename F>
void ForEachPixel(Canvas& c, F&& f) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) f(x, y, Vec2{x + 0.5f, y + 0.5f});
}

uint32_t HashBits(int x, int y, uint32_t seed) {
    // Each input has its own multiplier, so swapping x and y gives a different hash. The unsigned
    // arithmetic wraps by definition, and negative coordinates are fine.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u;
    h ^= static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

float SmoothStep(float e0, float e1, float x) {
    // e0 and e1 must differ, or this divides by zero.
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Hash01(int x, int y, uint32_t seed) {
    return HashBits(x, y, seed) / 4294967295.0f;
}

float ValueNoise(Vec2 p, uint32_t seed) {
    // floor, not a plain cast, keeps cells even below zero: -0.3 falls in cell -1 at 0.7.
    // Neighbouring cells share corner values, so the noise has no seams.
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = p.x - fx, ty = p.y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(Vec2 p, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(p, seed + 101u * static_cast<uint32_t>(i));
        total += amp;
        p = p * 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed amplitudes keeps the result in 0..1; four octaves add up to 0.9375.
    // At least one octave is needed, or this is 0 / 0.
    return sum / total;
}

void DrawShadow(Canvas& c, const Shape& s, const Material& m) {
    if (m.shadowAlpha <= 0) return;
    const float spread = std::max(m.shadowBlur, 0.5f) * 1.41421356f;
    ForEachPixel(c, [&](int x, int y, Vec2 p) {
        float d = s(p - m.shadowOffset);
        // The profile of a blurred straight edge: half strength on the edge, full deep inside, and
        // about 16% of shadowAlpha one shadowBlur outside.
        float a = m.shadowAlpha * 0.5f * std::erfc(d / spread);
        c.Over(x, y, m.shadow, a);
    });
}

void DrawBody(Canvas& c, const Shape& s, const Material& m) {
    const float rim = m.outlineWidth + m.trimWidth;
    // Deeper pixels skip the edge work. The shade band ends at rim + 2 * highlightWidth + 0.5, so
    // highlight widths up to 2.5 fit within this reach.
    const float edgeReach = rim + m.highlightWidth + 3.0f;
    ForEachPixel(c, [&](int x, int y, Vec2 p) {
        float d = s(p);
        float cov = Coverage(d) * m.opacity;
        if (cov <= 0) return;
        float e = -d;  // depth inside the shape
        float t = (p.y - m.gradTop) / std::max(m.gradBottom - m.gradTop, 1.0f);
        Color col = Mix(m.top, m.bottom, t);

        if (m.grain > 0) {
            float blot = Fbm(p * (1.0f / 26.0f), 4, m.seed);
            float mottle = Fbm(p * (1.0f / 7.0f), 2, m.seed + 7);
            float speck = Hash01(x, y, m.seed + 3);
            // Each noise is centred on zero, so grain both lightens and darkens. A grain of 0.11
            // changes brightness by at most about 10.6%.
            float k =
                1.0f + m.grain * ((blot - 0.5f) * 1.4f + (mottle - 0.5f) * 0.4f + (speck - 0.5f) * 0.12f);
            col = Scale(col, k);
        }
        if (m.glowAlpha > 0) {
            // Full strength through the rim, then down to about 37% one glowWidth further in.
            float g = m.glowAlpha * std::exp(-std::max(0.0f, e - rim) / std::max(m.glowWidth, 0.5f));
            col = Mix(col, m.glow.WithAlpha(col.a), g * m.glow.a);
        }
        if (m.innerShadowAlpha > 0) {
            // Measures against the shape moved down by the depth. Pixels under the upper rim fall
            // outside that copy and darken. The depth must not be zero while the alpha is
            // positive.
            float ds = s(p - Vec2{0, m.innerShadowDepth});
            float k = SmoothStep(-m.innerShadowDepth * 0.35f, m.innerShadowDepth, ds);
            col = Mix(col, Color{0.02f, 0.01f, 0.02f, col.a}, m.innerShadowAlpha * k);
        }
        if (m.glossAlpha > 0 && p.y < m.glossBottom + 1.5f) {
            // The sheen keeps two pixels clear of the rim; the factor 0.3 softens its lower end.
            float gd = std::max(d + rim + 2.0f, (p.y - m.glossBottom) * 0.3f);
            float fade =
                1.0f -
                0.55f * std::clamp((p.y - m.gradTop) / std::max(m.glossBottom - m.gradTop, 1.0f), 0.0f, 1.0f);
            col = Mix(col, Color{1, 0.98f, 0.93f, col.a}, m.glossAlpha * Coverage(gd) * fade);
        }
        if (e < edgeReach) {
            Vec2 n = Normal(s, p);
            // y grows downwards, so a negative n.y faces up. Vertical sides get about 6% of both
            // light and shade.
            float up = SmoothStep(-0.15f, 0.85f, -n.y);
            float down = SmoothStep(-0.15f, 0.85f, n.y);
            if (m.highlightWidth > 0) {
                float mid = rim + m.highlightWidth * 0.5f;
                float band = std::clamp(m.highlightWidth * 0.5f + 0.5f - std::fabs(e - mid), 0.0f, 1.0f);
                col = Mix(col, m.highlight.WithAlpha(col.a), m.highlightAlpha * band * up);
                float shadeBand =
                    std::clamp(m.highlightWidth + 0.5f - std::fabs(e - rim - m.highlightWidth), 0.0f, 1.0f);
                col = Mix(col, Color{0.03f, 0.01f, 0.02f, col.a}, m.shadeAlpha * shadeBand * down);
            }
            if (m.trimWidth > 0) {
                // Covers everything out to the edge, including the outline's strip, so the outline
                // must be painted afterwards.
                float trimCov = std::clamp(rim - e + 0.5f, 0.0f, 1.0f);
                Color metal = Mix(Darken(m.trim, 0.28f), Lighten(m.trim, 0.3f), 0.5f + 0.5f * (up - down));
                col = Mix(col, metal.WithAlpha(col.a), trimCov);
            }
            if (m.outlineWidth > 0) {
                float outCov = std::clamp(m.outlineWidth - e + 0.5f, 0.0f, 1.0f);
                col = Mix(col, m.outline.WithAlpha(col.a), outCov * m.outline.a);
            }
        }
        c.Over(x, y, col, cov);
    });
}

void DrawSurface(Canvas& c, const Shape& s, const Material& m) {
    DrawShadow(c, s, m);
    DrawBody(c, s, m);
}

void FillShape(Canvas& c, const Shape& s, Color top, Color bottom, float y0, float y1) {
    ForEachPixel(c, [&](int x, int y, Vec2 p) {
        float cov = Coverage(s(p));
        if (cov <= 0) return;
        float t = (p.y - y0) / std::max(y1 - y0, 1.0f);
        c.Over(x, y, Mix(top, bottom, t), cov);
    });
}

void FillShape(Canvas& c, const Shape& s, Color color) {
    // With equal colours the gradient range has no effect.
    FillShape(c, s, color, color, 0, 1);
}

void DrawHalo(Canvas& c, const Shape& s, Color color, float reach) {
    ForEachPixel(c, [&](int x, int y, Vec2 p) {
        float d = s(p);
        // Inside, the negative distance clamps to 0 and gives full strength; halfway out, squaring
        // leaves a quarter. reach must be positive.
        float k = 1.0f - std::clamp(d / reach, 0.0f, 1.0f);
        c.Over(x, y, color, k * k);
    });
}

}  // namespace skingen
