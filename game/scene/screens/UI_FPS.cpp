// The frame-rate counter: a small line in the left margin, shown only in
// development builds.
#include "engine/core/GameObject.h"
#include "game/screens/UICtrl_FPS.h"

#include "game/presentation/ShowInDebug.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"

namespace rf {

engine::GameObject* BuildUICtrl_FPS(engine::GameObject* canvas) {
    using namespace kit;
    engine::GameObject* go = Node(canvas, "UICtrl_FPS", FromTop({95, 1470}, {170, 60}));
    dialogs::OwnLayer(go, dialogs::CounterLayer);
    go->AddComponent<ShowInDebug>();
    auto* ctrl = go->AddComponent<UICtrl_FPS>();
    ctrl->fps = PlainLabel(go, "fps", "", font::Small, color::Muted, Fill());
    return go;
}

}  // namespace rf
