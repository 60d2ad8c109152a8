/*
 * Lines children up along one axis and fits each one separately across the other. CalcAlongAxis
 * turns the children's sizes into the group's own totals; SetChildrenAlongAxis compares those
 * totals with the group's actual size, so it must run after CalcAlongAxis for the same axis. Both
 * walk rectChildren_, filled by the base class's horizontal calculation, and both read sizes
 * through GetChildSizes, so measuring and placing follow the same rules.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Below the minimum gives the minimum, then above the maximum the maximum
// (so a minimum above the maximum wins).
float ClampMinFirst(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
    if (s == spacing_) return;
    spacing_ = s;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
    if (width == controlWidth_ && height == controlHeight_) return;
    controlWidth_ = width;
    controlHeight_ = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    if (width == expandWidth_ && height == expandHeight_) return;
    expandWidth_ = width;
    expandHeight_ = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool on) {
    if (on == reverse_) return;
    reverse_ = on;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!control) {
        min = child->size()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(*child, axis);
        preferred = LayoutUtility::GetPreferredSize(*child, axis);
        flexible = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    // Applies to uncontrolled children too: the cell takes a share of the spare room while the
    // child itself keeps its size. A flexible size above 1 stays as it is.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when working across the line: a horizontal group (isVertical false) gets false for axis
    // 0 and true for axis 1.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but n children have only n - 1 gaps. An empty group added
    // none, so its totals stay at the padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->size()[axis];
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float padding = static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    size_t n = rectChildren_.size();
    auto childAt = [&](size_t k) { return rectChildren_[reverse_ ? n - 1 - k : k]; };

    if (alongOtherAxis) {
        float inner = size - padding;
        for (size_t k = 0; k < n; ++k) {
            RectTransform* child = childAt(k);
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With size 200 and padding 20, inner is 180: a child with minimum 50 and preferred
            // 120 gets 120, or 180 if it is flexible. A minimum above inner wins, and the child
            // overflows.
            float required = ClampMinFirst(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexMultiplier = 0;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With no flexible child the whole block is aligned; the padding is subtracted because
        // GetStartOffset adds it again. Otherwise the surplus is shared: 100 spare over a flexible
        // total of 2 gives 50 per unit.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - padding);
        else if (totalFlexible_[axis] > 0)
            flexMultiplier = surplus / totalFlexible_[axis];
    }
    float minMaxLerp = 0;
    // Between the two totals the children grow from minimum to preferred by one common fraction:
    // size 150 with totals 100 and 200 gives 0.5, so a child of minimum 20 and preferred 60 gets
    // 40. Equal totals would divide by zero.
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp =
            std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (size_t k = 0; k < n; ++k) {
        RectTransform* child = childAt(k);
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, which may differ without control.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
