// The banner host: always there, drawn over the screens. The banner strip
// sits in the gap between the furnace board and the buttons of the bottom
// band, where it hides neither the run's timer nor the board, and is hidden
// between two banners. Nothing of it takes a tap.
#include "engine/core/GameObject.h"
#include "game/screens/UICtlr_BigTipes.h"

#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UIItem_BigTipes.h"

namespace rf {

engine::GameObject* BuildUICtlr_BigTipes(engine::GameObject* canvas) {
    using namespace kit;
    engine::GameObject* go = ScreenRoot(canvas, "UICtlr_BigTipes");
    dialogs::OwnLayer(go, dialogs::BannerLayer);
    auto* ctrl = go->AddComponent<UICtlr_BigTipes>();

    auto* strip = SkinImage(go, "bigTipes", "Banner_Strip", FromTop({540, 1575}, {1080, 140}));
    auto* banner = strip->gameObject()->AddComponent<UIItem_BigTipes>();
    banner->txtTitle = Label(strip->gameObject(), "txtTitle", "", 72, color::Gold, Fill(12));
    ctrl->bigTipes = banner;
    strip->gameObject()->SetActive(false);
    return go;
}

}  // namespace rf
