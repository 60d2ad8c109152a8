/*
 * Builds the scene that asks for privacy consent: a night sky with the game title, a consent
 * dialog and an in-game policy page. One UICtrl_PP on the root drives it; the builders hand it
 * pointers to the windows and route the button clicks to its handlers. Both windows are built
 * inactive. The controller therefore has to exist before the windows, and the windows before the
 * click sounds, which are attached by searching the finished tree for buttons.
 */
#include "game/scene/PrivacyScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/audio/SoundMgr.h"
#include "framework/audio/SoundSrcBtn.h"
#include "framework/bus/EventBus.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIIniter.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/WelcomeBackdrop.h"
#include "game/screens/UICtrl_PP.h"

namespace rf {

namespace {

using namespace kit;

void Localize(engine::TextGraphic* label, const std::string& key) {
    // A null label is skipped, so the result of ButtonLabel can be passed in unchecked.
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
    // The handler keeps a bare pointer, which holds because the controller sits on the root above
    // this button.
    open->onClick.Add([pp] { pp->OnClickOpenPP(); });
    // Positions are centres measured from the window's top left. Exit spans 250 ± 165, or 85 to
    // 415, and accept spans 670 ± 165, or 505 to 835, which leaves 85 at each side of the 920 wide
    // window and 90 between the two.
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

// The policy read in the game, for when no browser can be started: the
// page's text in a window that scrolls, over the consent dialog.
engine::GameObject* PolicyPanel(engine::GameObject* root, UICtrl_PP* pp) {
    auto* panel = Node(root, "policyPanel", Fill());
    auto* win = DialogWindow(panel, {1000, 1760});
    Localize(Label(win, "txtTitle", "隐私政策", font::Title, color::Title, FromTop({500, 100}, {800, 90})),
             "UI_PP_Title");
    auto* note = Label(win, "txtNoBrowser", "没能打开浏览器，政策全文如下：", font::Small, color::Muted,
                       FromTop({500, 175}, {880, 50}));
    Localize(note, "UI_PP_NoBrowser");
    // Centred at 870 and 1290 high, the frame runs from 225 to 1515. That clears the note above,
    // which ends at 200, and the back button, which starts at 1568.
    auto* frame = SkinImage(win, "PolicyFrame", "Panel_Inset", FromTop({500, 870}, {900, 1290}));
    auto* view = Node(frame->gameObject(), "PolicyView", Fill(24));
    view->AddComponent<engine::RectMask2D>();
    // Fully transparent but still hit by the pointer, so a drag can start anywhere in the view,
    // blank space included.
    Plain(view, "DragArea", Fill(), {0, 0, 0, 0})->raycastTarget = true;
    // Anchors and pivot lie on the top edge, so the text grows downward and its first line stays
    // in place. It starts empty; the controller gets the label through txtPolicy below.
    auto* text = Label(view, "txtPolicy", "", font::Small, color::Text,
                       {{0, 1}, {1, 1}, {0.5f, 1}, {-16, 0}, {0, 0}}, engine::TextAnchor::UpperLeft);
    text->SetWordWrap(true);
    text->SetLineSpacing(1.2f);
    // The height follows the wrapped text, which gives the scroll view its range whatever the
    // policy's length.
    text->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetContent(text->rectTransform());
    // Lines wrap to the view's width, so only vertical scrolling is needed; Clamped stops it at
    // the ends of the text.
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    pp->txtPolicy = text;
    engine::Button* back =
        SkinButton(win, "btnClosePolicy", ButtonKind::Primary, "返回", FromTop({500, 1630}, {400, 124}));
    Localize(ButtonLabel(back), "UI_PP_ClosePolicy");
    back->onClick.Add([pp] { pp->OnClickClosePolicy(); });
    panel->SetActive(false);
    return panel;
}

// The consent's buttons click like the game's: a sound manager of its own
// with the one group they play through (the main scene brings its own).
void BuildClicks(engine::Scene& scene, engine::GameObject* root, UICtrl_PP* pp) {
    auto* go = scene.CreateObject("SoundMgr");
    auto* mgr = go->AddComponent<SoundMgr>();
    auto mixer = engine::AudioMixer::CreateStandard("SoundSettings");
    mgr->mAMSettings = mixer;
    mgr->mAMG_Sound = mixer->FindGroup("Sound");
    mgr->mAMG_Music = mixer->FindGroup("Music");
    mgr->soundGroups.push_back(std::make_shared<SoundMgr::SoundGroup>("UI", 3));
    pp->soundMgr = mgr;
    // This scene builds no camera to carry the listener, as the main scene does, so it sits on the
    // sound object.
    pp->listener = go->AddComponent<engine::AudioListener>();
    auto click = engine::AudioClip::Load(UIIniter::ClickSound);
    // Both windows are already inactive here, so the search has to include inactive objects. A
    // button added under the root after this call gets no click sound.
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true)) {
        auto* s = b->gameObject()->AddComponent<SoundSrcBtn>();
        s->Clip = click;
    }
}

}  // namespace

std::unique_ptr<engine::Scene> BuildPrivacyScene() {
    auto scene = std::make_unique<engine::Scene>(kPrivacySceneName);
    // The canvas below is created with neither a parent nor a scene, so this scene has to be the
    // active one first. The pointer stays good after the return, since only ownership moves to the
    // caller.
    engine::Scene::SetActive(scene.get());
    engine::Scene::BuildScope build(*scene);

    // The consent speaks the player's language: a bus for the language
    // announcements and a manager of its own, loading the same tables.
    scene->CreateObject("EventBus")->AddComponent<EventBus>();
    // Comes after the bus, the same order as in the main scene, where objects register with the
    // bus on creation.
    scene->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();

    engine::GameObject* canvas = engine::CreateUIObject("UIRoot", nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto* root = ScreenRoot(canvas, "UICtrl_PP");
    auto* pp = root->AddComponent<UICtrl_PP>();
    // Siblings draw in the order they are created: sky, title, dialog, then the policy panel,
    // which has to cover the dialog.
    BuildNightSky(root, 1210);
    Localize(Label(root, "txtGameTitle", "铸戒师", 150, color::Gold, FromTop({540, 300}, {900, 200})), "UI_GameTitle");
    pp->dialog = ConsentDialog(root, pp);
    pp->policyPanel = PolicyPanel(root, pp);
    BuildClicks(*scene, root, pp);
    return scene;
}

}  // namespace rf
