#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing`
// apart. With childControlWidth/Height the group sizes its children from
// their minimum, preferred and flexible sizes; childForceExpand makes every
// child share the spare room. Without control a child keeps its size and is
// aligned in its cell.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    bool childControlWidth() const { return controlWidth_; }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControl(bool width, bool height);
    bool childForceExpandWidth() const { return expandWidth_; }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpand(bool width, bool height);
    // Last child first.
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
    bool reverse_ = false;
};

}  // namespace engine
