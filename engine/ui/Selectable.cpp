/*
 * Reduces three facts (usable, pointer inside, pointer held down) to one display state and paints
 * it on a target graphic. The pointer handlers and setters change those flags and then call
 * Refresh, which derives the state and calls Show only when it differs from the last one shown or
 * when shown_ has been cleared. Update repeats this on each call, because a canvas group can
 * change the outcome without touching this object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // targetGraphic() falls back to the object's own Graphic, so one used without having been set
    // is reset as well.
    if (Graphic* old = targetGraphic(); old && old != g) {
        // The old target stops showing this control's state.
        old->SetStateTint(glm::vec4(1.0f));
        if (auto* img = dynamic_cast<Image*>(old)) img->SetOverrideSprite(nullptr);
    }
    target_ = g;
    // Without this, Refresh would skip painting the new target whenever the state itself had not
    // changed.
    shown_ = false;
    Refresh();
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic());
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // The press is dropped, so switching back on under a held pointer gives Highlighted, not
    // Pressed.
    if (!on) down_ = false;
    Refresh();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

// The order matters: Disabled wins over the pointer flags, and Pressed needs the pointer inside.
// Press and slide off gives Normal; slide back while still holding gives Pressed again.
void Selectable::Refresh() {
    State s = State::Normal;
    if (!IsInteractable())
        s = State::Disabled;
    else if (down_ && inside_)
        s = State::Pressed;
    else if (inside_)
        s = State::Highlighted;
    if (s == state_ && shown_) return;
    state_ = s;
    shown_ = true;
    Show(s);
}

void Selectable::Show(State s) {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        const glm::vec4* c = &colors.normalColor;
        switch (s) {
            case State::Highlighted:
                c = &colors.highlightedColor;
                break;
            case State::Pressed:
                c = &colors.pressedColor;
                break;
            case State::Disabled:
                c = &colors.disabledColor;
                break;
            case State::Normal:
                break;
        }
        // The multiplier scales alpha too: 0.5 turns an alpha of 0.5 into 0.25.
        g->SetStateTint(*c * colors.colorMultiplier);
    } else if (transition == Transition::SpriteSwap) {
        Image* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // Stays null for Normal, which removes the override set by an earlier state.
        std::shared_ptr<Sprite> sp;
        switch (s) {
            case State::Highlighted:
                sp = spriteState.highlightedSprite;
                break;
            case State::Pressed:
                sp = spriteState.pressedSprite;
                break;
            case State::Disabled:
                sp = spriteState.disabledSprite;
                break;
            case State::Normal:
                break;
        }
        img->SetOverrideSprite(std::move(sp));
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    down_ = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    down_ = false;
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    Refresh();
}

void Selectable::OnEnable() {
    shown_ = false;
    Refresh();
}

// Calls Show directly, since Refresh could choose Disabled here. OnEnable clears shown_, so the
// state is painted afresh afterwards.
void Selectable::OnDisable() {
    down_ = false;
    inside_ = false;
    state_ = State::Normal;
    Show(State::Normal);
}

void Selectable::Update() {
    // A canvas group above may have changed its mind.
    Refresh();
}

}  // namespace engine
