/*
 * Works out clipping boxes and pointer tests from the world box of the object's RectTransform;
 * without one, the box is empty and contains nothing.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::TargetRect(float targetHeight) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return Rect();
    Rect w = rt->WorldRect();
    // Turns y up into y down: in a target 1920 high, a box from y 100 to 300 starts at 1620.
    return Rect(w.x, targetHeight - w.yMax(), w.width, w.height);
}

bool RectMask2D::Contains(const glm::vec2& screen) const {
    auto* rt = GetComponent<RectTransform>();
    return rt && rt->WorldRect().Contains(screen);
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return Rect(a.x, a.y, 0, 0);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
