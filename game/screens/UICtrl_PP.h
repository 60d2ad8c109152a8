#pragma once
// The privacy consent of the game's first scene. Until the player has
// accepted the policy once, the game waits here; afterwards it goes straight
// on to the main scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rf {

class UICtrl_PP : public engine::Component {
public:
    // The preferences key; 1 means accepted, anything else (or nothing) not yet.
    static inline const std::string PrivacyPolicyKey = "PrivacyPolicyAccepted";
    // The scene the game goes on to.
    static inline const std::string NextScene = "Main";

    // The policy page opened in the browser.
    std::string privacyPolicyUrl = "https://ringforge.example/privacy";
    // The consent dialog, shown only when the policy still needs accepting.
    engine::GameObject* dialog = nullptr;

    static bool IsAccepted();

    void Start() override;
    void OnClickOK();
    void OnClickExit();
    void OnClickOpenPP();
};

}  // namespace rf
