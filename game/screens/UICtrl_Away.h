#pragma once
// The overlay beside the roster, the mission and the editor: a help button
// and the help panel it opens.
#include "framework/ui/UIIniter.h"

namespace rf {

class UICtrl_Away : public UIIniter {
public:
    engine::GameObject* panel_q = nullptr;

    void OnClick_Q();
    void OnClick_CloseQ();
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
