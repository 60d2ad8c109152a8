#include "game/presentation/ContentSizeByText.h"

#include "engine/core/GameObject.h"

namespace rf {

void ContentSizeByText::Update() {
    if (!text) text = GetComponent<engine::TextGraphic>();
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    engine::TextGraphic* t = text.get();
    engine::RectTransform* rt = rectTransform.get();
    if (!t || !rt) return;
    // The height is wrapped at the width, so the width goes first.
    float w = t->preferredWidth();
    if (rt->sizeDelta().x != w) rt->SetSizeDelta({w, rt->sizeDelta().y});
    float h = t->preferredHeight();
    if (rt->sizeDelta().y != h) rt->SetSizeDelta({w, h});
}

}  // namespace rf
