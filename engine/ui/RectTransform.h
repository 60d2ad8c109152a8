#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// The anchors are two points in the parent's rectangle (0..1 from its bottom
// left); the pivot is the point of this rectangle (0..1 from its bottom
// left) that stays put when it resizes. anchoredPosition is the pivot's
// offset from the anchor reference point (the anchors blended by the pivot);
// sizeDelta is how much bigger than the distance between the anchors the
// rectangle is. Units are canvas units (pixels of the 1080 x 1920 reference
// when the canvas scales), y up.
//
// The object's Transform holds the truth for its place: its localPosition is
// the pivot in the parent's rectangle space, so moving or tweening the
// Transform moves anchoredPosition with it, and its scale and rotation turn
// and scale the rectangle. World space for UI objects is the screen in
// pixels with the origin at the bottom left, the same as Input's pointer.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    const glm::vec2& anchorMin() const { return anchorMin_; }
    const glm::vec2& anchorMax() const { return anchorMax_; }
    const glm::vec2& pivot() const { return pivot_; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;

    void SetAnchorMin(const glm::vec2& a);
    void SetAnchorMax(const glm::vec2& a);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& p);
    void SetSizeDelta(const glm::vec2& s);
    void SetAnchoredPosition(const glm::vec2& p);

    // The lower left and upper right corners relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMin(const glm::vec2& v);
    void SetOffsetMax(const glm::vec2& v);
    // Anchors at the parent's corners and edges `inset` inside them: fills the parent.
    void Stretch(float inset = 0.0f);

    // The rectangle in its own space: (0, 0) is the pivot.
    Rect rect() const;
    glm::vec2 size() const;
    // Makes the size along one axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with that size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in world space (screen pixels, y up): bottom left, top left,
    // top right, bottom right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    void GetLocalCorners(glm::vec3 out[4]) const;
    // The box round the world corners.
    Rect WorldRect() const;
    // A screen point in this rectangle's own space; false when the
    // rectangle has collapsed so that no point maps.
    bool ScreenPointToLocal(const glm::vec2& screen, glm::vec2& local) const;
    bool ContainsScreenPoint(const glm::vec2& screen) const;

    // The parent's rectangle transform, if the parent is a UI object.
    RectTransform* parentRect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Brings the anchor reference up to date with the parent (after a new
    // parent or a resized parent) without moving anchoredPosition. The layout
    // pass calls it; setters call it on the children they resize.
    void Reanchor();

private:
    glm::vec2 ComputeAnchorRef() const;
    void EnsureInit() const;
    // Own size or pivot changed: the children's anchor references moved.
    void ChildrenReanchor();
    void Changed(const glm::vec2& oldSize, const glm::vec2& oldPivot);

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // Where localPosition is measured from to give anchoredPosition, and for
    // which parent (by instance id) it was worked out.
    mutable glm::vec2 anchorRef_{0.0f};
    mutable glm::vec2 lastSize_{0.0f};
    mutable int refParentId_ = 0;
    mutable bool init_ = false;
};

// A new object under parent with a rectangle transform.
GameObject* CreateUIObject(const std::string& name, GameObject* parent);

// The layout of the canvas the object is on has to be worked out again.
void MarkLayoutDirty(GameObject* go);
// The same, but only when a layout controller on the object or its parent
// reads its sizes (a label changing its text elsewhere needs no layout).
void MarkLayoutDirtyIfLaidOut(GameObject* go);

}  // namespace engine
