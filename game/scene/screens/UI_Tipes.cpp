// The tip dialog: title, message and one button in a window that grows with
// the message, over a shade that keeps taps from the screen behind.
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Tipes.h"

namespace rf {

namespace {

void Rows(engine::GameObject* go, float minHeight, float preferredHeight) {
    auto* e = go->AddComponent<engine::LayoutElement>();
    e->SetMinSize(-1, minHeight);
    e->SetPreferredSize(-1, preferredHeight);
}

}  // namespace

engine::GameObject* BuildUI_Tipes(engine::GameObject* canvas) {
    using namespace kit;
    engine::GameObject* go = ScreenRoot(canvas, "UI_Tipes");
    dialogs::OwnLayer(go, dialogs::ModalLayer);
    auto* ctrl = go->AddComponent<UICtrl_Tipes>();
    engine::GameObject* window = DialogWindow(go, {900, 600});

    // The window is as tall as its rows; it stays centred as it grows.
    auto* column = window->AddComponent<engine::VerticalLayoutGroup>();
    column->SetPadding({70, 70, 100, 64});
    column->SetSpacing(40);
    column->SetChildControl(true, true);
    column->SetChildForceExpand(true, false);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    window->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    ctrl->txtTitle = Label(window, "txtTitle", "提示", font::Title, color::Title, Centre({760, 80}));
    Rows(ctrl->txtTitle->gameObject(), 80, 80);
    auto* content = Label(window, "txtContent", "", font::Body, color::Text, Centre({760, 120}),
                          engine::TextAnchor::UpperCenter);
    content->SetWordWrap(true);
    content->SetLineSpacing(1.2f);
    Rows(content->gameObject(), 120, -1);
    ctrl->txtContent = content;

    engine::GameObject* row = Node(window, "ButtonRow", Centre({760, 130}));
    Rows(row, 130, 130);
    auto* close = SkinButton(row, "btnClose", ButtonKind::Primary, "知道了", Centre({400, 130}));
    dialogs::Localize(ButtonLabel(close), "UI_Tipes_Close");
    dialogs::OnClick(close, [ctrl] { ctrl->OnClickClose(); });

    go->SetActive(false);
    return go;
}

}  // namespace rf
