#pragma once
// Signed distance shapes: negative inside, positive outside, in the units of
// whatever space they are built in. Shapes combine by value (union,
// intersection, cut, offsets, transforms) and carry their bounds so that
// painting only visits the pixels they can touch.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace artgen {

using glm::vec2;

struct Bounds {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Bounds Around(vec2 c, vec2 half) {
        return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    }
    Bounds Grown(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    Bounds Moved(vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    Bounds Union(const Bounds& o) const;
    Bounds Intersection(const Bounds& o) const;
};

class Shape {
public:
    using Fn = std::function<float(vec2)>;
    Shape() = default;
    Shape(Fn fn, Bounds b) : fn_(std::move(fn)), bounds_(b) {}
    float operator()(vec2 p) const { return fn_(p); }
    const Bounds& bounds() const { return bounds_; }
    bool empty() const { return !fn_; }
    // The outward direction of the distance at p (a unit vector, or zero).
    vec2 Gradient(vec2 p, float eps = 0.5f) const;

    // Combinations.
    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // this with o cut away
    Shape SmoothUnion(const Shape& o, float k) const;
    Shape Grown(float r) const;          // outline of r around it (negative shrinks)
    Shape Onion(float halfWidth) const;  // a band of the given half width along the edge
    Shape Moved(vec2 d) const;
    Shape Rotated(float radians, vec2 about) const;
    Shape Scaled(vec2 k, vec2 about) const;  // distances stay approximately right for mild squashes
    Shape MirroredX(float axis) const;       // the shape and its mirror image in x = axis

private:
    Fn fn_;
    Bounds bounds_;
};

// Primitives.
Shape Circle(vec2 c, float r);
Shape Ellipse(vec2 c, vec2 radii);
Shape Box(vec2 c, vec2 half, float corner = 0);
Shape Segment(vec2 a, vec2 b, float r);  // a capsule
// Any simple polygon, points in order.
Shape Polygon(std::vector<vec2> pts);
// An arc of a circle with thickness: centre, radius, half width, middle angle and half span (radians;
// angle 0 points right, positive turns clockwise on screen as y goes down).
Shape Arc(vec2 c, float r, float halfWidth, float midAngle, float halfSpan);
// A star with n points.
Shape Star(vec2 c, float rOuter, float rInner, int n, float rotation = 0);
// A regular polygon with n corners, one of them pointing up.
Shape RegularPolygon(vec2 c, float r, int n, float rotation = 0);
// A quadratic curve from a through control k to b, as a stroke of half width r.
Shape Curve(vec2 a, vec2 k, vec2 b, float r, int steps = 24);
// A stroke of varying half width along a quadratic curve (a brush stroke, a hair lock).
Shape Taper(vec2 a, vec2 k, vec2 b, float r0, float r1, int steps = 24);
// An egg: an ellipse whose lower half is wider (w0) or narrower than its upper half (w1).
Shape Egg(vec2 c, float halfHeight, float halfWidthTop, float halfWidthBottom);

}  // namespace artgen
