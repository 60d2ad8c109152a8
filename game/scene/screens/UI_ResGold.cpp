// The gold counter in the left margin beside the furnace board, under the top
// band of the screens: a coin over the count. It is always shown and takes no tap.
#include "engine/core/GameObject.h"
#include "game/screens/UICtrl_ResGold.h"

#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"

namespace rf {

engine::GameObject* BuildUICtrl_ResGold(engine::GameObject* canvas) {
    using namespace kit;
    auto* back = SkinImage(canvas, "UICtrl_ResGold", "Row_Normal", FromTop({95, 500}, {160, 170}));
    engine::GameObject* go = back->gameObject();
    dialogs::OwnLayer(go, dialogs::CounterLayer);
    auto* ctrl = go->AddComponent<UICtrl_ResGold>();
    Picture(go, "imgGold", "T/Item/Gold", FromTop({80, 56}, {80, 80}));
    ctrl->txtCount = Label(go, "txtCount", "0", font::Heading, color::Gold, FromTop({80, 128}, {150, 60}));
    return go;
}

}  // namespace rf
