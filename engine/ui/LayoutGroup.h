#pragma once
// The base of the layout groups: padding, the alignment of the children in
// the space left over, the list of children it lays out (active ones with a
// rectangle that do not ignore the layout) and the sizes the group itself
// asks for. Positions are measured from the group's top left, y down.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }

    // The children laid out at the last layout.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    RectTransform* rectTransform() const;
    // A setting changed: lay out again.
    void Changed();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where a block of that size starts on an axis once aligned in the padded space.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the group's top left and places it `pos` in from
    // there along the axis, with that size (or its own when size < 0).
    static void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size = -1.0f);

    std::vector<RectTransform*> rectChildren_;
    glm::vec2 totalMin_{0.0f}, totalPreferred_{0.0f}, totalFlexible_{0.0f};

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
