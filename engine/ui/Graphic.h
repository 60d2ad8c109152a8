#pragma once
// The base of everything a canvas draws (images, labels): colour with alpha,
// whether it catches the pointer, and the drawing hook the canvas calls with
// its object's world placement. A graphic can be faded (its colour's alpha).
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/tween/IFadeable.h"

namespace engine {

class Renderer2D;
class RectTransform;

// What a graphic needs to draw itself.
struct UIDrawContext {
    Renderer2D& gfx;
    float targetHeight = 0;  // target pixels; UI world space runs up from the bottom
    float alpha = 1.0f;      // the product of the canvas groups above
    float scale = 1.0f;      // screen pixels per canvas unit (the root canvas's scale)

    // A point of a rectangle's own space in target pixels (y down).
    glm::vec2 ToTarget(const glm::mat4& world, const glm::vec2& local) const {
        glm::vec4 w = world * glm::vec4(local, 0.0f, 1.0f);
        return {w.x, targetHeight - w.y};
    }
};

class Graphic : public Component, public IFadeable {
public:
    glm::vec4 color{1.0f};
    // Catches the pointer (and so hides what lies under it from presses).
    bool raycastTarget = true;

    float alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The object's rectangle, added when the object has none yet.
    RectTransform* rectTransform() const;

    // The tint of a button's state, multiplied into the colour when drawn.
    void SetStateTint(const glm::vec4& t) { stateTint_ = t; }
    const glm::vec4& stateTint() const { return stateTint_; }
    // The colour as drawn: colour, state tint and the groups' alpha.
    glm::vec4 DrawColor(const UIDrawContext& ctx) const;

    virtual void DrawUI(const UIDrawContext& ctx) = 0;
    // Whether a screen point hits it (its rectangle by default).
    virtual bool Raycast(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;

private:
    glm::vec4 stateTint_{1.0f};
};

}  // namespace engine
