/*
 * Holds a rectangle by value, in whatever space its caller works in, with the lower edges counted
 * as inside and the upper ones as outside.
 */
#pragma once
// An axis-aligned rectangle: position of its corner and its size.
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Rect(0, 0, 2, 2) contains (0, 0) but not (2, 2).
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // Rectangles that only touch do not overlap, yet a zero-size box strictly inside another does.
    bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
