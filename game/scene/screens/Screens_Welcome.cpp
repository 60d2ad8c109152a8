/*
 * Creates the welcome and scrolling-comment roots under the canvas. Both start inactive, the
 * welcome screen too, so neither shows until something activates it.
 */
#include "game/scene/screens/Screens.h"

#include "game/scene/ScreenKit.h"

namespace rf {

engine::GameObject* BuildUI_Welcome(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Welcome");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUICtrl_BulletComments(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UICtrl_BulletComments");
    go->SetActive(false);
    return go;
}

}  // namespace rf
