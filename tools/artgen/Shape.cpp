/*
 * Builds two-dimensional shapes as signed distance functions: a function that is negative inside,
 * zero on the outline and positive outside, paired with a bounding box. The free functions make
 * basic forms, and the Shape methods wrap the functions of existing shapes in new ones, leaving
 * the operands unchanged. Transforms map the sample point backwards but the box forwards, so the
 * two must be changed together. After combining or scaling, values may be estimates of the
 * distance rather than exact ones, though the sign still tells inside from outside.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Projects p on the line and clamps to the ends. From (0, 0) to (10, 0) with p at (13, 4), h is
// 1.3, clamped to 1, and the distance is 5. The small floor avoids 0 / 0 when a equals b; the
// result is then the distance to a.
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

vec2 Bezier(vec2 a, vec2 k, vec2 b, float t) {
    float u = 1 - t;
    return a * (u * u) + k * (2 * u * t) + b * (t * t);
}

// Needs at least one point, as the box starts from the first.
Bounds PointsBounds(const std::vector<vec2>& pts, float grow) {
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (auto& p : pts) b = b.Union({p.x, p.y, p.x, p.y});
    return b.Grown(grow);
}

}  // namespace

Bounds Bounds::Union(const Bounds& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}
Bounds Bounds::Intersection(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Central differences over four samples. Dividing by the step is unnecessary because the result is
// scaled to length 1; where the field is flat, as at a circle's centre, it is zero instead of a
// division by zero.
vec2 Shape::Gradient(vec2 p, float eps) const {
    vec2 g{(*this)(p + vec2(eps, 0)) - (*this)(p - vec2(eps, 0)),
           (*this)(p + vec2(0, eps)) - (*this)(p - vec2(0, eps))};
    float l = glm::length(g);
    return l > 1e-9f ? g / l : vec2(0);
}

Shape Shape::operator|(const Shape& o) const {
    // Lets a loop start from a default Shape and add parts to it, as the lotus petals do.
    if (empty()) return o;
    if (o.empty()) return *this;
    auto a = fn_, b = o.fn_;
    return {[a, b](vec2 p) { return std::min(a(p), b(p)); }, bounds_.Union(o.bounds_)};
}

// The larger distance is negative only where both are. Both shapes must be non-empty here; only
// the union tests for that.
Shape Shape::operator&(const Shape& o) const {
    auto a = fn_, b = o.fn_;
    return {[a, b](vec2 p) { return std::max(a(p), b(p)); }, bounds_.Intersection(o.bounds_)};
}

Shape Shape::operator-(const Shape& o) const {
    auto a = fn_, b = o.fn_;
    // Cutting can only remove area, so the left shape's box still holds.
    return {[a, b](vec2 p) { return std::max(a(p), -b(p)); }, bounds_};
}

// Like a union, but fills the crease where the outlines meet. The extra term peaks at k / 4 when
// both distances are equal, so k = 6 adds at most 1.5 and growing the box by k is ample. k must be
// above zero, as it is a divisor.
Shape Shape::SmoothUnion(const Shape& o, float k) const {
    auto a = fn_, b = o.fn_;
    return {[a, b, k](vec2 p) {
                float da = a(p), db = b(p);
                float h = glm::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
                return glm::mix(db, da, h) - k * h * (1 - h);
            },
            bounds_.Union(o.bounds_).Grown(k)};
}

Shape Shape::Grown(float r) const {
    auto a = fn_;
    // A negative r shrinks the shape, but the box then keeps its size, which still encloses it.
    return {[a, r](vec2 p) { return a(p) - r; }, bounds_.Grown(std::max(r, 0.0f))};
}

Shape Shape::Onion(float halfWidth) const {
    auto a = fn_;
    return {[a, halfWidth](vec2 p) { return std::fabs(a(p)) - halfWidth; }, bounds_.Grown(halfWidth)};
}

Shape Shape::Moved(vec2 d) const {
    auto a = fn_;
    return {[a, d](vec2 p) { return a(p - d); }, bounds_.Moved(d)};
}

Shape Shape::Rotated(float radians, vec2 about) const {
    auto a = fn_;
    float c = std::cos(radians), s = std::sin(radians);
    // Bounds: rotate the corners.
    Bounds b = bounds_;
    vec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
    std::vector<vec2> pts;
    for (auto& q : corners) {
        vec2 d = q - about;
        pts.push_back(about + vec2(c * d.x - s * d.y, s * d.x + c * d.y));
    }
    return {[a, c, s, about](vec2 p) {
                vec2 d = p - about;
                // The opposite rotation to the one applied to the corners, since the sample has to
                // be taken back into the unrotated shape.
                return a(about + vec2(c * d.x + s * d.y, -s * d.x + c * d.y));
            },
            PointsBounds(pts, 0)};
}

Shape Shape::Scaled(vec2 k, vec2 about) const {
    auto a = fn_;
    // Stretching distorts distances unevenly; using the smaller factor keeps the result from
    // exceeding the true distance. Both factors must be positive.
    float m = std::min(k.x, k.y);
    Bounds b = bounds_;
    Bounds nb{about.x + (b.x0 - about.x) * k.x, about.y + (b.y0 - about.y) * k.y,
              about.x + (b.x1 - about.x) * k.x, about.y + (b.y1 - about.y) * k.y};
    return {[a, k, about, m](vec2 p) { return a(about + (p - about) / k) * m; }, nb};
}

// Keeps the original and adds its reflection about the vertical line x = axis. With the axis at
// 128, a box from 140 to 160 gains one from 96 to 116, and the result spans 96 to 160.
Shape Shape::MirroredX(float axis) const {
    auto a = fn_;
    Bounds b = bounds_;
    Bounds mb{2 * axis - b.x1, b.y0, 2 * axis - b.x0, b.y1};
    return {[a, axis](vec2 p) { return std::min(a(p), a(vec2(2 * axis - p.x, p.y))); }, b.Union(mb)};
}

Shape Circle(vec2 c, float r) {
    return {[c, r](vec2 p) { return glm::length(p - c) - r; }, Bounds::Around(c, vec2(r))};
}

Shape Ellipse(vec2 c, vec2 radii) {
    // A close approximation of the true distance, good enough to shade with.
    return {[c, radii](vec2 p) {
                vec2 q = (p - c) / radii;
                float k0 = glm::length(q);
                // At the centre both k0 and k1 are zero and the formula below would be 0 / 0.
                if (k0 < 1e-6f) return -std::min(radii.x, radii.y);
                float k1 = glm::length(q / radii);
                return k0 * (k0 - 1.0f) / k1;
            },
            Bounds::Around(c, radii)};
}

Shape Box(vec2 c, vec2 half, float corner) {
    return {[c, half, corner](vec2 p) {
                // The half size includes the rounding. With half 25 and corner 6, a point 25 to
                // the right gives q = (6, -19) and 6 + 0 - 6 = 0, exactly on the edge.
                vec2 q = glm::abs(p - c) - half + vec2(corner);
                return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
            },
            Bounds::Around(c, half)};
}

Shape Segment(vec2 a, vec2 b, float r) {
    Bounds bb{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return {[a, b, r](vec2 p) { return SegmentDistance(p, a, b) - r; }, bb.Grown(r)};
}

// The outline closes itself from the last point to the first, and either winding direction works.
Shape Polygon(std::vector<vec2> pts) {
    Bounds b = PointsBounds(pts, 0);
    return {[pts](vec2 p) {
                // Squared distances are compared throughout, so one root at the end is enough.
                float d = glm::dot(p - pts[0], p - pts[0]);
                float s = 1;
                size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    vec2 e = pts[j] - pts[i], w = p - pts[i];
                    vec2 bq =
                        w - e * glm::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
                    d = std::min(d, glm::dot(bq, bq));
                    // An edge counts when p's height lies between its ends, with one end included
                    // and the other not, so a corner shared by two edges is not counted twice.
                    // Each crossing on one side of p flips the sign; an odd number means inside.
                    bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

Shape Arc(vec2 c, float r, float halfWidth, float midAngle, float halfSpan) {
    vec2 e0 = c + r * vec2(std::cos(midAngle - halfSpan), std::sin(midAngle - halfSpan));
    vec2 e1 = c + r * vec2(std::cos(midAngle + halfSpan), std::sin(midAngle + halfSpan));
    return {[=](vec2 p) {
                vec2 d = p - c;
                float ang = std::atan2(d.y, d.x) - midAngle;
                // Brings the difference back to -pi to pi, for arcs that cross the seam of atan2.
                // With midAngle 3 and a point at angle -3, the raw -6 becomes about 0.28.
                ang = std::remainder(ang, 2 * kPi);
                if (std::fabs(ang) <= halfSpan) return std::fabs(glm::length(d) - r) - halfWidth;
                // Beyond the span the nearest end point counts, which gives the arc round caps.
                return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
            },
            Bounds::Around(c, vec2(r + halfWidth))};
}

Shape Star(vec2 c, float rOuter, float rInner, int n, float rotation) {
    std::vector<vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Starting at -pi / 2 puts the first outer tip straight up when rotation is zero.
        float ang = rotation - kPi / 2 + i * kPi / n;
        float r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back(c + r * vec2(std::cos(ang), std::sin(ang)));
    }
    return Polygon(pts);
}

// r reaches to the corners; the flat sides lie closer, at r * cos(pi / n), about 29.6 for an
// octagon of 32.
Shape RegularPolygon(vec2 c, float r, int n, float rotation) {
    std::vector<vec2> pts;
    for (int i = 0; i < n; ++i) {
        float ang = rotation - kPi / 2 + i * 2 * kPi / n;
        pts.push_back(c + r * vec2(std::cos(ang), std::sin(ang)));
    }
    return Polygon(pts);
}

Shape Curve(vec2 a, vec2 k, vec2 b, float r, int steps) {
    return Taper(a, k, b, r, r, steps);
}

// Replaces the curve by straight pieces, so steps must be at least 1; more steps give a smoother
// line at more cost for each sample.
Shape Taper(vec2 a, vec2 k, vec2 b, float r0, float r1, int steps) {
    std::vector<vec2> pts;
    for (int i = 0; i <= steps; ++i) pts.push_back(Bezier(a, k, b, static_cast<float>(i) / steps));
    Bounds bb = PointsBounds(pts, std::max(r0, r1));
    return {[pts, r0, r1](vec2 p) {
                float best = std::numeric_limits<float>::max();
                size_t n = pts.size() - 1;
                for (size_t i = 0; i < n; ++i) {
                    vec2 pa = p - pts[i], ba = pts[i + 1] - pts[i];
                    float h = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
                    // The position along the whole curve, which sets the radius. Halfway through
                    // piece 4 of 10, t is 0.45, so radii from 10 to 2 give 6.4 there.
                    float t = (i + h) / n;
                    float d = glm::length(pa - ba * h) - glm::mix(r0, r1, t);
                    best = std::min(best, d);
                }
                return best;
            },
            bb};
}

Shape Egg(vec2 c, float halfHeight, float halfWidthTop, float halfWidthBottom) {
    // An ellipse whose width follows the height smoothly from the top width to the bottom one.
    return {[=](vec2 p) {
                // Takes the width from the sample's height: with 16 on top and 24 below, the
                // centre line gets 20. The rest is the same estimate as in Ellipse.
                float t = glm::smoothstep(-halfHeight, halfHeight, p.y - c.y);
                vec2 radii(glm::mix(halfWidthTop, halfWidthBottom, t), halfHeight);
                vec2 q = (p - c) / radii;
                float k0 = glm::length(q);
                if (k0 < 1e-6f) return -std::min(radii.x, radii.y);
                float k1 = glm::length(q / radii);
                return k0 * (k0 - 1.0f) / k1;
            },
            Bounds::Around(c, vec2(std::max(halfWidthTop, halfWidthBottom), halfHeight))};
}

}  // namespace artgen
