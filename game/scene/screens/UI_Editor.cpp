// The furnace editor over the hero's board. The board covers the middle of
// the screen (reference y 410..1510), so everything sits in the top and
// bottom bands and nothing over the board takes the pointer: the player
// drags parts there.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/data/ItemID.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Editor.h"
#include "game/screens/UIUpdate_MLMax.h"
#include "game/screens/UIUpdate_Ray.h"
#include "game/screens/UIUpdate_Time.h"

namespace rf {

namespace {

using namespace kit;

// A static caption that follows the language switch.
void Localize(engine::TextGraphic* label, const std::string& key) {
    if (!label) return;
    label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

// The top band (above the board's metal frame, which starts at y 310): the
// run length on a strip and the three upgrade buttons.
constexpr float kTimeStripY = 56;
constexpr float kUpgradeY = 212;
constexpr glm::vec2 kUpgradeSize{330, 176};
// The bottom band (below the frame, which ends at y 1585): two rows of two buttons.
constexpr float kRow1Y = 1662;
constexpr float kRow2Y = 1806;
constexpr float kNarrowX = 250, kWideX = 745;
constexpr glm::vec2 kNarrow{380, 120}, kWide{550, 120};

// One upgrade button: the controller sits on the button itself, so a script
// taps it by the controller's name.
template <class T>
T* UpgradeButton(engine::GameObject* parent, const std::string& name, ItemID item, const std::string& caption,
                 const std::string& key, float x) {
    engine::Button* btn =
        SkinButton(parent, name, ButtonKind::Secondary, "", FromTop({x, kUpgradeY}, kUpgradeSize));
    engine::GameObject* go = btn->gameObject();
    T* up = go->AddComponent<T>();
    up->itemID = item;
    const float w = kUpgradeSize.x;
    Localize(Label(go, "txtCaption", caption, font::Body, color::Text, FromTop({w / 2, 40}, {w - 24, 52})),
             key);
    Localize(Label(go, "txtLvCaption", "等级", font::Small, color::Muted,
                   FromTop({w / 2 - 64, 96}, {120, 52}), engine::TextAnchor::MiddleRight),
             "UI_Editor_Level");
    up->txtLv = Label(go, "txtLv", "0", font::Heading, color::Gold, FromTop({w / 2 + 68, 94}, {110, 60}),
                      engine::TextAnchor::MiddleLeft);
    // What one more level costs: one gold.
    Picture(go, "imgCoin", "T/Item/Gold", FromTop({w / 2 - 22, 146}, {40, 40}));
    Label(go, "txtCost", std::to_string(UIUpdate_UpdateBase::LevelPrice), font::Small, color::Gold,
          FromTop({w / 2 + 26, 146}, {50, 44}), engine::TextAnchor::MiddleLeft);
    btn->onClick.Add([up] { up->OnClick(); });
    return up;
}

engine::Button* BandButton(engine::GameObject* parent, const std::string& name, ButtonKind kind,
                           const std::string& caption, const std::string& key, glm::vec2 centre,
                           glm::vec2 size) {
    engine::Button* b = SkinButton(parent, name, kind, caption, FromTop(centre, size));
    Localize(ButtonLabel(b), key);
    return b;
}

}  // namespace

engine::GameObject* BuildUI_Editor(engine::GameObject* canvas) {
    engine::GameObject* go = ScreenRoot(canvas, "UI_Editor");
    auto* ctrl = go->AddComponent<UICtrl_Editor>();

    // Run length.
    auto* strip =
        SkinImage(go, "TimeStrip", "Banner_Strip", FromTop({540, kTimeStripY}, {1080, 112}))->gameObject();
    Localize(Label(strip, "txtTimeLenCaption", "熔炼时长", font::Heading, color::Muted,
                   FromTop({300, 56}, {400, 70}), engine::TextAnchor::MiddleRight),
             "UI_Editor_TimeLen");
    ctrl->txtTimeLen = Label(strip, "txtTimeLen", "00:30", 72, color::Gold, FromTop({700, 56}, {360, 96}),
                             engine::TextAnchor::MiddleLeft);

    // Upgrades, one gold a level.
    UpgradeButton<UIUpdate_MLMax>(go, "UIUpdate_MLMax", ItemID::Update_MlMaxLv, "魔力上限",
                                  "UI_Editor_UpdateMLMax", 190);
    UpgradeButton<UIUpdate_Ray>(go, "UIUpdate_Ray", ItemID::Update_RayLv, "瞄准反射", "UI_Editor_UpdateRay",
                                540);
    UpgradeButton<UIUpdate_Time>(go, "UIUpdate_Time", ItemID::Update_TimeLv, "熔炼时间",
                                 "UI_Editor_UpdateTime", 890);

    // Bottom band.
    BandButton(go, "btnClearModels", ButtonKind::Danger, "清空熔炉", "UI_Editor_Clear", {kNarrowX, kRow1Y},
               kNarrow)
        ->onClick.Add([ctrl] { ctrl->OnClickClearModels(); });
    BandButton(go, "btnShop", ButtonKind::Gold, "商店", "UI_Editor_Shop", {kWideX, kRow1Y}, kWide)
        ->onClick.Add([ctrl] { ctrl->OnClickShop(); });
    BandButton(go, "btnCannel", ButtonKind::Secondary, "返回", "UI_Editor_Cannel", {kNarrowX, kRow2Y},
               kNarrow)
        ->onClick.Add([ctrl] { ctrl->OnClickCannel(); });
    BandButton(go, "btnStart", ButtonKind::Primary, "开始熔炼", "UI_Editor_Start", {kWideX, kRow2Y}, kWide)
        ->onClick.Add([ctrl] { ctrl->OnClickStart(); });

    go->SetActive(false);
    return go;
}

}  // namespace rf
