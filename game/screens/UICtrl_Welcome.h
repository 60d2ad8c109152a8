#pragma once
// The title screen after loading: a tap anywhere logs the player in; a small
// panel (the credits) opens and closes on two buttons; the first showing
// ever greets the player with a tip.
#include <string>

#include "framework/ui/UIIniter.h"

namespace rf {

class UICtrl_Welcome : public UIIniter {
public:
    // The one-time greeting, as the tips screen's address.
    static inline const std::string WelcomeTipUrl =
        "UI://UI_Tipes/Open?title=聚光灯&msg=欢迎你参加试玩，希望大家可以在论坛多提意见，我爱你们";

    engine::GameObject* panel_zz = nullptr;

    void Show(bool isShow) override;
    // The tap anywhere: on to the hero roster.
    void OnClick();
    void OnClick_Zz();
    void OnClickClose_Zz();
    void OnEvt(GameMsg*) override {}
};

}  // namespace rf
