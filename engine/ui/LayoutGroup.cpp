/*
 * Gathers the children a group lays out and supplies the shared arithmetic for aligning and
 * placing them. The horizontal calculation rebuilds rectChildren_ and the later steps of a layout
 * reuse that list, so it has to come first. Totals stored through SetLayoutInputForAxis are what
 * the group's size getters report.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
    return Try2AddComponent<RectTransform>(gameObject());
}

void LayoutGroup::Changed() {
    MarkLayoutDirty(gameObject());
}

void LayoutGroup::SetPadding(const RectOffset& p) {
    if (p == padding_) return;
    padding_ = p;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    if (a == childAlignment_) return;
    childAlignment_ = a;
    Changed();
}

void LayoutGroup::OnEnable() {
    Changed();
}

void LayoutGroup::OnDisable() {
    Changed();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    const auto& kids = gameObject()->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* k = kids[i].get();
        if (!k->activeInHierarchy() || k->IsDestroyPending()) continue;
        auto* rt = k->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*k)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rectTransform()->size()[axis];
    // Size 200, padding 10 left and 30 right and a block of 100 leave 60; alignment 0.5 starts the
    // block at 10 + 30 = 40. An oversized block makes the surplus negative, and an alignment above
    // 0 then moves the start back.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    glm::vec2 sd = rect->sizeDelta();
    if (size >= 0) {
        sd[axis] = size;
        rect->SetSizeDelta(sd);
    }
    glm::vec2 ap = rect->anchoredPosition();
    glm::vec2 pv = rect->pivot();
    // pos measures to the child's near edge, while the anchored position is that of its pivot,
    // with y running up. For pos 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    ap[axis] = axis == 0 ? pos + sd[axis] * pv[axis] : -pos - sd[axis] * (1.0f - pv[axis]);
    rect->SetAnchoredPosition(ap);
}

}  // namespace engine
