#pragma once
// Clips the drawing of everything below its object to its rectangle (the
// screen box round it), and keeps the pointer from reaching the parts of
// that subtree that lie outside it. Scroll views put one on their viewport.
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class RectMask2D : public Component {
public:
    // The clipping box in target pixels (origin at the top left).
    Rect TargetRect(float targetHeight) const;
    bool Contains(const glm::vec2& screen) const;
};

// The overlap of two boxes (empty, at a's corner, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
