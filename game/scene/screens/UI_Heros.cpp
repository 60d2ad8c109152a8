// The hero roster: a title, a sideways-scrolling strip of hero cards (one
// per hero, copied from a hidden template card) and a swipe hint.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/RingInfoBadge.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/UICtrl_Heros.h"
#include "game/screens/UICtrl_RingInfo.h"
#include "game/screens/UIItem_Hero.h"

namespace rf {

namespace {

constexpr const char* kCardRecipe = "UI/Items/UIItem_Hero";
constexpr glm::vec2 kCard{720, 1320};
// Wide enough that a card at rest leaves the left margin (gold counter, help
// button) clear: its neighbours lie just outside the screen.
constexpr float kGap = 170;
constexpr float kViewW = 1080;

void Localize(engine::GameObject* label, const char* key) {
    label->AddComponent<LocalizationText>()->key = key;
}

// A heart drawn in white (tinted by the image), smooth at its edge.
std::shared_ptr<engine::Sprite> HeartSprite() {
    static std::shared_ptr<engine::Sprite> cached;
    if (cached) return cached;
    constexpr int n = 128, ss = 4;
    auto tex = std::make_shared<engine::Texture2D>(n, n);
    auto& px = tex->pixels();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int inside = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // The classic sextic heart over [-1.25, 1.25] x [-1.15, 1.35], y up.
                    float u = ((x + (sx + 0.5f) / ss) / n) * 2.5f - 1.25f;
                    float v = 1.32f - ((y + (sy + 0.5f) / ss) / n) * 2.5f;
                    float a = u * u + v * v - 1.0f;
                    if (a * a * a - u * u * v * v * v <= 0.0f) ++inside;
                }
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255.0 * inside / (ss * ss)));
        }
    ++tex->version;
    cached = engine::Sprite::Create(tex, engine::Rect(0, 0, n, n), {0.5f, 0.5f}, 100.0f, glm::vec4(0.0f));
    if (cached) cached->name = "Heart";
    return cached;
}

engine::Image* Heart(engine::GameObject* parent, const std::string& name, const kit::Place& p,
                     glm::vec4 tint) {
    auto* img = kit::Node(parent, name, p)->AddComponent<engine::Image>();
    img->SetSprite(HeartSprite());
    img->preserveAspect = true;
    img->color = tint;
    img->raycastTarget = false;
    return img;
}

// One hero card; the card itself is the button that picks the hero.
engine::GameObject* BuildHeroCard(engine::GameObject* parent) {
    using namespace kit;
    // Anchored at the content's left edge, so widening the content leaves the cards in place.
    auto* card = Node(parent, "UIItem_Hero", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, kCard, {0, 0}});
    auto* item = card->AddComponent<UIItem_Hero>();
    engine::Ref<UIItem_Hero> self(item);

    auto* back = SkinImage(card, "btnClick", "Panel_Window", Fill());
    back->raycastTarget = true;
    auto* pick = back->gameObject()->AddComponent<engine::Button>();
    pick->onClick.Add([self] {
        if (UIItem_Hero* i = self.get()) i->OnClick();
    });

    auto* lvBack = SkinImage(card, "LvBack", "Badge_Level", FromTop({100, 100}, {124, 124}));
    item->txtLv = Label(lvBack->gameObject(), "txtLv", "1", font::Heading, color::Gold, Fill());
    item->txtName = Label(card, "txtName", "", font::Title, color::Title, FromTop({390, 100}, {420, 110}));
    // Names and lines of any language shrink to stay in their boxes.
    item->txtName->SetWordWrap(false);
    item->txtName->SetAutoSizeRange(28, font::Title);
    item->txtName->SetAutoSize(true);

    item->imgFace = Picture(card, "imgFace", "", FromTop({360, 420}, {440, 440}));
    item->imgLock = SkinImage(card, "imgLock", "Icon_Lock", FromTop({360, 420}, {150, 150}));
    item->imgTask = SkinImage(card, "imgTask", "Tip_Bubble", FromTop({575, 225}, {200, 120}));
    Localize(Label(item->imgTask->gameObject(), "Label", "委托", font::Body, color::Dark,
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-24, -34}, {0, 10}})
                 ->gameObject(),
             "UI_Heros_Task");

    auto* talkBack = SkinImage(card, "TalkBack", "Panel_Card", FromTop({360, 770}, {640, 200}));
    item->txtHeroTalk = Label(talkBack->gameObject(), "txtHeroTalk", "", font::Body, color::Dark, Fill(26));
    item->txtHeroTalk->SetAutoSizeRange(24, font::Body);
    item->txtHeroTalk->SetAutoSize(true);
    item->txtDesc = Label(card, "txtDesc", "", font::Body, color::Text, FromTop({360, 910}, {640, 70}));
    SkinImage(card, "Divider", "Divider", FromTop({360, 965}, {600, 8}));

    // The last ring on the left, the story on the right.
    auto* noRing = SkinImage(card, "noRing", "Panel_Inset", FromTop({200, 1110}, {230, 230}));
    item->noRing = noRing->gameObject();
    Localize(Label(item->noRing, "Label", "暂无戒指", font::Small, color::Muted, Fill(16))->gameObject(),
             "UI_Heros_NoRing");
    item->ring = BuildRingInfo(card, "ring", FromTop({200, 1125}, {240, 240}));

    Heart(card, "HeartRim", FromTop({520, 1060}, {150, 150}), color::Gold);
    Heart(card, "HeartBack", FromTop({520, 1062}, {126, 126}), Hex(0x3a2440));
    item->imgHeartPros = Heart(card, "imgHeartPros", FromTop({520, 1062}, {126, 126}), Hex(0xff5c7c));
    item->imgHeartPros->type = engine::Image::Type::Filled;
    item->imgHeartPros->fillMethod = engine::Image::FillMethod::Vertical;
    item->imgHeartPros->fillOrigin = engine::Image::Bottom;
    item->imgHeartPros->fillAmount = 0;

    // Seen only while the button is hidden (no chapter unlocked yet).
    Localize(Label(card, "txtStoryHint", "送戒指解锁故事", font::Small, color::Muted,
                   FromTop({520, 1215}, {300, 90}))
                 ->gameObject(),
             "UI_Heros_StoryHint");
    item->btnStory =
        SkinButton(card, "btnStory", ButtonKind::Secondary, "故事", FromTop({520, 1215}, {260, 100}));
    Localize(ButtonLabel(item->btnStory)->gameObject(), "UI_Heros_Story");
    item->btnStory->onClick.Add([self] {
        if (UIItem_Hero* i = self.get()) i->OnClickHeroStory();
    });
    return card;
}

}  // namespace

