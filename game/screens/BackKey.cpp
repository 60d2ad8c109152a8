#include "game/screens/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace rf {

const std::vector<std::string>& BackKey::Order() {
    static const std::vector<std::string> order = {
        "UI_Tipes/btnClose",         // a tip over anything
        "UICtrl_ItemGet/btnClose",   // the items received
        "UI_Away/btn_CloseQ",        // the help panel
        "UI_Welcome/btnClose_Zz",    // the credits
        "UI_HeroStory/btnClose",     // a hero's stories
        "UI_Shop/btnClose",          // the shop over the editor
        "UI_MissionInfo/btnCannel",  // "not now" on a request
        "UI_Editor/btnCannel",       // back from the furnace
        "UI_Settlement/btnGG",       // back to the heroes after a failed run
    };
    return order;
}

namespace {

// The screen a button belongs to: its ancestor right under the interface root.
std::string ScreenOf(engine::GameObject* go) {
    engine::GameObject* screen = go;
    while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
    return screen->name();
}

}  // namespace

void BackKey::Start() {
    Collect();
}

void BackKey::Collect() {
    buttons_.assign(Order().size(), {});
    for (engine::Button* b : gameObject()->GetComponentsInChildren<engine::Button>(true)) {
        std::string name = ScreenOf(b->gameObject()) + "/" + b->gameObject()->name();
        for (size_t i = 0; i < Order().size(); ++i)
            if (Order()[i] == name && !buttons_[i]) buttons_[i] = b;
    }
}

void BackKey::Update() {
    if (engine::Input::GetKeyDown("Escape")) Back();
}

bool BackKey::Back() {
    for (auto& ref : buttons_) {
        engine::Button* b = ref.get();
        if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
        b->Press();
        return true;
    }
    return false;
}

}  // namespace rf
