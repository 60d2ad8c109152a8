/*
 * Resizes an object's rectangle to the minimum or preferred size that LayoutUtility reports, one
 * axis at a time, and asks for a new layout when a mode changes or the fitter is turned on or off.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == horizontal_) return;
    horizontal_ = m;
    MarkLayoutDirty(gameObject());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == vertical_) return;
    vertical_ = m;
    MarkLayoutDirty(gameObject());
}

void ContentSizeFitter::OnEnable() {
    MarkLayoutDirty(gameObject());
}

void ContentSizeFitter::OnDisable() {
    MarkLayoutDirty(gameObject());
}

// Axis 0 is horizontal, any other vertical. An unconstrained axis returns before the rectangle is
// touched.
void ContentSizeFitter::Fit(int axis) {
    FitMode m = axis == 0 ? horizontal_ : vertical_;
    if (m == FitMode::Unconstrained) return;
    RectTransform* rt = Try2AddComponent<RectTransform>(gameObject());
    float s = m == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                    : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  s);
}

}  // namespace engine
