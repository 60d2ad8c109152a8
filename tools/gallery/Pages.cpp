/*
 * Builds the gallery's eight pages, each by a function that opens its own canvas through NewPage
 * and hangs widgets under it at fixed coordinates. Nothing is handed back: a builder leaves its
 * objects in the active scene, so a scene must be loaded before it runs. AllPages is the only way
 * in from outside, pairing the builders with picture names and the number of frames to play. Six
 * pages are still once laid out, while the banner and number pages start motion that must be
 * caught part-way.
 */
#include "Pages.h"

#include <memory>

#include "SkinKit.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/AniNumber.h"
#include "game/presentation/ContentSizeByText.h"

namespace gallery {

namespace {

using engine::GameObject;
using engine::TextAnchor;

// Colours are written as 0xRRGGBB and shared by the builders below.
const glm::vec4 kText = Hex(0xf4ecff);
const glm::vec4 kMuted = Hex(0xb9a9c9);
// The same gold is spelled out as #ffd54a inside the rich-text strings, which cannot refer to this
// constant, so a change of shade has to be made in both places.
const glm::vec4 kGold = Hex(0xffd54a);

// Here y is the middle of the heading, not its top. With y = 250 the 56-high text ends at 278 and
// the 8-high divider, centred at 288, begins at 284, leaving a gap of 6.
void SectionTitle(GameObject* page, const std::string& text, float y) {
    Label(page, text, 40, kMuted, FromTop({540, y}, {980, 56}), TextAnchor::MiddleLeft);
    SkinImage(page, "Divider", FromTop({540, y + 38}, {980, 8}));
}

// --- labels ------------------------------------------------------------------

void BuildLabels() {
    GameObject* page = NewPage("标签 Labels", "中文与英文、颜色标签、自动字号");
    SectionTitle(page, "中文 Chinese", 250);
    Label(page, "铸环师的工坊", 60, kText, FromTop({540, 340}, {980, 80}), TextAnchor::MiddleLeft);
    Label(page, "获得 <color=#ffd54a>120 金币</color>，捕获 <color=#7fd6ff>3 道封魔光</color>", 44, kText,
          FromTop({540, 420}, {980, 64}), TextAnchor::MiddleLeft);

    SectionTitle(page, "English", 510);
    Label(page, "The Ring Smith's Workshop", 56, kText, FromTop({540, 600}, {980, 76}),
          TextAnchor::MiddleLeft);
    Label(page,
          "Caught <color=#ffd54a>ML 42</color>  ·  <color=#c9a2ff>FML 17</color>  ·  "
          "<color=#ff8a7a>LML 5</color>",
          44, kText, FromTop({540, 680}, {980, 64}), TextAnchor::MiddleLeft);

    SectionTitle(page, "自动字号 Auto-sized in a fixed box", 770);
    const char* texts[] = {"完美！Perfect!",
                           "英雄对这枚戒指非常满意，远远超出了期待。The hero is delighted: far beyond what "
                           "was asked."};
    // Both strings get identical boxes, at y = 880 and 1060, so the only difference in the picture
    // is the font size chosen for them.
    float y = 880;
    for (const char* t : texts) {
        SkinImage(page, "Panel_Inset", FromTop({540, y}, {980, 150}));
        auto* label = Label(page, t, 56, kText, FromTop({540, y}, {920, 120}));
        label->SetAutoSize(true);
        // The upper limit equals the size passed to Label, so short text stays at 56 and long text
        // may shrink, but not below 24.
        label->SetAutoSizeRange(24, 56);
        y += 180;
    }

    SectionTitle(page, "跟随文字的尺寸 Sized to the text", 1250);
    // Chips whose frames grow with their labels.
    const char* chips[] = {"凡光 ML", "封魔光 Seal light", "<color=#a8321e>屠龙光</color> Slayer"};
    y = 1360;
    for (const char* c : chips) {
        // The 100 by 100 size is only a starting value, since the fitter below replaces it.
        // Anchored to the top left with its pivot on the left edge, the chip keeps that edge at 50
        // and grows to the right. The y is negated because positions count upwards from the
        // anchor.
        auto* chip =
            SkinImage(page, "Panel_Card", {{0, 1}, {0, 1}, {0, 0.5f}, {100, 100}, {50, -y}})->gameObject();
        auto* row = chip->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetPadding({36, 36, 26, 12});
        // Without forced expansion the label keeps its preferred size, so the chip comes out as
        // the text plus padding: 36 + 36 = 72 wider and 26 + 12 = 38 higher.
        row->SetChildForceExpand(false, false);
        auto* fit = chip->AddComponent<engine::ContentSizeFitter>();
        fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        // An empty Place is enough here because the layout group positions the label.
        Label(chip, c, 44, Hex(0x3b2614), Place{});
        y += 140;
    }
    // A bare label kept at the size of its text.
    auto* sized = Label(page, "<color=#7fd6ff>尺寸随文字</color>\nFits its words", 44, kText,
                        {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {-50, -1320}}, TextAnchor::UpperRight);
    sized->gameObject()->AddComponent<rf::ContentSizeByText>();
}

// --- buttons -----------------------------------------------------------------

void BuildButtons() {
    GameObject* page = NewPage("按钮 Buttons", "四种按钮的四种状态");
    // These strings are the endings of the skin names as well as the column order, so they must
    // match the skin files and stay in step with stateNames and xs.
    const char* states[] = {"Normal", "Highlighted", "Pressed", "Disabled"};
    const char* stateNames[] = {"常态\nNormal", "高亮\nHighlight", "按下\nPressed", "禁用\nDisabled"};
    struct Kind {
        const char* skin;
        const char* name;
        // The caption is the text on the button, while name labels the row and must hold a newline
        // between its two languages, because the wide buttons split it there.
        const char* caption;
        glm::vec4 textColor;
    };
    const Kind kinds[] = {{"Btn_Primary", "主要\nPrimary", "确定", Hex(0xffffff)},
                          {"Btn_Secondary", "次要\nSecondary", "取消", Hex(0xffffff)},
                          {"Btn_Danger", "危险\nDanger", "删除", Hex(0xffffff)},
                          {"Btn_Gold", "金色\nGold", "购买", Hex(0x4a2600)}};
    // Columns are 210 apart and the buttons 196 wide, which leaves 14 between neighbours.
    const float xs[] = {330, 540, 750, 960};
    for (int s = 0; s < 4; ++s) Label(page, stateNames[s], 34, kMuted, FromTop({xs[s], 290}, {200, 100}));
    float y = 440;
    for (const Kind& k : kinds) {
        Label(page, k.name, 36, kText, FromTop({120, y}, {200, 110}));
        for (int s = 0; s < 4; ++s) {
            auto* img =
                SkinImage(page, std::string(k.skin) + "_" + states[s], FromTop({xs[s], y}, {196, 110}));
            auto* btn = img->gameObject()->AddComponent<engine::Button>();
            // With no transition the component leaves the chosen picture alone. Otherwise it could
            // apply its own normal look over the highlighted, pressed and disabled columns.
            btn->transition = engine::Selectable::Transition::None;
            glm::vec4 tc = k.textColor;
            // Index 3 is "Disabled" in states, where every kind drops its own text colour for the
            // same pale one. Reordering states means changing this test too.
            if (s == 3) tc = Hex(0xd8d0e0);
            Label(img->gameObject(), k.caption, 44, tc, Fill());
        }
        y += 170;
    }
    SectionTitle(page, "宽按钮 Wide buttons", 1140);
    y = 1260;
    for (const Kind& k : kinds) {
        auto* img = SkinImage(page, std::string(k.skin) + "_Normal", FromTop({540, y}, {760, 120}));
        img->gameObject()->AddComponent<engine::Button>();
        // The find gives the position of the newline, and adding it and 1 to the pointer skips the
        // Chinese half: "主要\nPrimary" yields "Primary", so the caption reads "确定  Primary". The
        // temporary string supplies only the index; the pointer still points into the literal, so
        // it stays valid.
        Label(img->gameObject(),
              std::string(k.caption) + "  " + (k.name + std::string(k.name).find('\n') + 1), 46, k.textColor,
              Fill());
        y += 150;
    }
}

// --- sliders -----------------------------------------------------------------

engine::Slider* MakeSlider(GameObject* parent, float y, float value, const std::string& fill) {
    // Assembles a slider from a track, an inset area with the fill, and a second area with the
    // handle. The areas are separate because their insets differ, and the slider moves the fill
    // and handle within them.
    auto* track = SkinImage(parent, "Bar_Track", FromTop({560, y}, {760, 56}));
    GameObject* go = track->gameObject();
    auto* slider = go->AddComponent<engine::Slider>();
    auto* area = Node(go, "Fill Area", Fill());
    auto* areaRt = area->GetComponent<engine::RectTransform>();
    // The fill area is inset by 10 at the sides and 8 above and below, so a 760 by 56 track leaves
    // 740 by 40 for the fill and its rim stays visible.
    areaRt->SetOffsetMin({10, 8});
    areaRt->SetOffsetMax({-10, -8});
    auto* fillImg = SkinImage(area, fill, Fill());
    auto* handleArea = Node(go, "Handle Slide Area", Fill());
    auto* handleAreaRt = handleArea->GetComponent<engine::RectTransform>();
    // Only the sides are inset here, matching the fill area so that handle and fill end line up.
    // The full height is kept because the handle is sized from it: 56 + 24 = 80 high, and 80 wide.
    handleAreaRt->SetOffsetMin({10, 0});
    handleAreaRt->SetOffsetMax({-10, 0});
    auto* handle = SkinImage(handleArea, "Slider_Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {80, 24}, {0, 0}});
    slider->SetFillRect(fillImg->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    // Set after both rectangles are attached, so that the value has a fill and a handle to place.
    // No range is set, so the slider's default one applies.
    slider->SetValue(value);
    return slider;
}

void BuildSliders() {
    GameObject* page = NewPage("滑条 Sliders", "数值 0、0.5 与 1");
    const float values[] = {0.0f, 0.5f, 1.0f};
    const char* names[] = {"音乐 Music  0", "音效 Sound  0.5", "全部 All  1"};
    float y = 330;
    for (int i = 0; i < 3; ++i) {
        Label(page, names[i], 42, kText, FromTop({540, y}, {980, 60}), TextAnchor::MiddleLeft);
        // The slider sits 90 below its caption, giving captions at 330, 590 and 850 and sliders at
        // 420, 680 and 940.
        MakeSlider(page, y + 90, values[i], "Bar_Fill_Plain");
        y += 260;
    }
}

// --- filled images -----------------------------------------------------------

void BuildFills() {
    GameObject* page = NewPage("填充 Filled bars", "三种光的进度：0、25%、50%、75%、100%");
    const float amounts[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const char* heads[] = {"0", "25%", "50%", "75%", "100%"};
    const float xs[] = {300, 485, 670, 855, 1000};
    (void)xs;
    struct Light {
        const char* skin;
        const char* name;
    };
    const Light lights[] = {
        {"Bar_Fill_Plain", "凡光\nML"}, {"Bar_Fill_Seal", "封魔光\nFML"}, {"Bar_Fill_Slayer", "屠龙光\nLML"}};
    // One column of bars per light, the amounts running down.
    for (int a = 0; a < 5; ++a)
        Label(page, heads[a], 40, kMuted, FromTop({120, 360.0f + a * 130}, {180, 60}));
    for (int l = 0; l < 3; ++l) {
        // Columns are centred at 375, 645 and 915. Tracks 240 wide at a spacing of 270 leave 30
        // between them.
        float x = 375 + l * 270;
        Label(page, lights[l].name, 38, kText, FromTop({x, 260}, {250, 100}));
        for (int a = 0; a < 5; ++a) {
            // This must repeat the formula used for the percentage labels above, or the rows drift
            // away from their headings.
            float y = 360.0f + a * 130;
            auto* track = SkinImage(page, "Bar_Track", FromTop({x, y}, {240, 56}));
            auto* fill = SkinImage(track->gameObject(), lights[l].skin, Fill());
            auto* rt = fill->rectTransform();
            rt->SetOffsetMin({8, 8});
            rt->SetOffsetMax({-8, -8});
            // A filled image keeps its full rectangle and draws only part of it. Inside the 8-unit
            // inset that rectangle is 224 by 40, so an amount of 0.25 shows the leftmost 56.
            fill->type = engine::Image::Type::Filled;
            fill->fillMethod = engine::Image::FillMethod::Horizontal;
            fill->fillOrigin = engine::Image::Left;
            fill->fillAmount = amounts[a];
        }
    }
    SectionTitle(page, "环形 Radial", 1040);
    for (int a = 0; a < 5; ++a) {
        float x = 140 + a * 200;
        // A darkened full badge goes down first and the filled one is added over it at the same
        // place, so the part not yet filled still shows as a dim ring. At 0 only this one is seen.
        SkinImage(page, "Badge_Level", FromTop({x, 1200}, {160, 160}))->color = Hex(0x5a4a66);
        auto* ring = SkinImage(page, "Badge_Level", FromTop({x, 1200}, {160, 160}));
        ring->type = engine::Image::Type::Filled;
        ring->fillMethod = engine::Image::FillMethod::Radial360;
        // Filling starts from the top of the circle, so 0.25 covers a quarter turn and 0.5 half of
        // the badge.
        ring->fillOrigin = engine::Image::Origin360Top;
        ring->fillAmount = amounts[a];
        Label(page, heads[a], 36, kMuted, FromTop({x, 1320}, {180, 50}));
    }
}

// --- scrolling list ----------------------------------------------------------

void BuildList() {
    GameObject* page = NewPage("滚动列表 Scrolling list", "视口边缘的行被裁剪");
    auto* frame = SkinImage(page, "Scroll_Frame", FromTop({540, 1000}, {900, 1300}));
    auto* viewport = Node(frame->gameObject(), "Viewport", Fill());
    auto* vrt = viewport->GetComponent<engine::RectTransform>();
    // The 900 by 1300 frame leaves a viewport of 844 by 1244, and the mask sits on the viewport so
    // that rows are cut inside the frame's border rather than at its outer edge.
    vrt->SetOffsetMin({28, 28});
    vrt->SetOffsetMax({-28, -28});
    viewport->AddComponent<engine::RectMask2D>();
    // Stretched across the top of the viewport with its pivot on the top edge: the width follows
    // the viewport, while the height comes from the fitter and grows downwards.
    auto* content = Node(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetPadding({16, 16, 0, 0});
    // Rows are stretched to the column's width but keep their own height.
    column->SetChildForceExpand(true, false);
    auto* fit = content->AddComponent<engine::ContentSizeFitter>();
    fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    const char* heroes[] = {"艾琳 Erin", "布兰 Bran", "卡拉 Cara", "多恩 Dorn", "伊芙 Eve",
                            "法恩 Fern", "格雷 Grey", "海拉 Hela", "伊安 Ian",  "珍 Jen"};
    for (int i = 0; i < 10; ++i) {
        auto* row = SkinImage(content, i == 2 ? "Row_Selected" : "Row_Normal", Place{});
        // The -1 leaves the preferred width unset, since the column decides it. Ten rows of 160
        // with nine gaps of 16 make the content 1744 high, taller than the viewport, so there is
        // something to scroll.
        row->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredSize(-1, 160);
        GameObject* r = row->gameObject();
        // Rows 0, 3, 6 and 9 get the star and the others the coin, so both icons appear among the
        // visible rows.
        SkinImage(r, i % 3 == 0 ? "Icon_Star" : "Badge_Coin",
                  {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {88, 88}, {80, 0}});
        Label(r, heroes[i], 46, kText, {{0, 0}, {1, 1}, {0, 0.5f}, {-400, 0}, {150, 0}},
              TextAnchor::MiddleLeft);
        Label(r, "<color=#ffd54a>" + std::to_string(100 * (i + 1)) + "</color> 金", 42, kText,
              {{1, 0}, {1, 1}, {1, 0.5f}, {260, 0}, {-40, 0}}, TextAnchor::MiddleRight);
    }
    auto* scroll = frame->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    // Clamped movement keeps the content inside its limits: 1744 - 1244 = 500 is the furthest it
    // can go, and the offset set below lies within that.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->SetViewport(vrt);
    // Scrolled so that the top row is cut through its middle.
    content->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 80 + 176});
}

// --- tip dialog --------------------------------------------------------------

void BuildTip() {
    GameObject* page = NewPage("提示对话框 Tip dialog", "对话框、标题缎带、消息与两个按钮");
    // A screen behind the dialog, dimmed by it.
    SkinImage(page, "Panel_Window", FromTop({540, 900}, {960, 1200}));
    Label(page, "熔炉 Furnace", 56, kText, FromTop({540, 420}, {800, 80}));
    // Order matters: added after the window and its heading but before the dialog, the 60% black
    // covers the first two and leaves the dialog bright.
    Plain(page, "Dim", Fill(), Hex(0x000000, 0.6f));

    auto* dialog = SkinImage(page, "Panel_Dialog", FromTop({540, 980}, {900, 760}));
    dialog->pixelsPerUnitMultiplier = 0.6f;
    GameObject* d = dialog->gameObject();
    Label(d, "提示 Notice", 50, Hex(0xfff4dc), {{0, 1}, {1, 1}, {0.5f, 1}, {-200, 96}, {0, -14}});
    // The message stretches with the dialog less 140 by 380, which gives 760 by 380 here, and is
    // raised by 20 to leave room for the buttons.
    auto* msg =
        Label(d,
              "确定要清空熔炉吗？所有部件按原价退还 <color=#ffd54a>350 金币</color>。\n"
              "Clear the furnace? Every part is refunded: <color=#ffd54a>350 gold</color>.",
              42, kText, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-140, -380}, {0, 20}}, TextAnchor::MiddleCenter);
    msg->SetLineSpacing(1.15f);
    // The buttons hang from the middle of the bottom edge. Centres at -190 and 190 with a width of
    // 320 put a gap of 60 between them.
    auto* no =
        SkinImage(d, "Btn_Secondary_Normal", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {320, 120}, {-190, 60}});
    no->gameObject()->AddComponent<engine::Button>();
    Label(no->gameObject(), "取消 Cancel", 42, kText, Fill());
    auto* yes = SkinImage(d, "Btn_Primary_Normal", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {320, 120}, {190, 60}});
    yes->gameObject()->AddComponent<engine::Button>();
    Label(yes->gameObject(), "确定 OK", 42, kText, Fill());
}

