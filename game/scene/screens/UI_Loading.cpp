// The loading screen: shown from the first frame, over everything, until the
// save and the content have loaded. A glowing ring and the loading line; an
// error box under them stays hidden until start-up stops on an error.
#include "engine/core/GameObject.h"
#include "framework/localization/LocalTextImm.h"
#include "game/presentation/Anim_Heart.h"
#include "game/presentation/ScreenKit.h"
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

    auto* box = SkinImage(go, "errorBox", "Panel_Inset", FromTop({540, 1420}, {980, 760}));
    ctrl->errorBox = box->gameObject();
    auto* title = Label(box->gameObject(), "txtErrorTitle", "启动失败", font::Heading, color::Slayer,
                        FromTop({490, 70}, {900, 70}));
    ctrl->txtErrorTitle = title;
    Plain(box->gameObject(), "Rule", FromTop({490, 118}, {900, 3}), Hex(0xff6e60, 0.5f));
    auto* err =
        PlainLabel(box->gameObject(), "txtError", "", font::Small, color::Text,
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -495}, {0, 112}}, engine::TextAnchor::UpperLeft);
    err->SetWordWrap(true);
    err->SetOverflow(engine::TextOverflow::Truncate);
    ctrl->txtError = err;
    ctrl->txtErrorHint =
        Label(box->gameObject(), "txtErrorHint", "请重新启动游戏；问题仍在时，把这段文字告诉我们。",
              font::Small, color::Muted, FromTop({490, 428}, {900, 60}));

    // The ways on when the save cannot be used, two by two.
    engine::GameObject* ways = Node(box->gameObject(), "storeButtons", FromBottom({490, 180}, {920, 300}));
    ctrl->storeButtons = ways;
    struct Way {
        const char* name;
        ButtonKind kind;
        const char* zh;
        const char* key;
        glm::vec2 at;
        void (UICtrl_Loading::*click)();
    };
    const Way kWays[] = {
        {"btnRetry",
         ButtonKind::Primary,
         "重试",
         "UI_Loading_Retry",
         {230, 80},
         &UICtrl_Loading::OnClickRetry},
        {"btnPlayUnsaved",
         ButtonKind::Secondary,
         "不存档游玩",
         "UI_Loading_PlayUnsaved",
         {690, 80},
         &UICtrl_Loading::OnClickPlayUnsaved},
        {"btnNewSave",
         ButtonKind::Danger,
         "新建存档",
         "UI_Loading_NewSave",
         {230, 220},
         &UICtrl_Loading::OnClickNewSave},
        {"btnRestore",
         ButtonKind::Gold,
         "恢复上次的存档",
         "UI_Loading_Restore",
         {690, 220},
         &UICtrl_Loading::OnClickRestore},
    };
    for (const Way& w : kWays) {
        auto* b = SkinButton(ways, w.name, w.kind, w.zh, FromTop(w.at, {430, 120}));
        dialogs::Localize(ButtonLabel(b), w.key);
        auto click = w.click;
        dialogs::OnClick(b, [ctrl, click] { (ctrl->*click)(); });
        if (std::string(w.name) == "btnRestore") ctrl->btnRestore = b->gameObject();
        if (std::string(w.name) == "btnPlayUnsaved") ctrl->btnPlayUnsaved = b->gameObject();
    }
    ways->SetActive(false);
    box->gameObject()->SetActive(false);

    // Over every screen while nothing is saved.
    engine::GameObject* banner = Node(canvas, "UnsavedBanner", FromTop({540, 36}, {1080, 72}));
    dialogs::OwnLayer(banner, dialogs::LoadingLayer + 1);
    auto* watch = banner->AddComponent<UnsavedBanner>();
    auto* strip = Plain(banner, "strip", Fill(), Hex(0x7a1f1f, 0.85f));
    strip->raycastTarget = false;
    dialogs::Localize(Label(strip->gameObject(), "txtUnsaved", "不存档游玩中：这次游玩的进度不会保存",
                            font::Small, color::Title, Fill(4)),
                      "UI_Loading_UnsavedBanner");
    watch->strip = strip->gameObject();
    strip->gameObject()->SetActive(false);
    return go;
}

}  // namespace rf
