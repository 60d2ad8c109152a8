#include "game/screens/UICtrl_Away.h"

namespace rf {

void UICtrl_Away::OnClick_Q() {
    if (panel_q) panel_q->SetActive(true);
}

void UICtrl_Away::OnClick_CloseQ() {
    if (panel_q) panel_q->SetActive(false);
}

}  // namespace rf
