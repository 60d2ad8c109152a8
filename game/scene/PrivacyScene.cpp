#include "game/scene/PrivacyScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/bus/EventBus.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "game/scene/ScreenKit.h"
#include "game/scene/screens/WelcomeBackdrop.h"
#include "game/screens/UICtrl_PP.h"

namespace rf {

namespace {

using namespace kit;

void Localize(engine::TextGraphic* label, const std::string& key) {
    if (label) label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

// The consent dialog: what we ask, the policy page, accept or leave.
engine::GameObject* ConsentDialog(engine::GameObject* root, UICtrl_PP* pp) {
    auto* dialog = Node(root, "dialog", Fill());
    auto* win = DialogWindow(dialog, {920, 860}, {0, -40});
    Localize(Label(win, "txtTitle", "隐私政策", font::Title, color::Title, FromTop({460, 110}, {780, 90})),
             "UI_PP_Title");
    SkinImage(win, "Divider", "Divider", FromTop({460, 180}, {720, 8}));
    auto* msg = Label(win, "txtMsg", "开始游戏前，请阅读并同意我们的隐私政策。", font::Body, color::Text,
                      FromTop({460, 300}, {490, 150}));
    msg->SetWordWrap(true);
    Localize(msg, "UI_PP_Msg");
    engine::Button* open =
        SkinButton(win, "btnOpenPP", ButtonKind::Secondary, "查看隐私政策", FromTop({460, 480}, {520, 116}));
    Localize(ButtonLabel(open), "UI_PP_Open");
    open->onClick.Add([pp] { pp->OnClickOpenPP(); });
    engine::Button* exit =
        SkinButton(win, "btnExit", ButtonKind::Danger, "退出", FromTop({250, 700}, {330, 124}));
    Localize(ButtonLabel(exit), "UI_PP_Exit");
    exit->onClick.Add([pp] { pp->OnClickExit(); });
    engine::Button* ok = SkinButton(win, "btnOK", ButtonKind::Gold, "同意", FromTop({670, 700}, {330, 124}));
    Localize(ButtonLabel(ok), "UI_PP_OK");
    ok->onClick.Add([pp] { pp->OnClickOK(); });
    // Shown by the consent itself once it knows the policy still needs accepting.
    dialog->SetActive(false);
    return dialog;
}

}  // namespace

std::unique_ptr<engine::Scene> BuildPrivacyScene() {
    auto scene = std::make_unique<engine::Scene>(kPrivacySceneName);
    engine::Scene::SetActive(scene.get());
    engine::Scene::BuildScope build(*scene);

    // The consent speaks the player's language: a bus for the language
    // announcements and a manager of its own, loading the same tables.
    scene->CreateObject("EventBus")->AddComponent<EventBus>();
    scene->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

    engine::GameObject* canvas = engine::CreateUIObject("UIRoot", nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto* root = ScreenRoot(canvas, "UICtrl_PP");
    auto* pp = root->AddComponent<UICtrl_PP>();
    BuildNightSky(root, 1210);
    Localize(Label(root, "txtGameTitle", "铸戒师", 150, color::Gold, FromTop({540, 300}, {900, 200})), "UI_GameTitle");
    pp->dialog = ConsentDialog(root, pp);
    return scene;
}

}  // namespace rf
