// The sale screen: the hero's letter in a window over a shade. The header
// carries the hero's face and the sender line, the parchment the chapter this
// sale unlocks (under a sealed cover for the first seconds), then the gold
// the hero pays and the button that takes it.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/HideOnSeconds.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_MailBox.h"
#include "game/screens/UICtrl_Sell.h"

namespace rf {

namespace {

using namespace kit;

constexpr glm::vec2 kWindow{980, 1480};
constexpr float kMid = kWindow.x / 2;
constexpr int kLetterFont = 46;  // a letter reads a little larger than body text
constexpr glm::vec2 kLetter{880, 720};

UICtrl_MailBox* BuildMailBox(engine::GameObject* window) {
    engine::GameObject* go = Node(window, "mailBox", FromTop({kMid, 200}, {880, 240}));
    auto* box = go->AddComponent<UICtrl_MailBox>();
    auto* frame = SkinImage(go, "FaceFrame", "Panel_Inset", FromTop({120, 120}, {220, 220}));
    box->imgHero = Picture(frame->gameObject(), "imgHero", "", Fill(12));
    box->txtName = Label(go, "txtName", "", font::Title, color::Title, FromTop({575, 95}, {590, 96}),
                         engine::TextAnchor::MiddleLeft);
    // One line; a long sender line shrinks instead of running into the subtitle.
    box->txtName->SetWordWrap(false);
    box->txtName->SetAutoSizeRange(24, font::Title);
    box->txtName->SetAutoSize(true);
    dialogs::Localize(Label(go, "txtSubtitle", "寄给铸戒师的一封信", font::Small, color::Muted,
                            FromTop({575, 170}, {590, 56}), engine::TextAnchor::MiddleLeft),
                      "UI_Sell_Subtitle");
    return box;
}

// The sealed cover over the parchment: it fades once the letter has been looked at.
HideOnSeconds* BuildCover(engine::GameObject* letter) {
    auto* cover = SkinImage(letter, "Bg", "Panel_Window", Fill());
    cover->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* hide = cover->gameObject()->AddComponent<HideOnSeconds>();
    auto* seal = SkinImage(cover->gameObject(), "imgSeal", "Badge_Dot", Centre({200, 200}, {0, 50}));
    SkinImage(seal->gameObject(), "imgStar", "Icon_Star", Centre({110, 110}));
    dialogs::Localize(Label(cover->gameObject(), "txtSealed", "信件拆封中……", font::Heading, color::Title,
                            Centre({700, 80}, {0, -120})),
                      "UI_Sell_Sealed");
    return hide;
}

}  // namespace

engine::GameObject* BuildUI_Sell(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenRoot(canvas, "UI_Sell");
    auto* ctrl = go->AddComponent<UICtrl_Sell>();
    engine::GameObject* window = DialogWindow(go, kWindow);

    ctrl->mailBox = BuildMailBox(window);
    SkinImage(window, "Divider", "Divider", FromTop({kMid, 345}, {860, 16}));

    auto* letter = SkinImage(window, "Letter", "Panel_Card", FromTop({kMid, 735}, kLetter))->gameObject();
    auto* content =
        Label(letter, "txtContent", "", kLetterFont, color::Dark, Fill(44), engine::TextAnchor::UpperLeft);
    content->SetLineSpacing(1.25f);
    // A long chapter shrinks a little rather than running off the parchment.
    content->SetAutoSize(true);
    content->SetAutoSizeRange(font::Small, kLetterFont);
    ctrl->txtContent = content;
    ctrl->Bg = BuildCover(letter);

    auto* reward = Node(window, "Reward", FromTop({kMid, 1185}, {880, 140}));
    dialogs::Localize(Label(reward, "txtGoldCaption", "获得金币", font::Heading, color::Text,
                            FromTop({250, 70}, {400, 80}), engine::TextAnchor::MiddleRight),
                      "UI_Sell_Gold");
    Picture(reward, "imgGold", "T/Item/Gold", FromTop({540, 70}, {120, 120}));
    ctrl->txtCountGold = Label(reward, "txtCountGold", "+1", 84, color::Gold, FromTop({740, 70}, {260, 120}),
                               engine::TextAnchor::MiddleLeft);

    auto* selled =
        SkinButton(window, "btnSelled", ButtonKind::Gold, "收下金币", FromTop({kMid, 1340}, {560, 140}));
    dialogs::Localize(ButtonLabel(selled), "UI_Sell_Selled");
    dialogs::OnClick(selled, [ctrl] { ctrl->OnClickSelled(); });

    go->SetActive(false);
    return go;
}

}  // namespace rf
