/*
 * Recomputes the whole circle in each Update, so a changed radius, color or segments shows without
 * further calls. The points are in the object's local space.
 */
#include "game/presentation/CircleDrawer.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"

namespace rf {

void CircleDrawer::Awake() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    // One point more than there are segments, because the last falls on the first and closes the
    // ring: 4 segments use the angles 0, 90, 180, 270 and 360.
    pointCount = segments + 1;
    if (points.empty()) points.resize(pointCount);
    if (auto* l = line.get()) {
        l->startWidth = 10;
        l->endWidth = 10;
        l->useWorldSpace = false;
        l->SetPositionCount(pointCount);
    }
}

void CircleDrawer::Update() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    l->startColor = color;
    l->endColor = color;
    // The line draws in its end colours; it has no separate material tint.
    pointCount = segments + 1;
    // The vector only grows; with fewer segments its tail is left unused.
    if (static_cast<int>(points.size()) < pointCount) points.resize(pointCount);
    if (l->positionCount() != pointCount) l->SetPositionCount(pointCount);
    for (int i = 0; i <= segments; ++i) {
        float theta = glm::radians(i * 360.0f / segments);
        points[i] = {radius * std::cos(theta), 0.0f, radius * std::sin(theta)};
        l->SetPosition(i, points[i]);
    }
}

}  // namespace rf
