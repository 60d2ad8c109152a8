#pragma once
// Signed distances in pixels (negative inside) of the shapes the skin is
// made of, and the ways to combine them. A shape is a function of the point;
// pixel centres sit at +0.5, y grows downwards.
#include <functional>
#include <vector>

namespace skingen {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
float Dot(Vec2 a, Vec2 b);
float Length(Vec2 a);

using Shape = std::function<float(Vec2)>;

// An axis-aligned box from (x0, y0) to (x1, y1) with corners of radius r.
Shape RoundedBox(float x0, float y0, float x1, float y1, float r);
Shape Circle(Vec2 c, float r);
// A line from a to b, r thick on each side, with round ends.
Shape Capsule(Vec2 a, Vec2 b, float r);
// A closed polygon, corners in either winding.
Shape Polygon(std::vector<Vec2> corners);
// A star of n points: tips at rOuter, valleys at rInner, first tip at `turn` radians from up.
std::vector<Vec2> StarCorners(Vec2 c, float rOuter, float rInner, int n, float turn = 0.0f);
std::vector<Vec2> RegularCorners(Vec2 c, float r, int n, float turn = 0.0f);

Shape Union(Shape a, Shape b);
// A union whose seam is rounded over k pixels.
Shape SmoothUnion(Shape a, Shape b, float k);
Shape Intersect(Shape a, Shape b);
Shape Moved(Shape s, Vec2 by);
// Grown outwards by r (negative r shrinks); rounds a polygon's corners too.
Shape Grown(Shape s, float r);
// The band of width 2t around the outline.
Shape Shell(Shape s, float t);
// Everything above the line y = yCut.
Shape Above(float yCut);

// The outward unit normal at p, from the distance's gradient.
Vec2 Normal(const Shape& s, Vec2 p);
// The part of the pixel the shape covers, from its distance at the centre.
float Coverage(float d);

}  // namespace skingen
