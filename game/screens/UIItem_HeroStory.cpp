/*
 * Fills one chapter row. A locked chapter shows the padlock and Hidden in both labels, an unlocked
 * one its translated title and text; widgets left unset are skipped. The text is translated first
 * and then split into paragraphs, so the break marks are looked for in the translation.
 */
#include "game/screens/UIItem_HeroStory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Tr.h"

namespace rf {

namespace {

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string UIItem_HeroStory::Paragraphs(const std::string& content) {
    const std::string t = Trim(content);
    std::string out = Indent;
    out.reserve(t.size() + 16);
    for (size_t i = 0; i < t.size(); ++i) {
        // Backslash and n as two characters make one break; a lone backslash at the very end is
        // copied as it is.
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == 'n') {
            out += '\n';
            out += Indent;
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

void UIItem_HeroStory::SetData(const HeroStoryUIVo& d) {
    model = d;
    if (imgLock) imgLock->SetActive(!d.unlocked);
    if (d.unlocked) {
        if (txtTitle) txtTitle->SetText("<color=yellow>" + TrContent(d.title) + "</color>");
        if (txtContent) txtContent->SetText(Paragraphs(TrContent(d.content)));
    } else {
        if (txtTitle) txtTitle->SetText(Hidden);
        if (txtContent) txtContent->SetText(Hidden);
    }
}

}  // namespace rf
