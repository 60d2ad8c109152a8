#pragma once
// A label written from a template with numbered places ("{0}/{1}"). It keeps
// the last arguments, so a new template (another language's) re-formats them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextGraphic.h"

namespace rf {

class TextTemplate : public engine::Component {
public:
    // The label; the one on the same object when not set.
    engine::Ref<engine::TextGraphic> textUI;
    // The last arguments given, as a list or as one text.
    std::vector<std::string> text;
    std::string oneText;
    std::string templateTxt;

    void Start() override;

    // An empty list changes nothing.
    void SetText(const std::vector<std::string>& args);
    // An empty text changes nothing.
    void SetText(const std::string& arg);
    void SetText(const char* arg) { SetText(std::string(arg)); }
    // Takes the new template and writes the label again from the kept
    // arguments (the single one wins when both are kept). An empty template
    // changes nothing.
    void UpdateTemplateTxt(const std::string& newTemplate);

private:
    engine::TextGraphic* Label();
};

}  // namespace rf
