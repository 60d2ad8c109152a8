#pragma once
// The base of the controls the pointer works (buttons, sliders): whether it
// can be used, and how its target graphic shows its state (normal,
// highlighted under the mouse, pressed, disabled) by a colour tint or a
// picture of its own. A control inside a canvas group that is not
// interactable is disabled as well.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    // The graphic that shows the state; the first one on the object if not set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The target graphic when it is an image (the one whose picture a sprite swap changes).
    Image* image() const;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and so are the canvas groups above it.
    bool IsInteractable() const;
    State currentState() const { return state_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }
    // Works out the state and shows it.
    void Refresh();

private:
    void Show(State s);

    bool interactable_ = true;
    bool inside_ = false;
    bool down_ = false;
    State state_ = State::Normal;
    bool shown_ = false;
    Ref<Graphic> target_;
};

}  // namespace engine
