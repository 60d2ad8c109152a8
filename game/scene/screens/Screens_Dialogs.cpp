/*
 * Creates the roots of the loading, sale, help, tip and item screens and of the two counters. Each
 * builder makes a named root under the canvas, switches it off and returns it, adding no
 * controller or widgets. The builders share no state, so they can run in any order.
 */
#include "game/scene/screens/Screens.h"

#include "game/scene/ScreenKit.h"

namespace rf {

engine::GameObject* BuildUI_Loading(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Loading");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_Sell(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Sell");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_Away(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Away");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_Tipes(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Tipes");
    go->SetActive(false);
    return go;
}

// The name is spelled "UICtlr", unlike its "UICtrl" neighbours, so a lookup by name must use that
// spelling.
engine::GameObject* BuildUICtlr_BigTipes(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UICtlr_BigTipes");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUICtrl_ItemGet(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UICtrl_ItemGet");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUICtrl_ResGold(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UICtrl_ResGold");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUICtrl_FPS(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UICtrl_FPS");
    go->SetActive(false);
    return go;
}

}  // namespace rf
