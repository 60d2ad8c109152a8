#pragma once
// The overlay beside the roster, the mission and the editor: a help button
// and the help panel it opens, and the language switch.
#include "framework/ui/UIIniter.h"

namespace rf {

class UICtrl_Away : public UIIniter {
public:
    engine::GameObject* panel_q = nullptr;

    void OnClick_Q();
    void OnClick_CloseQ();
    // Chinese to English and back, at once, remembered for the next start.
    void OnClick_Language();
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
