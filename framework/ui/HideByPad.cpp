/*
 * Decides once, in Start, from the screen's proportions whether to hide the whole object or, on a
 * button, just its label; later changes of screen size are not followed.
 */
#include "framework/ui/HideByPad.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace rf {

namespace {
float Aspect() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
}  // namespace

bool HideByPad::IsPad() {
    // 1024 x 768 gives 1.33 and counts as a pad, 1920 x 1080 gives 1.78 and does not.
    return Aspect() < MinAspect;
}

void HideByPad::Start() {
    const bool keep = !IsPad();
    if (!GetComponent<engine::Button>()) {
        gameObject()->SetActive(keep);
        return;
    }
    if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true)) label->SetEnabled(keep);
}

}  // namespace rf
