// The settlement screen: a window over a shade with the grade's flag hanging
// from its top edge, the grade, the three bars (caught against asked for),
// the new ring with its description (or, after a failure, a word of advice)
// and the one button that leads on.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/AtomBar.h"
#include "game/scene/screens/RingInfoBadge.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/screens/UICtrl_Settlement.h"

namespace rf {

namespace {

void Localize(engine::TextGraphic* label, const std::string& key) {
    if (label) label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

// The flag each grade shows.
struct GradeFlag {
    ResultType grade;
    const char* picture;
};
constexpr GradeFlag kGradeFlags[] = {
    {ResultType::OK, "T/Flag/0"},       // success
    {ResultType::More, "T/Flag/1"},     // beyond expectation
    {ResultType::Perfect, "T/Flag/2"},  // perfect
    {ResultType::Fail, "T/Flag/3"},     // failure
};

}  // namespace

engine::GameObject* BuildUI_Settlement(engine::GameObject* canvas) {
    using namespace kit;
    auto* go = ScreenRoot(canvas, "UI_Settlement");
    auto* ctrl = go->AddComponent<UICtrl_Settlement>();
    for (const GradeFlag& f : kGradeFlags)
        ctrl->flgLvSpr[static_cast<size_t>(static_cast<int32_t>(f.grade))] = PictureSprite(f.picture);

    // Raised so the button at its foot stays above the banner strip (screen y 1505 to 1645),
    // which tells of a new record while the settlement shows.
    auto* win = DialogWindow(go, {980, 1340}, {0, 90});
    ctrl->imgFlgLv = Picture(win, "imgFlgLv", "", FromTop({490, 70}, {224, 280}));
    ctrl->txtTitle = Label(win, "txtTitle", "", font::Title, color::Title, FromTop({490, 255}, {900, 90}));

    auto* bars = Node(win, "sliders", FromTop({490, 440}, {820, 244}));
    const AtomPowerType kinds[] = {AtomPowerType::Normal, AtomPowerType::FengMo, AtomPowerType::TuLong};
    for (int i = 0; i < 3; ++i) {
        ctrl->sliders.push_back(BuildAtomBar(bars, engine::EnumName(kinds[i]), kinds[i],
                                             FromTop({410, 38.0f + 84.0f * static_cast<float>(i)}, {820, 76}),
                                             44, 28, 36));
    }

    auto* ringCaption =
        Label(win, "txtNewRing", "新的戒指", font::Body, color::Gold, FromTop({215, 640}, {300, 56}));
    Localize(ringCaption, "UI_Settlement_NewRing");
    ctrl->newRingCaption = ringCaption->gameObject();
    ctrl->mNewRing = BuildRingInfo(win, "mNewRing", FromTop({215, 845}, {280, 280}));

    // Right of the ring: its description after a pass (it scrolls: a great
    // ring has many abilities), advice after a failure.
    const Place side = FromTop({665, 870}, {550, 540});
    auto* detail = SkinImage(win, "panel_RingDetail", "Panel_Inset", side)->gameObject();
    ctrl->panel_RingDetail = detail;
    auto* view = Node(detail, "DescView", Fill(20));
    view->AddComponent<engine::RectMask2D>();
    Plain(view, "DragArea", Fill(), {0, 0, 0, 0})->raycastTarget = true;
    auto* desc = Label(view, "txtNewRingDesc", "", font::Small, color::Text,
                       {{0, 1}, {1, 1}, {0.5f, 1}, {-16, 0}, {0, 0}}, engine::TextAnchor::UpperLeft);
    desc->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetContent(desc->rectTransform());
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    ctrl->txtNewRingDesc = desc;

    // After a failure there is no ring: the advice takes the middle of the window.
    auto* tips = SkinImage(win, "panel_Tipes", "Panel_Card", FromTop({490, 760}, {820, 200}))->gameObject();
    ctrl->panel_Tipes = tips;
    auto* advice = Label(tips, "txtTipes", "调整熔炉里的魔块，再试一次吧", 36, color::Dark, Fill(16));
    Localize(advice, "UI_Settlement_Tipes");
    tips->SetActive(false);

    // One place for the button that leads on: the sale after a pass, the heroes after a failure.
    const Place button = FromTop({316, 1240}, {380, 136});
    ctrl->btnToSell = SkinButton(win, "btnToSell", ButtonKind::Gold, "交付戒指", button);
    Localize(ButtonLabel(ctrl->btnToSell.get()), "UI_Settlement_ToSell");
    ctrl->btnToSell->onClick.Add([c = engine::Ref<UICtrl_Settlement>(ctrl)] {
        if (c) c->OnClickToSell();
    });
    ctrl->btnGG = SkinButton(win, "btnGG", ButtonKind::Secondary, "返回勇者", button);
    Localize(ButtonLabel(ctrl->btnGG.get()), "UI_Settlement_GG");
    ctrl->btnGG->onClick.Add([c = engine::Ref<UICtrl_Settlement>(ctrl)] {
        if (c) c->OnClickGG();
    });
    ctrl->btnGG->gameObject()->SetActive(false);
    // Beside it, the run once more, after a pass as after a failure.
    ctrl->btnReplay = SkinButton(win, "btnReplay", ButtonKind::Secondary, "重播", FromTop({700, 1240}, {308, 136}));
    Localize(ButtonLabel(ctrl->btnReplay.get()), "UI_Settlement_Replay");
    ctrl->btnReplay->onClick.Add([c = engine::Ref<UICtrl_Settlement>(ctrl)] {
        if (c) c->OnClickReplay();
    });

    go->SetActive(false);
    return go;
}

}  // namespace rf
