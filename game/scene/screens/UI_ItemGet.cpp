// The item-get dialog: a window with a row of gained items that scrolls
// sideways, and a button that closes it. A tap on an item closes it too.
#include "engine/core/GameObject.h"
#include "game/screens/UICtrl_ItemGet.h"

#include "engine/core/Templates.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_ItemCtrl.h"

namespace rf {

namespace {

using namespace kit;

constexpr const char* kItemRecipe = "UI/Item/UICtrl_ItemCtrl";
constexpr glm::vec2 kItem{200, 270};
constexpr float kGap = 24;
constexpr glm::vec2 kView{840, 310};

// One item: a card with the picture and the count; the whole card is a button.
engine::GameObject* BuildItem(engine::GameObject* parent) {
    auto* card = SkinImage(parent, "UICtrl_ItemCtrl", "Row_Normal",
                           {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, kItem, {0, 0}});
    card->raycastTarget = true;
    engine::GameObject* go = card->gameObject();
    auto* item = go->AddComponent<UICtrl_ItemCtrl>();
    item->imgIcon = Picture(go, "imgIcon", "", FromTop({kItem.x / 2, 100}, {150, 150}));
    item->txtCount =
        Label(go, "txtCount", "", font::Heading, color::Gold, FromTop({kItem.x / 2, 220}, {180, 64}));
    go->AddComponent<engine::Button>()->onClick.Add([item] { item->OnClick(); });
    return go;
}

}  // namespace

engine::GameObject* BuildUICtrl_ItemGet(engine::GameObject* canvas) {
    engine::Templates::Register(kItemRecipe, BuildItem);
    engine::GameObject* go = ScreenRoot(canvas, "UICtrl_ItemGet");
    dialogs::OwnLayer(go, dialogs::ModalLayer);
    auto* list = go->AddComponent<UICtrl_ItemGet>();
    engine::GameObject* window = DialogWindow(go, {940, 780});

    dialogs::Localize(
        Label(window, "txtTitle", "获得物品", font::Title, color::Title, FromTop({470, 120}, {800, 84})),
        "UI_ItemGet_Title");

    auto* frame = SkinImage(window, "Scroll", "Scroll_Frame", FromTop({470, 370}, kView));
    frame->raycastTarget = true;  // a drag or the wheel anywhere on the row scrolls it
    engine::GameObject* view = frame->gameObject();
    view->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = Node(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {kView.x, 0}, {0, 0}});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Set here: the list fills itself while still hidden, when no search would find them.
    list->rectContent = content->GetComponent<engine::RectTransform>();
    list->scrollRect = scroll;

    engine::GameObject* tmpl = engine::Templates::Instantiate(kItemRecipe, content);
    tmpl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kGap + kItem.x / 2, 0});
    list->ItemObjTemplate = tmpl->GetComponent<UICtrl_ItemCtrl>();
    list->Offset = kGap;
    list->startOffsetLen = kGap;
    tmpl->SetActive(false);

    auto* close =
        SkinButton(window, "btnClose", ButtonKind::Primary, "确定", FromTop({470, 650}, {400, 130}));
    dialogs::Localize(ButtonLabel(close), "UI_ItemGet_Close");
    dialogs::OnClick(close, [list] { list->OnClickClose(); });

    go->SetActive(false);
    return go;
}

}  // namespace rf