engine::GameObject* BuildUI_Heros(engine::GameObject* canvas) {
    using namespace kit;
    engine::Templates::Register(kCardRecipe, BuildHeroCard);

    auto* go = ScreenRoot(canvas, "UI_Heros");
    auto* ctrl = go->AddComponent<UICtrl_Heros>();
    // The ground takes the pointer: a drag or the wheel anywhere on the
    // screen (between the cards, on the hint) scrolls the strip.
    Plain(go, "Ground", Fill(), color::Ground)->raycastTarget = true;

    auto* banner = SkinImage(go, "Banner", "Banner_Strip", FromTop({540, 150}, {720, 150}));
    Localize(Label(banner->gameObject(), "txtTitle", "勇者", font::Title, color::Title, Fill())->gameObject(),
             "UI_Heros_Title");

    // The strip of cards: a clipped viewport that scrolls sideways.
    auto* view = Node(go, "ScrollView", FromTop({540, 960}, {kViewW, 1400}));
    view->AddComponent<engine::RectMask2D>();
    // The cards draw over the gold counter and the help button in the left
    // margin as they slide past, so no card is ever covered; taps between
    // the cards still reach those (the strip itself takes none).
    dialogs::OwnLayer(view, dialogs::CardLayer);
    auto* content = Node(view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {kViewW, 0}, {0, 0}});
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;

    // The first card sits in the middle of the screen; so does the last one when scrolled to the end.
    auto* tmpl = engine::Templates::Instantiate(kCardRecipe, content);
    tmpl->GetComponent<engine::RectTransform>()->SetAnchoredPosition({kViewW / 2, 0});
    ctrl->ItemObjTemplate = tmpl->GetComponent<UIItem_Hero>();
    ctrl->Offset = kGap;
    ctrl->DirectCfg = UIListDirCfg::Left2Right;
    ctrl->startOffsetLen = kViewW - kCard.x - kGap;
    ctrl->rectContent = content->GetComponent<engine::RectTransform>();
    ctrl->scrollRect = scroll;
    tmpl->SetActive(false);

    Localize(Label(go, "txtSwipeHint", "◀  左右滑动，查看全部勇者  ▶", font::Small, color::Muted,
                   FromTop({540, 1720}, {900, 60}))
                 ->gameObject(),
             "UI_Heros_Swipe");

    go->SetActive(false);
    return go;
}

}  // namespace rf
