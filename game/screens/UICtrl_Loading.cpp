#include "game/screens/UICtrl_Loading.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/LocalizationManager.h"

namespace rf {

std::string UICtrl_Loading::ListenerKey() const {
    return "UICtrl_Loading#" + std::to_string(GetInstanceID());
}

void UICtrl_Loading::OnEnable() {
    UIIniter::OnEnable();
    engine::Ref<UICtrl_Loading> self = this;
    engine::Debug::SetLogListener(ListenerKey(),
                                  [self](const std::string& s, const std::string&, engine::LogType t) {
                                      if (UICtrl_Loading* l = self.get()) l->OnLog(s, t);
                                  });
}

void UICtrl_Loading::OnDisable() {
    engine::Debug::RemoveLogListener(ListenerKey());
}

void UICtrl_Loading::OnDestroy() {
    engine::Debug::RemoveLogListener(ListenerKey());
    UIIniter::OnDestroy();
}

void UICtrl_Loading::OnLog(const std::string& logString, engine::LogType type) {
    if (type == engine::LogType::Warning || type == engine::LogType::Log) return;
    // The stack (and the error reporter's copy of it) stays in the log file.
    // The framework's own failures read in the player's language; what else
    // a line holds stays as it was logged, for whoever reads it out to us.
    std::string line = LocalizationManager::Retranslate(logString.substr(0, logString.find('\n')));
    if (line.empty() || (!errors_.empty() && errors_.back() == line)) return;
    errors_.push_back(line);
    if (errors_.size() > MaxErrorLines) errors_.erase(errors_.begin());
    std::string text;
    for (const std::string& e : errors_) text += (text.empty() ? "" : "\n") + e;
    if (txtError) txtError->SetText(text);
    if (errorBox) errorBox->SetActive(true);
    if (loadingHint) loadingHint->SetActive(false);
}

}  // namespace rf