// --- banner ------------------------------------------------------------------

void BuildBanner() {
    GameObject* page = NewPage("横幅 Banner", "滑入中途的横幅");
    SkinImage(page, "Panel_Window", FromTop({540, 1000}, {960, 1300}));
    Label(page, "英雄名册 Hero roster", 52, kMuted, FromTop({540, 450}, {900, 80}));
    auto* banner = SkinImage(page, "Banner_Strip", FromTop({540, 860}, {1080, 220}));
    GameObject* b = banner->gameObject();
    Label(b, "英雄 <color=#ffd54a>艾琳</color> 来访！", 60, kText,
          {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 80}, {0, 26}});
    Label(b, "A hero arrives: Erin", 40, kMuted, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, -42}});
    // Slides in from the left; the picture is taken part-way.
    glm::vec3 at = b->transform().localPosition();
    // The resting position is read before this shift because the tween needs it as its target. The
    // shift equals the strip's width of 1080, so the banner starts wholly to the left of its
    // place.
    b->transform().SetLocalPosition(at - glm::vec3(1080, 0, 0));
    engine::DoLocalMoveX(b, at.x, 0.6f).SetEase(engine::Ease::OutQuad);
}

// --- animated number ---------------------------------------------------------

void BuildNumber() {
    GameObject* page = NewPage("动态数字 Animated number", "数到一半的金币数");
    auto* card = SkinImage(page, "Panel_Inset", FromTop({540, 560}, {760, 220}));
    GameObject* c = card->gameObject();
    SkinImage(c, "Badge_Coin", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {120, 120}, {110, 0}});
    // The text box starts at 190, clear of the coin, whose right edge is at 110 + 60 = 170.
    auto* label = Node(c, "Count", {{0, 0}, {1, 1}, {0, 0.5f}, {-220, 0}, {190, 0}});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("0");
    text->SetFontSize(84);
    text->color = kGold;
    text->SetAlignment(TextAnchor::MiddleLeft);
    auto* num = label->AddComponent<rf::AniNumber>();
    num->txtCount = text;
    num->speed = 0.08f;
    num->timeout = 5;
    num->format = "N0";
    // The target shown here is typed by hand and must agree with the number passed to
    // SetTargetValue below.
    Label(page, "目标 Target: <color=#ffd54a>12,800</color>", 44, kText, FromTop({540, 760}, {900, 64}));
    // Asked to count once the label has read its starting number.
    engine::Ref<rf::AniNumber> ref = num;
    // The reference is passed as an argument instead of being captured. A coroutine keeps its
    // parameters in its own frame, but captures belong to the lambda object, which is a temporary
    // and is gone by the time the routine resumes.
    num->StartRoutine([](engine::Ref<rf::AniNumber> n) -> engine::Routine {
        co_await engine::NextFrame{};
        // The component may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (n) n->SetTargetValue(12800, false);
    }(ref));
}

}  // namespace

// Pages are drawn in this order, and the file names must differ or a later picture overwrites an
// earlier one. The counts for the banner and number pages decide how far their motion has got, so
// changing them changes the picture. The empty last field means no step is run just before the
// picture.
std::vector<Page> AllPages() {
    return {
        {"labels.png", BuildLabels, 3, {}},    {"buttons.png", BuildButtons, 3, {}},
        {"sliders.png", BuildSliders, 3, {}},  {"fills.png", BuildFills, 3, {}},
        {"scroll_list.png", BuildList, 3, {}}, {"tip_dialog.png", BuildTip, 3, {}},
        {"banner.png", BuildBanner, 12, {}},   {"animated_number.png", BuildNumber, 10, {}},
    };
}

}  // namespace gallery
