/*
 * Shows and hides the help panel and switches the game between Chinese and English.
 */
#include "game/screens/UICtrl_Away.h"

#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationManager.h"

namespace rf {

void UICtrl_Away::OnClick_Q() {
    if (panel_q) panel_q->SetActive(true);
}

void UICtrl_Away::OnClick_CloseQ() {
    if (panel_q) panel_q->SetActive(false);
}

void UICtrl_Away::OnClick_Language() {
    LocalizationManager* lm = LocalizationManager::Instance();
    if (!lm) return;
    // Only Chinese leads to English; from any other current language the switch goes to Chinese.
    lm->ChooseLanguage(lm->CurrLanguage == Lang::Chinese ? Lang::English : Lang::Chinese);
}

}  // namespace rf
