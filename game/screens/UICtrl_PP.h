#pragma once
// The privacy consent of the game's first scene. Until the player has
// accepted the policy once, the game waits here; afterwards it goes straight
// on to the main scene. The policy is a page packaged with the game, opened
// in the desktop's browser; when no browser can be started its text is
// shown here instead.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Object.h"
#include "framework/localization/Lang.h"

namespace engine {
class AudioListener;
class TextGraphic;
}

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class SoundMgr;

class UICtrl_PP : public engine::Component {
public:
    // The preferences key; 1 means accepted, anything else (or nothing) not yet.
    static inline const std::string PrivacyPolicyKey = "PrivacyPolicyAccepted";
    // The scene the game goes on to.
    static inline const std::string NextScene = "Main";

    // The policy page under the packaged files, without its language and
    // extension: "<page>_zh.html" for Chinese, "<page>_en.html" otherwise.
    std::string privacyPolicyPage = "Privacy/privacy";
    // The consent dialog, shown only when the policy still needs accepting.
    engine::GameObject* dialog = nullptr;
    // The policy's text in the game, for when no browser can be started.
    engine::GameObject* policyPanel = nullptr;
    engine::TextGraphic* txtPolicy = nullptr;
    // The scene's own sound manager for the buttons' clicks, set up at start.
    engine::Ref<SoundMgr> soundMgr;
    engine::Ref<engine::AudioListener> listener;

    static bool IsAccepted();

    void Start() override;
    void OnClickOK();
    void OnClickExit();
    // Opens the page in the browser; when that cannot be done, shows its text.
    void OnClickOpenPP();
    void OnClickClosePolicy();

    // The page's file for a language (the current one: the language tables',
    // else the device's), an absolute path.
    std::string PageFile(Lang lang) const;
    std::string PageFile() const;
    // The text of a page for a rich-text label: headings gold, paragraphs
    // apart, list items with a bullet, markup and the head left out.
    static std::string PageText(const std::string& html);
};

}  // namespace rf
