#pragma once
// The sizes an object's layout elements ask for, along one axis (0
// horizontal, 1 vertical), combined as the layout groups read them.
namespace engine {

class GameObject;
class ILayoutElement;
class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rt, int axis);
    // Never less than the minimum.
    static float GetPreferredSize(const RectTransform& rt, int axis);
    static float GetFlexibleSize(const RectTransform& rt, int axis);
    // Left out of its parent's layout.
    static bool IgnoresLayout(const GameObject& go);

    using Property = float (*)(const ILayoutElement&);
    // The value of the highest-priority element with an opinion (>= 0), the
    // largest one among equals; fallback when none has one.
    static float GetLayoutProperty(const RectTransform& rt, Property prop, float fallback);
};

}  // namespace engine
