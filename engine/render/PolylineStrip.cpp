/*
 * Turns a polyline into a triangle strip of the given width, two vertices per point, one on each
 * side. Repeated points are dropped first, then each point is offset along its segment's normal
 * or, at a corner, along a mitre between both normals. Results are appended, so the caller clears
 * the lists when it wants a fresh strip.
 */
#include "engine/render/PolylineStrip.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kHair = 1e-6f;

glm::vec2 NormalOf(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = b - a;
    float len = glm::length(d);
    // Points this close have no usable direction, and dividing by their distance could give
    // infinities or NaN.
    if (len < kHair) return {0, 1};
    return glm::vec2(-d.y, d.x) / len;
}

}  // namespace

void AppendStrip(const std::vector<StripPoint>& input, bool loop, std::vector<Vertex2D>& vertices,
                 std::vector<int>& indices) {
    static thread_local std::vector<StripPoint> pts;  // kept, so a strip allocates nothing once warm
    pts.clear();
    for (const auto& p : input)
        if (pts.empty() || glm::length(p.position - pts.back().position) > kHair) pts.push_back(p);
    // A loop whose last point repeats the first would have a closing segment of no length, so the
    // repeat goes.
    if (loop && pts.size() > 2 && glm::length(pts.front().position - pts.back().position) <= kHair)
        pts.pop_back();
    size_t n = pts.size();
    if (n < 2) return;
    if (loop && n < 3) loop = false;

    // Offsets the new indices past vertices already in the list.
    int base = static_cast<int>(vertices.size());
    // A loop visits its first point again, adding a closing pair: 4 points give 5 pairs and 4
    // quads.
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        const StripPoint& p = pts[i];
        glm::vec2 offset;
        bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
        if (hasPrev && hasNext) {
            glm::vec2 n0 = NormalOf(pts[(i + n - 1) % n].position, p.position);
            glm::vec2 n1 = NormalOf(p.position, pts[(i + 1) % n].position);
            glm::vec2 m = n0 + n1;
            float ml = glm::length(m);
            if (ml < 1e-4f) {
                offset = n1;  // a full turn back: no mitre to speak of
            } else {
                // Dividing by the cosine keeps the width constant through the bend. Going right
                // and then up, the normals (0, 1) and (-1, 0) give the offset (-1, 1), so a width
                // of 10 moves the vertices by (-5, 5) and (5, -5).
                m /= ml;
                // Long mitres on sharp corners are cut at twice the half width.
                float d = std::max(glm::dot(m, n1), 0.5f);
                offset = m / d;
            }
        } else if (hasNext) {
            offset = NormalOf(p.position, pts[i + 1].position);
        } else {
            offset = NormalOf(pts[i - 1].position, p.position);
        }
        offset *= p.width * 0.5f;
        vertices.push_back(Vertex2D{p.position + offset, p.color, {p.u, 0.0f}});
        vertices.push_back(Vertex2D{p.position - offset, p.color, {p.u, 1.0f}});
    }
    for (size_t k = 0; k + 1 < count; ++k) {
        int a = base + static_cast<int>(k) * 2;
        // Two triangles per segment share the edge from a + 1 to a + 2, wound the same way.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace engine
