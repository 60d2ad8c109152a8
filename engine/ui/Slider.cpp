/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Value and
 * range changes go through Set, which cleans the number, redraws and then tells the listeners if
 * it changed. Pointer input takes the opposite path: UpdateDrag turns a screen point into a
 * fraction of the track, and SetNormalizedValue turns that into a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// The ends are sorted first because std::clamp needs low before high, so a minimum above the
// maximum still works.
float Slider::Clean(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = Clean(v);
    if (nv == value_) {
        // An unchanged value can still need redrawing: 5 in 0..10 sits at 0.5, but once the
        // maximum is 20 it sits at 0.25, with no event sent.
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A reversed range works: 2.5 from 10 to 0 gives -7.5 / -10 =
    // 0.75.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = horizontal() ? 0 : 1;
    float t = normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        auto* img = fill->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            // A filled image shows the value by its fill instead.
            img->fillAmount = t;
        } else {
            // At t = 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed; the
            // other axis stays fully stretched.
            glm::vec2 mn(0.0f), mx(1.0f);
            if (reversed())
                mn[axis] = 1.0f - t;
            else
                mx[axis] = t;
            fill->SetAnchors(mn, mx);
        }
    }
    if (RectTransform* handle = handle_.get()) {
        glm::vec2 mn(0.0f), mx(1.0f);
        // Both anchors meet at one point along the axis, so the handle moves without stretching
        // that way.
        mn[axis] = mx[axis] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(mn, mx);
    }
}

// The anchors are fractions of the parent, so the pointer has to be measured against that same
// rectangle.
RectTransform* Slider::clickRect() const {
    if (RectTransform* h = handle_.get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = fill_.get())
        if (RectTransform* p = f->parentRect()) return p;
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(const glm::vec2& screen) {
    RectTransform* area = clickRect();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    int axis = horizontal() ? 0 : 1;
    float extent = r.size()[axis];
    if (extent <= 0) return;
    // With a track from -100 to 100, a pointer at 50 and a grip offset of 10, this is (50 - 10 +
    // 100) / 200 = 0.7, or 0.3 once reversed.
    float t = (local[axis] - offset_[axis] - r.position()[axis]) / extent;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Clears the grip of an earlier press, which would otherwise shift this one.
    offset_ = glm::vec2(0.0f);
    // Pressed on the handle: keep the grip where it was taken.
    if (RectTransform* h = handle_.get(); h && h->ContainsScreenPoint(e.position)) {
        glm::vec2 local;
        if (h->ScreenPointToLocal(e.position, local)) {
            Rect hr = h->rect();
            offset_ = local - hr.center();
        }
        // The value stays as it is until the pointer drags.
        return;
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Cleans the stored value and places the fill and handle without telling the listeners.
    Set(value_, false);
}

}  // namespace engine
