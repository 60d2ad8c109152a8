// The mission screen: the hero's face and name, the hero's line, what the
// ring must hold with the badge of the ring to make, and the two answers.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/RingInfoBadge.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_MissionInfo.h"
#include "game/screens/UICtrl_RingInfo.h"

namespace rf {

namespace {

void Localize(engine::GameObject* label, const char* key) {
    label->AddComponent<LocalizationText>()->key = key;
}

}  // namespace

engine::GameObject* BuildUI_MissionInfo(engine::GameObject* canvas) {
    using namespace kit;
    auto* go = ScreenRoot(canvas, "UI_MissionInfo");
    auto* ctrl = go->AddComponent<UICtrl_MissionInfo>();
    engine::Ref<UICtrl_MissionInfo> self(ctrl);
    Plain(go, "Ground", Fill(), color::Ground)->raycastTarget = true;

    auto* banner = SkinImage(go, "Banner", "Banner_Strip", FromTop({540, 150}, {820, 150}));
    Localize(Label(banner->gameObject(), "txtTitle", "勇者的委托", font::Title, color::Title, Fill())
                 ->gameObject(),
             "UI_Mission_Title");

    ctrl->imgHero = Picture(go, "imgHero", "", FromTop({540, 520}, {500, 500}));
    ctrl->txtHeroName =
        Label(go, "txtHeroName", "", font::Title, color::Title, FromTop({540, 830}, {900, 90}));
    ctrl->txtHeroDesc =
        Label(go, "txtHeroDesc", "", font::Small, color::Muted, FromTop({540, 895}, {900, 50}));

    auto* talk = SkinImage(go, "TalkBack", "Panel_Card", FromTop({540, 1040}, {940, 200}));
    ctrl->txtHeroTalk = Label(talk->gameObject(), "txtHeroTalk", "", font::Body, color::Dark, Fill(30));
    // A line of any language shrinks to stay in its box.
    ctrl->txtHeroTalk->SetAutoSizeRange(24, font::Body);
    ctrl->txtHeroTalk->SetAutoSize(true);

    // What the ring must hold, beside the ring still to be made.
    auto* request = SkinImage(go, "RequestBack", "Scroll_Frame", FromTop({540, 1385}, {940, 420}));
    auto* rq = request->gameObject();
    Localize(Label(rq, "txtRequestCaption", "委托要求", font::Heading, color::Gold,
                   FromTop({290, 80}, {480, 70}), engine::TextAnchor::MiddleLeft)
                 ->gameObject(),
             "UI_Mission_Request");
    ctrl->txtRingRequestDesc = Label(rq, "txtRingRequestDesc", "", 44, color::Text,
                                     FromTop({290, 250}, {480, 240}), engine::TextAnchor::MiddleLeft);
    ctrl->txtRingRequestDesc->SetLineSpacing(1.25f);
    ctrl->ringInfo = BuildRingInfo(rq, "ringInfo", FromTop({720, 195}, {260, 260}));
    // The ring still to be made shows as a black ring, so the badge needs a ring picture to darken.
    ctrl->ringInfo->imgRing->SetSprite(PictureSprite("T/Ring/pt_mu"));

    auto* cannel =
        SkinButton(go, "btnCannel", ButtonKind::Secondary, "下次再说", FromTop({290, 1740}, {420, 140}));
    Localize(ButtonLabel(cannel)->gameObject(), "UI_Mission_Cannel");
    cannel->onClick.Add([self] {
        if (UICtrl_MissionInfo* c = self.get()) c->OnClickCannel();
    });
    auto* start = SkinButton(go, "btnStart", ButtonKind::Gold, "接受委托", FromTop({790, 1740}, {420, 140}));
    Localize(ButtonLabel(start)->gameObject(), "UI_Mission_Start");
    start->onClick.Add([self] {
        if (UICtrl_MissionInfo* c = self.get()) c->OnClickStart();
    });

    go->SetActive(false);
    return go;
}

}  // namespace rf
