/*
 * Creates the editor and shop roots under the canvas, both hidden and without widgets; whoever
 * shows them must activate them.
 */
#include "game/scene/screens/Screens.h"

#include "game/scene/ScreenKit.h"

namespace rf {

engine::GameObject* BuildUI_Editor(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Editor");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_Shop(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Shop");
    go->SetActive(false);
    return go;
}

}  // namespace rf
