/*
 * Stores the points of a line and turns them into a textured strip each time it is drawn. Draw
 * brings the points into world space, measures the distance along them, blends width and colour by
 * that distance, converts to pixels and lets AppendStrip build the triangles. Fewer than two
 * points give neither bounds nor a drawing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/PolylineStrip.h"
#include "engine/render/Renderer2D.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line; without the clamp the cast would ask for a huge size.
    // Growing keeps the existing points and adds new ones at the origin.
    positions_.resize(static_cast<size_t>(std::max(n, 0)), glm::vec3(0));
}

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    // An index out of range is ignored and doesn't grow the line, so SetPositionCount or
    // SetPositions has to come first.
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return positions_[static_cast<size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<glm::vec3> out;
    out.reserve(positions_.size());
    const glm::mat4& m = transform().localToWorldMatrix();
    for (auto& p : positions_) out.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    return out;
}

bool LineRenderer::GetWorldBounds(Rect& out) const {
    if (positions_.size() < 2) return false;
    bool any = false;
    if (useWorldSpace) {
        for (auto& p : positions_) Encapsulate(out, any, glm::vec2(p));
    } else {
        const glm::mat4& m = transform().localToWorldMatrix();
        for (auto& p : positions_) Encapsulate(out, any, glm::vec2(m * glm::vec4(p, 1.0f)));
    }
    // The points run along the middle of the line, so the box grows by half the larger width: 1
    // and 3 add 1.5 on each side.
    float pad = std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f;
    out = Rect(out.x - pad, out.y - pad, out.width + 2 * pad, out.height + 2 * pad);
    return true;
}

void LineRenderer::Draw(const RenderContext& ctx) {
    if (positions_.size() < 2) return;
    // Scratch kept from frame to frame, so a drawn line allocates nothing once warm.
    static thread_local std::vector<glm::vec3> worldScratch;
    static thread_local std::vector<float> along;
    static thread_local std::vector<StripPoint> pts;
    static thread_local std::vector<Vertex2D> verts;
    static thread_local std::vector<int> idx;
    std::vector<glm::vec3>& world = worldScratch;
    world.clear();
    if (useWorldSpace) {
        world.assign(positions_.begin(), positions_.end());
    } else {
        const glm::mat4& m = transform().localToWorldMatrix();
        for (auto& p : positions_) world.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
    // Width and colour follow the distance along the line.
    along.assign(world.size(), 0.0f);
    // Measured in x and y only, so a difference in z doesn't affect the blend.
    for (size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + glm::length(glm::vec2(world[i]) - glm::vec2(world[i - 1]));
    float total = along.back();
    pts.clear();
    for (size_t i = 0; i < world.size(); ++i) {
        // Points at x = 0, 3 and 4 get t = 0, 0.75 and 1, so widths 1 to 3 give 2.5 at the middle
        // point. When all points coincide the total is 0 and t follows the index instead; the size
        // is at least 2 here, so that division holds.
        float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        pts.push_back(StripPoint{ctx.ToPixel(world[i]),
                                 (startWidth + (endWidth - startWidth) * t) * ctx.pixelsPerUnit,
                                 startColor + (endColor - startColor) * t, t});
    }
    verts.clear();
    idx.clear();
    AppendStrip(pts, loop, verts, idx);
    ctx.gfx.DrawGeometry(texture, verts, idx);
}

}  // namespace engine
