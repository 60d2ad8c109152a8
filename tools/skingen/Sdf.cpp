/*
 * Builds callables that give a point's signed distance, and combiners that wrap them in new ones,
 * so a drawing is a tree evaluated at one point at a time. Shapes and parameters are captured by
 * value, so a result outlives its inputs. Normal probes such a tree at four points for a
 * direction, and Coverage turns a distance into an edge weight.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>

namespace skingen {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

Shape RoundedBox(float x0, float y0, float x1, float y1, float r) {
    Vec2 c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    Vec2 half{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f};
    // A radius above half the shorter side would overlap the opposite corner, so 20 on a 30 by 10
    // box becomes 5.
    r = std::min({r, half.x, half.y});
    return [c, half, r](Vec2 p) {
        float qx = std::fabs(p.x - c.x) - half.x + r;
        float qy = std::fabs(p.y - c.y) - half.y + r;
        float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        // The first term acts outside the inset box, the second inside it, where the nearest side
        // decides.
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Circle(Vec2 c, float r) {
    return [c, r](Vec2 p) { return Length(p - c) - r; };
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return [a, b, r](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Length(pa - ba * h) - r;
    };
}

Shape Polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        size_t n = v.size();
        // Distances stay squared until the end, which leaves one square root per call.
        float d = Dot(p - v[0], p - v[0]);
        float sign = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec2 e = v[j] - v[i];
            Vec2 w = p - v[i];
            Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // One inclusive and one strict comparison make a corner shared by two edges count
            // once; each crossing flips the sign.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

std::vector<Vec2> StarCorners(Vec2 c, float rOuter, float rInner, int n, float turn) {
    std::vector<Vec2> out;
    for (int i = 0; i < 2 * n; ++i) {
        float a = turn + kPi * i / n;
        float r = (i % 2 == 0) ? rOuter : rInner;
        out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return out;
}

std::vector<Vec2> RegularCorners(Vec2 c, float r, int n, float turn) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float a = turn + 2.0f * kPi * i / n;
        out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return out;
}

Shape Union(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape SmoothUnion(Shape a, Shape b, float k) {
    return [a, b, k](Vec2 p) {
        float da = a(p), db = b(p);
        // Where both distances are equal, h is 0.5 and the result drops by k / 4: 1 and 1 with k =
        // 8 give -1.
        float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a, b](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Moved(Shape s, Vec2 by) {
    return [s, by](Vec2 p) { return s(p - by); };
}

Shape Grown(Shape s, float r) {
    return [s, r](Vec2 p) { return s(p) - r; };
}

Shape Shell(Shape s, float t) {
    return [s, t](Vec2 p) { return std::fabs(s(p)) - t; };
}

Shape Above(float yCut) {
    return [yCut](Vec2 p) { return p.y - yCut; };
}

Vec2 Normal(const Shape& s, Vec2 p) {
    const float e = 0.5f;
    Vec2 g{s({p.x + e, p.y}) - s({p.x - e, p.y}), s({p.x, p.y + e}) - s({p.x, p.y - e})};
    float len = Length(g);
    // A flat spot, such as a circle's centre, has no direction and yields zero instead of a
    // division by zero.
    if (len < 1e-6f) return {0, 0};
    return g * (1.0f / len);
}

float Coverage(float d) {
    // An edge through the pixel centre gives 0.5; half a pixel inside gives 1.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace skingen
