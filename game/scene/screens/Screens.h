#pragma once
// The builders of every screen of the main scene. Each builds its screen
// object (named by the screen's name, or by its controller's class when it
// has none) as a child of the interface canvas, with its controller and every
// widget the controller keeps in a field, and returns the screen object.
// Screens start hidden unless their Part says otherwise; UIMgr initialises
// them once the save and the services have loaded.
namespace engine {
class GameObject;
}

namespace rf {

// Running screen and settlement screen.
engine::GameObject* BuildUI_Runing(engine::GameObject* canvas);
engine::GameObject* BuildUI_Settlement(engine::GameObject* canvas);
// Furnace editor (with its upgrade buttons) and the part shop.
engine::GameObject* BuildUI_Editor(engine::GameObject* canvas);
engine::GameObject* BuildUI_Shop(engine::GameObject* canvas);
// Hero roster, mission screen and a hero's story list.
engine::GameObject* BuildUI_Heros(engine::GameObject* canvas);
engine::GameObject* BuildUI_MissionInfo(engine::GameObject* canvas);
engine::GameObject* BuildUI_HeroStory(engine::GameObject* canvas);
// Sale screen and the small dialogs and panels.
engine::GameObject* BuildUI_Loading(engine::GameObject* canvas);
engine::GameObject* BuildUI_Sell(engine::GameObject* canvas);
engine::GameObject* BuildUI_Away(engine::GameObject* canvas);
engine::GameObject* BuildUI_Tipes(engine::GameObject* canvas);
engine::GameObject* BuildUICtlr_BigTipes(engine::GameObject* canvas);
engine::GameObject* BuildUICtrl_ItemGet(engine::GameObject* canvas);
// The gold counter and the frame-rate counter shown over the screens.
engine::GameObject* BuildUICtrl_ResGold(engine::GameObject* canvas);
engine::GameObject* BuildUICtrl_FPS(engine::GameObject* canvas);
// Welcome screen (with the walking figures) and the scrolling comments.
engine::GameObject* BuildUI_Welcome(engine::GameObject* canvas);
engine::GameObject* BuildUICtrl_BulletComments(engine::GameObject* canvas);

}  // namespace rf
