#include "game/screens/UICtrl_Tipes.h"

#include "engine/core/Debug.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Tr.h"
#include "framework/ui/URIHelper.h"

namespace rf {

namespace {

// Every sender gives both texts; a missing one is the sender's fault and shows empty.
std::string Decoded(const UIIniter::ParamMap& p, const char* key) {
    auto it = p.find(key);
    if (it == p.end()) {
        engine::Debug::LogError(std::string("UICtrl_Tipes: the address has no ") + key);
        return {};
    }
    return it->second;  // already unescaped by the address
}

}  // namespace

void UICtrl_Tipes::OnUriOpen(const ParamMap& p) {
    title_ = Decoded(p, "title");
    msg_ = Decoded(p, "msg");
    if (txtTitle) txtTitle->SetText(title_);
    if (txtContent) txtContent->SetText(msg_);
}

void UICtrl_Tipes::OnLanguageChanged() {
    // The open tip in the new language, as far as the tables know its texts.
    title_ = LocalizationManager::Retranslate(title_);
    msg_ = LocalizationManager::Retranslate(msg_);
    if (txtTitle) txtTitle->SetText(title_);
    if (txtContent) txtContent->SetText(msg_);
}

void UICtrl_Tipes::OnClickClose() {
    if (onClick) onClick();
    Show(false);
}

}  // namespace rf
