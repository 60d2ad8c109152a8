#pragma once
// Editor: the hero's furnace rebuilt from its saved layout, with the editor
// screen over it; leaving saves the layout, whichever way the player leaves.
#include <string>

#include "engine/core/Object.h"
#include "game/flow/FSM_Tessary_2D.h"

namespace rf {

class UICtrl_Editor;
class RongLuGroup;

class T_Statues_Editor : public GameFsmStatus {
public:
    engine::Ref<UICtrl_Editor> mUICtrl_Editor;
    engine::Ref<RongLuGroup> mRongLuGroup;
    std::string heroId;

    T_Statues_Editor(FsmEnumStatus id, engine::GameObject* root) : GameFsmStatus(id, root) {}
    std::optional<FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) override;
    void OnErr(const std::exception& e) override;
    // Saves the board's layout (leaving the editor does, and so does quitting in it).
    void SaveLayout();
};

}  // namespace rf
