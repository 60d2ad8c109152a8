#include "game/screens/UICtrl_Welcome.h"

#include "framework/bus/EventBus.h"
#include "game/flow/T_FsmMgr.h"
#include "game/services/OnceService.h"

namespace rf {

void UICtrl_Welcome::Show(bool isShow) {
    UIIniter::Show(isShow);
    if (!isShow || !OnceService::Instance) return;
    OnceService::Instance->TryRun(
        "jgd",
        [] {
            if (EventBus* bus = EventBus::instance)
                bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, WelcomeTipUrl));
        },
        1);
}

void UICtrl_Welcome::OnClick() {
    if (T_FsmMgr::instance) T_FsmMgr::instance->SendEvt(FsmMsg<FsmEvt>(FsmEvt::LoginSuccess));
}

void UICtrl_Welcome::OnClick_Zz() {
    if (panel_zz) panel_zz->SetActive(true);
}

void UICtrl_Welcome::OnClickClose_Zz() {
    if (panel_zz) panel_zz->SetActive(false);
}

}  // namespace rf
