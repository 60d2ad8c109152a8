#pragma once
// A modal tip with a title and a message, opened by address with both
// texts percent-escaped ("UI://UI_Tipes/Open?title=...&msg=...").
#include <functional>
#include <string>

#include "framework/ui/UIIniter.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_Tipes : public UIIniter {
public:
    engine::TextGraphic* txtTitle = nullptr;
    engine::TextGraphic* txtContent = nullptr;
    std::function<void()> onClick;  // called when the tip closes

    void OnUriOpen(const ParamMap& p) override;
    void OnClickClose();
    void OnLanguageChanged() override;
    void OnEvt(GameMsg*) override {}

private:
    std::string title_, msg_;
};

}  // namespace rf
