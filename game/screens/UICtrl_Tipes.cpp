#include "game/screens/UICtrl_Tipes.h"

#include "engine/core/Debug.h"
#include "engine/ui/TextGraphic.h"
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
    std::string title = Decoded(p, "title");
    std::string msg = Decoded(p, "msg");
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(msg);
}

void UICtrl_Tipes::OnClickClose() {
    if (onClick) onClick();
    Show(false);
}

}  // namespace rf
