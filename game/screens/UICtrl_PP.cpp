/*
 * Asks for consent to the privacy policy before the game goes on to NextScene. Start skips ahead
 * if consent is already stored; otherwise it shows the dialog and hides it from view until the
 * language tables are in. OnClickOK stores the consent that IsAccepted reads at the next start.
 * The policy opens in the browser or, failing that, in a panel, with PageText turning the HTML
 * into plain text with colour marks.
 */
#include "game/screens/UICtrl_PP.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/host/OpenUrl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "framework/audio/SoundMgr.h"
#include "framework/localization/DeviceLanguage.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"

namespace rf {

namespace {

bool IsChinese(Lang l) {
    return l == Lang::Chinese || l == Lang::ChineseSimplified || l == Lang::ChineseTraditional;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which bytes above 127 can be as plain char, hence
    // the cast. The length stays the same, so positions found in the result also fit the original.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The named character references the pages use, and numeric ones below 128.
std::string Entity(const std::string& name) {
    if (name == "amp") return "&";
    if (name == "lt") return "<";
    if (name == "gt") return ">";
    if (name == "quot") return "\"";
    if (name == "apos" || name == "#39") return "'";
    if (name == "nbsp") return " ";
    // Decimal references only: #65 gives A, while a hexadecimal one fails the digit test. Numbers
    // outside 32 to 126 and unknown names are put back as they were written.
    if (name.size() > 1 && name[0] == '#' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        int v = std::atoi(name.c_str() + 1);
        if (v > 31 && v < 127) return std::string(1, static_cast<char>(v));
    }
    return "&" + name + ";";
}

}  // namespace

// A missing entry reads as 0, so a new player counts as not having accepted.
bool UICtrl_PP::IsAccepted() {
    return engine::PlayerPrefs::GetInt(PrivacyPolicyKey, 0) == 1;
}

void UICtrl_PP::Start() {
    if (policyPanel) policyPanel->SetActive(false);
    if (SoundMgr* mgr = soundMgr.get()) mgr->Init(listener.get(), nullptr);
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
    // Has to come before Init: if the callback ran at once, a later 0 would undo its 1 and leave
    // the dialog invisible.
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
    // Saved before the scene changes, so the consent does not depend on a later save.
    engine::PlayerPrefs::Save();
    engine::Application::RequestLoadScene(NextScene);
}

void UICtrl_PP::OnClickExit() {
    engine::Application::Quit();
}

std::string UICtrl_PP::PageFile(Lang lang) const {
    return engine::Application::streamingAssetsPath() + "/" + privacyPolicyPage +
           (IsChinese(lang) ? "_zh.html" : "_en.html");
}

std::string UICtrl_PP::PageFile() const {
    LocalizationManager* lm = LocalizationManager::Instance();
    // Until the tables are loaded CurrLanguage is not used, and the device's language picks the
    // page.
    return PageFile(lm && lm->inited ? lm->CurrLanguage : DeviceLanguage::Current());
}

void UICtrl_PP::OnClickOpenPP() {
    const std::string file = PageFile();
    if (engine::OpenLocalPage(file)) return;
    // No browser: the same page, read here.
    std::ifstream in(file, std::ios::binary);
    std::stringstream html;
    html << in.rdbuf();
    std::string text = PageText(html.str());
    // An unreadable file gives empty text. That is logged, and the panel opens all the same.
    if (text.empty()) engine::Debug::LogError("UICtrl_PP: the policy page cannot be read: " + file);
    if (txtPolicy) txtPolicy->SetText(text);
    if (policyPanel) policyPanel->SetActive(true);
}

void UICtrl_PP::OnClickClosePolicy() {
    if (policyPanel) policyPanel->SetActive(false);
}

// Walks the page once, copying text and turning a few tags into line breaks, bullets or colour
// marks. Blanks are not written when met but owed through space, so runs shrink to one and none is
// left before a line break.
std::string UICtrl_PP::PageText(const std::string& html) {
    std::string out;
    size_t i = Lower(html).find("<body");
    // Starts at the body tag to skip the head; a page without one is read from the beginning.
    i = i == std::string::npos ? 0 : i;
    bool space = false;  // a blank is owed before the next word
    // Tops the line breaks at the end up to n instead of adding n, and adds none while the output
    // is empty.
    auto newline = [&](int n) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        int have = 0;
        for (size_t k = out.size(); k > 0 && out[k - 1] == '\n'; --k) ++have;
        if (!out.empty())
            for (; have < n; ++have) out.push_back('\n');
        space = false;
    };
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            size_t end = html.find('>', i);
            // A tag that is never closed ends the text here.
            if (end == std::string::npos) break;
            std::string tag = Lower(html.substr(i + 1, end - i - 1));
            i = end + 1;
            bool closing = !tag.empty() && tag[0] == '/';
            if (closing) tag.erase(0, 1);
            // Cuts attributes and a closing slash: "p class=x" gives "p" and "br/" gives "br". The
            // leading slash has to be gone by now, or "/p" would be cut to nothing.
            tag = tag.substr(0, tag.find_first_of(" \t\r\n/"));
            if (tag == "h1" || tag == "h2" || tag == "h3") {
                if (closing) {
                    out += "</color>";
                    newline(2);
                } else {
                    newline(2);
                    out += "<color=yellow>";
                }
            } else if (tag == "p" || tag == "ul" || tag == "ol") {
                // Opening and closing tags both ask for two breaks, yet a closing p followed by an
                // opening one leaves a single empty line, as the second call finds both breaks
                // there.
                newline(2);
            } else if (tag == "li") {
                newline(1);
                if (!closing) out += "• ";
            } else if (tag == "br") {
                newline(1);
            } else if (tag == "body" && closing) {
                break;
            }
            // Other tags vanish, while the text between them stays.
            continue;
        }
        if (c == '&') {
            size_t end = html.find(';', i);
            // Allows names of up to 8 characters. An & with no near semicolon is ordinary text and
            // is copied below.
            if (end != std::string::npos && end - i < 10) {
                if (space) out.push_back(' ');
                space = false;
                out += Entity(html.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            // No blank is owed at the start of the text or of a line, nor after a blank already
            // written.
            if (!out.empty() && out.back() != '\n' && out.back() != ' ') space = true;
            ++i;
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
        ++i;
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    while (!out.empty() && out.front() == '\n') out.erase(0, 1);
    return out;
}

}  // namespace rf
