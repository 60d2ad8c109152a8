/*
 * Stores an object's layout settings and marks its layout dirty when they change. The paired
 * setters edit a copy of the current sizes and hand it to SetSizes, the one place that compares
 * and stores them.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetSizes(const Sizes& s) {
    if (s == sizes_) return;
    sizes_ = s;
    MarkLayoutDirty(gameObject());
}

void LayoutElement::SetMinSize(float width, float height) {
    Sizes s = sizes_;
    s.minWidth = width;
    s.minHeight = height;
    SetSizes(s);
}

void LayoutElement::SetPreferredSize(float width, float height) {
    Sizes s = sizes_;
    s.preferredWidth = width;
    s.preferredHeight = height;
    SetSizes(s);
}

void LayoutElement::SetFlexibleSize(float width, float height) {
    Sizes s = sizes_;
    s.flexibleWidth = width;
    s.flexibleHeight = height;
    SetSizes(s);
}

void LayoutElement::SetIgnoreLayout(bool on) {
    if (on == ignore_) return;
    ignore_ = on;
    MarkLayoutDirty(gameObject());
}

void LayoutElement::SetLayoutPriority(int p) {
    if (p == priority_) return;
    priority_ = p;
    MarkLayoutDirty(gameObject());
}

// Marks without comparing, since switching the component on or off changes no stored value that
// could be compared.
void LayoutElement::OnEnable() {
    MarkLayoutDirty(gameObject());
}

void LayoutElement::OnDisable() {
    MarkLayoutDirty(gameObject());
}

}  // namespace engine
