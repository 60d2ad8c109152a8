/*
 * Gives graphics their rectangle, drawn colour and default hit test, and asks for a layout when
 * one is enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return Try2AddComponent<RectTransform>(gameObject());
}

// Colour alpha 0.8, tint alpha 1 and group alpha 0.5 give 0.4.
glm::vec4 Graphic::DrawColor(const UIDrawContext& ctx) const {
    glm::vec4 c = color * stateTint_;
    c.a *= ctx.alpha;
    return c;
}

bool Graphic::Raycast(const glm::vec2& screen) const {
    return rectTransform()->ContainsScreenPoint(screen);
}

void Graphic::OnEnable() {
    MarkLayoutDirty(gameObject());
}

void Graphic::OnDisable() {
    MarkLayoutDirty(gameObject());
}

}  // namespace engine
