// A hero's story: a window over the roster with the chapters side by side,
// one page each, and a close button.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_HeroStoryList.h"
#include "game/screens/UIItem_HeroStory.h"

namespace rf {

namespace {

constexpr const char* kPageRecipe = "UI/Items/UIItem_HeroStory";
constexpr glm::vec2 kPage{820, 760};
constexpr float kGap = 30;
constexpr float kViewW = 900;

void Localize(engine::GameObject* label, const char* key) {
    label->AddComponent<LocalizationText>()->key = key;
}

engine::GameObject* BuildStoryPage(engine::GameObject* parent) {
    using namespace kit;
    // Anchored at the content's left edge, like every list row.
    auto* page = SkinImage(parent, "UIItem_HeroStory", "Scroll_Frame",
                           {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, kPage, {0, 0}});
    auto* item = page->gameObject()->AddComponent<UIItem_HeroStory>();
    item->txtTitle = Label(page->gameObject(), "txtTitle", "", font::Heading, color::Title,
                           FromTop({kPage.x / 2, 80}, {kPage.x - 80, 80}));
    SkinImage(page->gameObject(), "Divider", "Divider", FromTop({kPage.x / 2, 140}, {kPage.x - 120, 8}));
    // Below the divider, 50 in from the sides and 40 up from the bottom.
    item->txtContent =
        Label(page->gameObject(), "txtContent", "", font::Body, color::Text,
              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -205}, {0, -62.5f}}, engine::TextAnchor::UpperLeft);
    item->txtContent->SetLineSpacing(1.3f);
    // A long chapter (or a wordier language) shrinks a little rather than run off the page.
    item->txtContent->SetAutoSize(true);
    item->txtContent->SetAutoSizeRange(font::Small, font::Body);

    auto* lock = SkinImage(page->gameObject(), "imgLock", "Icon_Lock", Centre({150, 150}, {0, 20}));
    item->imgLock = lock->gameObject();
    Localize(Label(item->imgLock, "Label", "交付戒指后解锁", font::Small, color::Muted,
                   {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {500, 60}, {0, -20}})
                 ->gameObject(),
             "UI_HeroStory_Locked");
    return page->gameObject();
}

}  // namespace

engine::GameObject* BuildUI_HeroStory(engine::GameObject* canvas) {
    using namespace kit;
    engine::Templates::Register(kPageRecipe, BuildStoryPage);

    auto* go = ScreenRoot(canvas, "UI_HeroStory");
    auto* ctrl = go->AddComponent<UICtrl_HeroStoryList>();
    engine::Ref<UICtrl_HeroStoryList> self(ctrl);
    auto* panel = DialogWindow(go, {980, 1180});

    Localize(Label(panel, "txtTitle", "勇者的故事", font::Title, color::Gold, FromTop({490, 95}, {800, 90}))
                 ->gameObject(),
             "UI_HeroStory_Title");

    auto* view = Node(panel, "ScrollView", FromTop({490, 550}, {kViewW, 760}));
    view->AddComponent<engine::RectMask2D>();
    // Behind the pages: a drag or the wheel anywhere on a page turns it.
    Plain(view, "DragArea", Fill(), {0, 0, 0, 0})->raycastTarget = true;
    auto* content = Node(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {kViewW, 0}, {0, 0}});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->horizontal = true;
    scroll->vertical = false;

    auto* tmpl = engine::Templates::Instantiate(kPageRecipe, content);
    tmpl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kViewW / 2, 0});
    ctrl->ItemObjTemplate = tmpl->GetComponent<UIItem_HeroStory>();
    ctrl->Offset = kGap;
    ctrl->startOffsetLen = kViewW - kPage.x - kGap;
    ctrl->rectContent = content->GetComponent<engine::RectTransform>();
    ctrl->scrollRect = scroll;
    tmpl->SetActive(false);

    // Under the book: the page number, and a button to turn back or on at either side of the close button.
    ctrl->txtPage = Label(panel, "txtPage", "", font::Small, color::Muted, FromTop({490, 962}, {300, 44}));
    auto* prev = SkinButton(panel, "btnPrev", ButtonKind::Secondary, "◀", FromTop({150, 1055}, {170, 120}));
    Localize(ButtonLabel(prev)->gameObject(), "UI_HeroStory_Prev");
    ButtonLabel(prev)->SetFontSize(font::Title);
    prev->onClick.Add([self] {
        if (UICtrl_HeroStoryList* c = self.get()) c->OnClickPrev();
    });
    ctrl->btnPrev = prev;
    auto* next = SkinButton(panel, "btnNext", ButtonKind::Secondary, "▶", FromTop({830, 1055}, {170, 120}));
    Localize(ButtonLabel(next)->gameObject(), "UI_HeroStory_Next");
    ButtonLabel(next)->SetFontSize(font::Title);
    next->onClick.Add([self] {
        if (UICtrl_HeroStoryList* c = self.get()) c->OnClickNext();
    });
    ctrl->btnNext = next;

    auto* close =
        SkinButton(panel, "btnClose", ButtonKind::Primary, "关闭", FromTop({490, 1055}, {360, 120}));
    Localize(ButtonLabel(close)->gameObject(), "UI_HeroStory_Close");
    close->onClick.Add([self] {
        if (UICtrl_HeroStoryList* c = self.get()) c->OnClickClose();
    });

    go->SetActive(false);
    return go;
}

}  // namespace rf
