/*
 * Greets the player once through OnceService, turns a tap into a login event for the flow, and
 * switches a small panel on and off.
 */
#include "game/screens/UICtrl_Welcome.h"
#include "engine/core/GameObject.h"
#include "framework/localization/Tr.h"

#include "framework/bus/EventBus.h"
#include "game/screens/FlowPort.h"
#include "game/screens/UITipesUrl.h"
#include "game/services/OnceService.h"

namespace rf {

void UICtrl_Welcome::Show(bool isShow) {
    UIIniter::Show(isShow);
    // Hiding passes through here too and must not use up the one-time greeting.
    if (!isShow || !OnceService::Instance) return;
    OnceService::Instance->TryRun(
        "jgd",
        [] {
            // The texts are looked up when the callback runs, so they follow the language in use
            // then.
            if (EventBus* bus = EventBus::instance)
                bus->broadcast(bus->GetNewMsg(
                    Evts::ExecUrl, UITipesUrl::TipesUrl(
                                       Tr("UI_Welcome_Spotlight", "聚光灯"),
                                       Tr("UI_Welcome_SpotlightMsg",
                                          "欢迎你参加试玩，希望大家可以在论坛多提意见，我爱你们"))));
        },
        1);
}

void UICtrl_Welcome::OnClick() {
    SendFlowEvt(FsmEvt::LoginSuccess);
}

void UICtrl_Welcome::OnClick_Zz() {
    if (panel_zz) panel_zz->SetActive(true);
}

void UICtrl_Welcome::OnClickClose_Zz() {
    if (panel_zz) panel_zz->SetActive(false);
}

}  // namespace rf
