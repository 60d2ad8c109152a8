// The overlay shown beside the roster, the mission and the editor: a help
// button in the left margin beside the furnace board (under the gold
// counter), and the help panel it opens. Outside the button and the open panel every tap goes through.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Away.h"

namespace rf {

namespace {

using namespace kit;

constexpr glm::vec2 kWindow{1020, 1280};  // wide enough to cover the help button
constexpr float kMid = kWindow.x / 2;

// How a round goes, one short step a line.
constexpr const char* kSteps[] = {
    "选一位勇者，看清他要的<color=yellow>三种魔光</color>各要多少。",
    "去商店买魔块，拖进熔炉，摆出原子要走的路。",
    "点<color=yellow>开始熔炼</color>：原子会弹射、合并、分裂，被接收器接住就算数。",
    "时间到时魔光够了，戒指就能卖给勇者，换来<color=yellow>金币</color>和他的一段故事。",
};
constexpr const char* kStepKeys[] = {"UI_Away_Step1", "UI_Away_Step2", "UI_Away_Step3", "UI_Away_Step4"};

void BuildHelpPanel(UICtrl_Away* ctrl, engine::GameObject* screen) {
    engine::GameObject* panel = Node(screen, "panel_q", Fill());
    // A dialog: over the gold counter, the help button and the screens.
    dialogs::OwnLayer(panel, dialogs::ModalLayer);
    ctrl->panel_q = panel;
    // Over the gold counter, like every other dialog.
    dialogs::OwnLayer(panel, dialogs::ModalLayer);
    engine::GameObject* window = DialogWindow(panel, kWindow);
    dialogs::Localize(
        Label(window, "txtTitle", "帮助", font::Title, color::Title, FromTop({kMid, 120}, {800, 84})),
        "UI_Away_Help");
    auto* intro = Label(
        window, "txtHelp", "把魔块放进熔炉，点击开始熔炼。原子撞到接收器就会变成魔光，魔光够了戒指就成了。",
        font::Body, color::Text, FromTop({kMid, 290}, {900, 180}), engine::TextAnchor::UpperLeft);
    intro->SetWordWrap(true);
    dialogs::Localize(intro, "UI_Away_HelpText");
    SkinImage(window, "Divider", "Divider", FromTop({kMid, 410}, {900, 16}));

    float y = 470;
    int n = 1;
    for (const char* step : kSteps) {
        const std::string name = "Step" + std::to_string(n);
        const char* key = kStepKeys[n - 1];
        auto* dot = SkinImage(window, name, "Badge_Level", FromTop({110, y + 36}, {72, 72}));
        Label(dot->gameObject(), "txtNo", std::to_string(n), font::Small, color::Gold, Fill());
        auto* line = Label(window, name + "Text", step, font::Body, color::Text,
                           FromTop({kMid + 50, y + 60}, {820, 130}), engine::TextAnchor::UpperLeft);
        line->SetWordWrap(true);
        dialogs::Localize(line, key);
        y += 150;
        ++n;
    }

    auto* close =
        SkinButton(window, "btn_CloseQ", ButtonKind::Primary, "关闭", FromTop({kMid, 1150}, {400, 130}));
    dialogs::Localize(ButtonLabel(close), "UI_Away_Close");
    dialogs::OnClick(close, [ctrl] { ctrl->OnClick_CloseQ(); });
    panel->SetActive(false);
}

}  // namespace

engine::GameObject* BuildUI_Away(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenRoot(canvas, "UI_Away");
    auto* ctrl = go->AddComponent<UICtrl_Away>();

    auto* help = SkinButton(go, "btn_Q", ButtonKind::Round, "帮助", FromTop({95, 705}, {130, 130}));
    dialogs::Localize(ButtonLabel(help), "UI_Away_Help");
    dialogs::OnClick(help, [ctrl] { ctrl->OnClick_Q(); });
    // The language switch under it, naming the language shown now.
    auto* language =
        SkinButton(go, "btnLanguage", ButtonKind::Secondary, "中文", FromTop({95, 850}, {130, 90}));
    dialogs::Localize(ButtonLabel(language), "UI_Away_Language");
    dialogs::OnClick(language, [ctrl] { ctrl->OnClick_Language(); });
    BuildHelpPanel(ctrl, go);

    go->SetActive(false);
    return go;
}

}  // namespace rf
