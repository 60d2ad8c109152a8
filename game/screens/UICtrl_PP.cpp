#include "game/screens/UICtrl_PP.h"

#include "engine/core/Application.h"
#include "engine/host/OpenUrl.h"
#include "engine/prefs/PlayerPrefs.h"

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
