// The running screen. The furnace board runs in the middle of the screen
// (reference y 410..1510), so everything here sits in the top and bottom
// bands and nothing over the board takes a tap.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationText.h"
#include "framework/util/Utils.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/AtomBar.h"
#include "game/scene/screens/RingInfoBadge.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/screens/UICtrl_Runing.h"

namespace rf {

namespace {

void Localize(engine::TextGraphic* label, const std::string& key) {
    if (label) label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

engine::Button* ScreenButton(engine::GameObject* parent, const std::string& name, kit::ButtonKind kind,
                             const std::string& caption, const std::string& key, const kit::Place& p,
                             UICtrl_Runing* ctrl, void (UICtrl_Runing::*handler)()) {
    engine::Button* b = kit::SkinButton(parent, name, kind, caption, p);
    Localize(kit::ButtonLabel(b), key);
    b->onClick.Add([c = engine::Ref<UICtrl_Runing>(ctrl), handler] {
        if (UICtrl_Runing* r = c.get()) (r->*handler)();
    });
    return b;
}

}  // namespace

engine::GameObject* BuildUI_Runing(engine::GameObject* canvas) {
    using namespace kit;
    auto* go = ScreenRoot(canvas, "UI_Runing");
    auto* ctrl = go->AddComponent<UICtrl_Runing>();

    // Top band: the ring badge on the left, the timer and the three bars on the right.
    auto* top = SkinImage(go, "TopPanel", "Panel_Window", FromTop({540, 200}, {1048, 376}))->gameObject();
    ctrl->ring = BuildRingInfo(top, "ring", FromTop({150, 160}, {220, 220}));
    // Before the first catch the badge shows this ring as a black silhouette.
    ctrl->ring->imgRing->SetSprite(PictureSprite("T/Ring/pt_tong"));

    auto* timeCaption = Label(top, "txtTimeLeft", "剩余时间", font::Small, color::Muted,
                              FromTop({430, 62}, {240, 60}), engine::TextAnchor::MiddleLeft);
    Localize(timeCaption, "UI_Runing_TimeLeft");
    ctrl->txtCDTimer = Label(top, "txtCDTimer", "00:00", font::Title, color::Gold,
                             FromTop({660, 62}, {240, 84}), engine::TextAnchor::MiddleLeft);

    // Element i is the bar of the light kind of value i.
    auto* bars = Node(top, "sliders", FromTop({660, 230}, {720, 248}));
    const AtomPowerType kinds[] = {AtomPowerType::Normal, AtomPowerType::FengMo, AtomPowerType::TuLong};
    for (int i = 0; i < 3; ++i) {
        ctrl->sliders.push_back(BuildAtomBar(bars, engine::EnumName(kinds[i]), kinds[i],
                                             FromTop({360, 38.0f + 84.0f * static_cast<float>(i)}, {720, 76}),
                                             44, 28, 36));
    }

    // Over the furnace while paused: a veil that says so (beneath the buttons).
    auto* veil = Plain(go, "paused", FromTop({540, 1000}, {960, 1160}), {0.05f, 0.04f, 0.08f, 0.62f})->gameObject();
    Localize(Label(veil, "txtPaused", "已暂停", font::Title, color::Gold, FromTop({480, 500}, {900, 110})),
             "UI_Runing_Paused");
    Localize(Label(veil, "txtPausedHint", "熔炉和计时都停住了，点“继续”接着熔炼", font::Body, color::Text,
                   FromTop({480, 620}, {860, 120})),
             "UI_Runing_PausedHint");
    veil->SetActive(false);
    ctrl->pausedVeil = veil;

    // Bottom band: pause and cancel, in its middle unless the development
    // buttons share it.
    const bool dev = Utils::isEditor();
    const float y = dev ? 1640.0f : 1715.0f;
    engine::Button* pause = ScreenButton(go, "btnPause", ButtonKind::Secondary, "暂停", "UI_Runing_Pause",
                                         FromTop({300, y}, {400, 128}), ctrl, &UICtrl_Runing::OnClickPause);
    ctrl->txtPause = kit::ButtonLabel(pause);
    ScreenButton(go, "btnCannel", ButtonKind::Danger, "取消", "UI_Runing_Cannel",
                 FromTop({780, y}, {400, 128}), ctrl, &UICtrl_Runing::OnClickCannel);
    if (dev) {
        ScreenButton(go, "btnDebug_Finish", ButtonKind::Primary, "直接完成", "UI_Runing_DebugFinish",
                     FromTop({300, 1810}, {400, 110}), ctrl, &UICtrl_Runing::OnClickDebug_Finish);
        ScreenButton(go, "btnDebug_Fail", ButtonKind::Primary, "直接失败", "UI_Runing_DebugFail",
                     FromTop({780, 1810}, {400, 110}), ctrl, &UICtrl_Runing::OnClickDebug_Fail);
    }

    go->SetActive(false);
    return go;
}

}  // namespace rf
