/*
 * Creates the running and settlement roots under the canvas; each is returned inactive, with no
 * controller or widgets added here.
 */
#include "game/scene/screens/Screens.h"

#include "game/scene/ScreenKit.h"

namespace rf {

engine::GameObject* BuildUI_Runing(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Runing");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_Settlement(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Settlement");
    go->SetActive(false);
    return go;
}

}  // namespace rf
