/*
 * Leaves a fading ribbon behind a moving object. Sample drops points that have outlived the
 * trail's time and adds the object's position once it has moved far enough; Draw turns the kept
 * points, newest first, into a strip whose width and colour run from start to end values by age.
 * Ages are measured against the time given to the last Sample, so the trail shortens only as
 * Sample is called.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/PolylineStrip.h"
#include "engine/render/Renderer2D.h"

namespace engine {

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Sample(float now) {
    now_ = now;
    sampled_ = true;
    // Points are stored in order of birth, so everything before the first one still young enough
    // has expired.
    auto old =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.born < time; });
    points_.erase(points_.begin(), old);
    if (!emitting) return;
    glm::vec3 here = transform().position();
    // Distance is measured in x and y; moving in depth alone adds no point.
    if (points_.empty() || glm::length(glm::vec2(here - points_.back().position)) >= minVertexDistance)
        points_.push_back(Point{here, now});
}

bool TrailRenderer::GetWorldBounds(Rect& out) const {
    bool any = false;
    for (auto& p : points_) Encapsulate(out, any, glm::vec2(p.position));
    // Draw joins the strip to the object itself while emitting, so the bounds must reach it too.
    if (emitting && any) Encapsulate(out, any, glm::vec2(transform().position()));
    if (!any) return false;
    // Half the larger width, as the strip spreads to both sides of its path.
    float pad = std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f;
    out = Rect(out.x - pad, out.y - pad, out.width + 2 * pad, out.height + 2 * pad);
    return true;
}

void TrailRenderer::Draw(const RenderContext& ctx) {
    // A time of zero would also be the divisor for the ages below.
    if (points_.empty() || time <= 0) return;
    // Newest first: the head at the object, then the kept points by age.
    struct Aged {
        glm::vec3 position;
        float age;
    };
    // Scratch kept from frame to frame, so a drawn trail allocates nothing once warm.
    static thread_local std::vector<Aged> path;
    static thread_local std::vector<StripPoint> pts;
    static thread_local std::vector<Vertex2D> verts;
    static thread_local std::vector<int> idx;
    path.clear();
    float now = sampled_ ? now_ : points_.back().born;
    if (emitting) path.push_back({transform().position(), 0.0f});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        path.push_back({it->position, now - it->born});
    if (path.size() < 2) return;
    pts.clear();
    for (auto& a : path) {
        // With time 2, an age of 0.5 gives t 0.25; widths 1 to 0 then give 0.75 units, or 75
        // pixels at 100 per unit.
        float t = std::clamp(a.age / time, 0.0f, 1.0f);
        pts.push_back(StripPoint{ctx.ToPixel(a.position),
                                 (startWidth + (endWidth - startWidth) * t) * ctx.pixelsPerUnit,
                                 startColor + (endColor - startColor) * t, t});
    }
    // The buffers are shared by the trails drawn on this thread and still hold the previous one's
    // strip.
    verts.clear();
    idx.clear();
    AppendStrip(pts, false, verts, idx);
    ctx.gfx.DrawGeometry(texture, verts, idx);
}

}  // namespace engine
