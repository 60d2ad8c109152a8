// The loading screen: shown from the first frame, over everything, until the
// save and the content have loaded. A glowing ring and the loading line; an
// error box under them stays hidden until start-up stops on an error.
#include "framework/localization/LocalTextImm.h"
#include "game/presentation/Anim_Heart.h"
#include "game/scene/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Loading.h"

namespace rf {

engine::GameObject* BuildUI_Loading(engine::GameObject* canvas) {
    using namespace kit;
    engine::GameObject* go = ScreenRoot(canvas, "UI_Loading");
    dialogs::OwnLayer(go, dialogs::LoadingLayer);
    auto* ctrl = go->AddComponent<UICtrl_Loading>();

    // Nothing behind the loading screen takes a tap.
    Plain(go, "Ground", Fill(), color::Ground)->raycastTarget = true;
    auto* glow = SkinImage(go, "Glow", "Banner_Strip", FromTop({540, 700}, {1080, 520}));
    glow->color = {1, 1, 1, 0.55f};
    auto* ring = Picture(go, "imgRing", "T/Ring/pt_tong", FromTop({540, 700}, {380, 380}));
    // The ring swells softly, like metal glowing in the furnace.
    auto* beat = ring->gameObject()->AddComponent<Anim_Heart>();
    beat->maxScale = {1.08f, 1.08f, 1};
    beat->animationDuration = 0.3f;
    beat->intervalDuration = 0.8f;
    auto* hint =
        Label(go, "txtLoading", "加载中……", font::Title, color::Title, FromTop({540, 1010}, {900, 100}));
    // Shown before the language tables are in: the device's language picks
    // the first words, the table's text follows once it is read.
    auto* first = hint->gameObject()->AddComponent<LocalTextImm>();
    first->defLangCfg = {Lang::English, "Loading...", nullptr};
    first->cfgs = {{Lang::Chinese, "加载中……", nullptr},
                   {Lang::ChineseSimplified, "加载中……", nullptr},
                   {Lang::ChineseTraditional, "加载中……", nullptr}};
    dialogs::Localize(hint, "UI_Loading_Text");
    ctrl->loadingHint = hint->gameObject();

    auto* box = SkinImage(go, "errorBox", "Panel_Inset", FromTop({540, 1370}, {960, 440}));
    ctrl->errorBox = box->gameObject();
    dialogs::Localize(Label(box->gameObject(), "txtErrorTitle", "启动失败", font::Heading, color::Slayer,
                            FromTop({480, 70}, {880, 70})),
                      "UI_Loading_ErrorTitle");
    Plain(box->gameObject(), "Rule", FromTop({480, 118}, {880, 3}), Hex(0xff6e60, 0.5f));
    auto* err =
        PlainLabel(box->gameObject(), "txtError", "", font::Small, color::Text,
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -250}, {0, -15}}, engine::TextAnchor::UpperLeft);
    err->SetWordWrap(true);
    err->SetOverflow(engine::TextOverflow::Truncate);
    ctrl->txtError = err;
    dialogs::Localize(Label(box->gameObject(), "txtErrorHint", "请重新启动游戏；问题仍在时，把这段文字告诉我们。",
                            font::Small, color::Muted, FromBottom({480, 50}, {880, 60})),
                      "UI_Loading_ErrorHint");
    box->gameObject()->SetActive(false);
    return go;
}

}  // namespace rf
