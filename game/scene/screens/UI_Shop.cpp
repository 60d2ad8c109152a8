// The part shop: a window over the board with a sideways-scrolling row of
// part cards. Each card's gold button buys the part; "安装" is usable while
// the player holds the part and moves one from another hero's furnace onto this board.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Shop.h"
#include "game/screens/UIItem_Model.h"

namespace rf {

namespace {

using namespace kit;

const std::string kItemRecipe = "UI/Shop/UIItem_Model";

void Localize(engine::TextGraphic* label, const std::string& key) {
    if (!label) return;
    label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

// Ink on the parchment cards.
const glm::vec4 kInk = Hex(0x4a2600);
const glm::vec4 kInkSoft = Hex(0x6e4a2c);

constexpr glm::vec2 kWindow{1000, 1180};
// Low enough that the gold counter in the left margin (down to y 585) stays
// in sight above the window while the player shops.
constexpr glm::vec2 kWindowOffset{0, -220};
constexpr glm::vec2 kCard{270, 800};
constexpr float kGap = 24;
constexpr float kPad = 12;  // before the first card and after the last
constexpr float kViewTop = 150;
constexpr glm::vec2 kView{940, 816};

// One card; the list copies it by running this recipe again.
engine::GameObject* BuildItem(engine::GameObject* parent) {
    engine::GameObject* go =
        Node(parent, "UIItem_Model", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, kCard, {0, 0}});
    auto* item = go->AddComponent<UIItem_Model>();
    const float w = kCard.x;
    SkinImage(go, "Back", "Panel_Card", Fill());
    item->imgIcon = Picture(go, "imgIcon", "", FromTop({w / 2, 118}, {176, 176}));
    item->txtName = Label(go, "txtName", "", font::Heading, kInk, FromTop({w / 2, 244}, {w - 20, 64}));
    // Names of any language shrink to one line.
    item->txtName->SetWordWrap(false);
    item->txtName->SetAutoSizeRange(24, font::Heading);
    item->txtName->SetAutoSize(true);
    SkinImage(go, "Divider", "Divider", FromTop({w / 2, 286}, {w - 60, 6}));
    item->txtDesc = Label(go, "txtDesc", "", font::Small, kInkSoft, FromTop({w / 2, 398}, {w - 36, 196}),
                          engine::TextAnchor::UpperLeft);
    Localize(Label(go, "txtHasCountCaption", "拥有", font::Small, kInkSoft,
                   FromTop({w / 2 - 63, 534}, {110, 50}), engine::TextAnchor::MiddleRight),
             "UI_Shop_HasCount");
    item->txtHasCount = Label(go, "txtHasCount", "0", font::Body, kInk, FromTop({w / 2 + 53, 534}, {90, 50}),
                              engine::TextAnchor::MiddleLeft);

    item->btnInstall =
        SkinButton(go, "btnInstall", ButtonKind::Secondary, "安装", FromTop({w / 2, 616}, {220, 92}));
    Localize(ButtonLabel(item->btnInstall), "UI_Shop_Install");
    item->btnInstall->onClick.Add([go, item] {
        if (auto* shop = go->GetComponentInParent<UICtrl_Shop>()) shop->OnClickInstall(item->model);
    });

    // The buy button: the list item's click, which reports the row to the shop.
    engine::Button* buy = SkinButton(go, "btnClick", ButtonKind::Gold, "", FromTop({w / 2, 728}, {230, 104}));
    Picture(buy->gameObject(), "imgCoin", "T/Item/Gold", FromTop({62, 52}, {56, 56}));
    item->txtPrice = Label(buy->gameObject(), "txtPrice", "", font::Button, color::Dark,
                           FromTop({162, 52}, {120, 70}), engine::TextAnchor::MiddleLeft);
    buy->onClick.Add([item] { item->OnClick(); });
    return go;
}

}  // namespace

engine::GameObject* BuildUI_Shop(engine::GameObject* canvas) {
    engine::Templates::Register(kItemRecipe, BuildItem);
    engine::GameObject* go = ScreenRoot(canvas, "UI_Shop");
    auto* shop = go->AddComponent<UICtrl_Shop>();
    engine::GameObject* panel = DialogWindow(go, kWindow, kWindowOffset);

    Localize(Label(panel, "txtTitle", "魔块商店", font::Title, color::Title,
                   FromTop({kWindow.x / 2, 78}, {800, 90})),
             "UI_Shop_Title");

    // The row of cards scrolls sideways inside a clipping viewport.
    auto* frame = SkinImage(panel, "ListFrame", "Panel_Inset",
                            FromTop({kWindow.x / 2, kViewTop + kView.y / 2}, kView + glm::vec2(20, 20)));
    auto* viewImg = Plain(frame->gameObject(), "Viewport", Centre(kView), {0, 0, 0, 0});
    viewImg->raycastTarget = true;  // drags anywhere on the row scroll it
    engine::GameObject* view = viewImg->gameObject();
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = Node(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {kView.x, 0}, {0, 0}});
    auto* scroll = frame->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;

    engine::GameObject* tmpl = engine::Templates::Instantiate(kItemRecipe, content);
    tmpl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kPad + kCard.x / 2, 0});
    tmpl->SetActive(false);
    shop->ItemObjTemplate = tmpl->GetComponent<UIItem_Model>();
    shop->Offset = kGap;
    shop->startOffsetLen = 2 * kPad - kGap;
    shop->rectContent = content->GetComponent<engine::RectTransform>();
    shop->scrollRect = scroll;

    engine::Button* close = SkinButton(panel, "btnClose", ButtonKind::Secondary, "关闭",
                                       FromTop({kWindow.x / 2, 1080}, {400, 120}));
    Localize(ButtonLabel(close), "UI_Shop_Close");
    close->onClick.Add([shop] { shop->OnClickClose(); });

    go->SetActive(false);
    return go;
}

}  // namespace rf
