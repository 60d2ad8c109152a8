#include "game/screens/UICtrl_PP.h"

#include "engine/core/Application.h"
#include "engine/host/OpenUrl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"

namespace rf {

bool UICtrl_PP::IsAccepted() {
    return engine::PlayerPrefs::GetInt(PrivacyPolicyKey, 0) == 1;
}

void UICtrl_PP::Start() {
    if (IsAccepted()) {
        engine::Application::RequestLoadScene(NextScene);
        return;
    }
    if (dialog) dialog->SetActive(true);
    LocalizationManager* lm = LocalizationManager::Instance();
    if (!lm) return;
    // Out of sight until the tables are in (a few frames), so an English
    // player never sees the Chinese the captions are built with.
    auto* group = engine::Try2AddComponent<engine::CanvasGroup>(gameObject());
    group->SetAlpha(0);
    lm->Init([self = engine::Ref<UICtrl_PP>(this)] {
        UICtrl_PP* pp = self.get();
        if (!pp) return;
        for (LocalizationText* t : pp->gameObject()->GetComponentsInChildren<LocalizationText>(true)) t->LoadRes();
        if (auto* g = pp->GetComponent<engine::CanvasGroup>()) g->SetAlpha(1);
    });
}

void UICtrl_PP::OnClickOK() {
    engine::PlayerPrefs::SetInt(PrivacyPolicyKey, 1);
    engine::PlayerPrefs::Save();
    engine::Application::RequestLoadScene(NextScene);
}

void UICtrl_PP::OnClickExit() {
    engine::Application::Quit();
}

void UICtrl_PP::OnClickOpenPP() {
    engine::OpenUrl(privacyPolicyUrl);
}

}  // namespace rf
