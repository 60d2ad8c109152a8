/*
 * Creates the roster, mission and story roots as separate children of the canvas, so each can be
 * shown or hidden without the others. All three come back inactive and without widgets.
 */
#include "game/scene/screens/Screens.h"

#include "game/scene/ScreenKit.h"

namespace rf {

engine::GameObject* BuildUI_Heros(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_Heros");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_MissionInfo(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_MissionInfo");
    go->SetActive(false);
    return go;
}

engine::GameObject* BuildUI_HeroStory(engine::GameObject* canvas) {
    auto* go = kit::ScreenRoot(canvas, "UI_HeroStory");
    go->SetActive(false);
    return go;
}

}  // namespace rf
