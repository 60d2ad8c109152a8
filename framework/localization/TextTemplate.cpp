/*
 * Formats a template with the last arguments and writes the result to a label. Both SetText forms
 * store their argument before they look for the label, so UpdateTemplateTxt can still use it if no
 * label was there at the time.
 */
#include "framework/localization/TextTemplate.h"

#include "engine/core/GameObject.h"
#include "framework/localization/LangText.h"

namespace rf {

void TextTemplate::Start() {
    if (!textUI) textUI = GetComponent<engine::TextGraphic>();
}

engine::TextGraphic* TextTemplate::Label() {
    // Arguments may come before the first frame; the label is found then too.
    if (!textUI) textUI = GetComponent<engine::TextGraphic>();
    return textUI.get();
}

void TextTemplate::SetText(const std::vector<std::string>& args) {
    if (args.empty()) return;
    text = args;
    if (auto* label = Label()) label->SetText(LangText::Format(templateTxt, text));
}

void TextTemplate::SetText(const std::string& arg) {
    if (arg.empty()) return;
    oneText = arg;
    if (auto* label = Label()) label->SetText(LangText::Format(templateTxt, {oneText}));
}

void TextTemplate::UpdateTemplateTxt(const std::string& newTemplate) {
    if (newTemplate.empty()) return;
    templateTxt = newTemplate;
    // SetText assigns to the very member it is fed from here, so it gets a copy. With no arguments
    // kept, the label stays untouched.
    if (!text.empty()) SetText(std::vector<std::string>(text));
    if (!oneText.empty()) SetText(std::string(oneText));
}

}  // namespace rf
