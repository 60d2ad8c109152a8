// The welcome screen: the title over a night sky, the pixel boss and heroes
// walking along the road, the tap-anywhere caption and the credits panel.
// Every widget of the screen lies in reference pixels (y from the top).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "game/presentation/Ani_Rotate.h"
#include "game/presentation/Anim_Heart.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/scene/screens/WelcomeBackdrop.h"
#include "game/screens/PixelCharacter.h"
#include "game/screens/UICtrl_Welcome.h"
#include "game/screens/WelcomeAinm.h"

namespace rf {

namespace {

using namespace kit;

void Localize(engine::TextGraphic* label, const std::string& key) {
    if (label) label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

// The road the figures walk on, and how they walk it.
constexpr float kStageY = 1060;       // centre of the walking band
constexpr float kFeetY = -150;        // the road, from the band's centre (y up)
constexpr float kFeetYFromTop = 150;  // the same, measured down
constexpr float kHeroPx = 6;          // screen pixels per figure pixel
constexpr float kBossPx = 8;
constexpr float kFrame = 32;        // figure frames are 32 pixels square
constexpr float kHeroGap = 104;     // between two heroes
constexpr float kBossGap = 190;     // between the last hero and the boss
constexpr float kWalk = 340;        // one walk, in reference pixels; at the far end the
                                    // leading hero has just stepped off the screen
constexpr float kBossStartX = 250;  // the boss's place before walking (from the middle)
constexpr float kBubbleSide = 115;  // the bubble sits right of the boss's head, its tail at the head;
                                    // at the boss's rightmost place it still ends inside the screen

const char* const kHeroes[] = {"xiaomu", "aqing", "laohei", "sangsang"};
const char* const kHeroRings[] = {"T/Ring/pt_tong", "T/Ring/fm_fuwen", "T/Ring/tl_yanya",
                                  "T/Ring/fm_qinglian"};

const glm::quat kHalfTurn = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));

// A figure standing on the road at x (from the band's middle), feet at its pivot.
PixelCharacter* Figure(engine::GameObject* stage, const std::string& name, const std::string& sheet, float x,
                       float px) {
    auto* img = Picture(stage, name, "",
                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {kFrame * px, kFrame * px}, {x, kFeetY}});
    auto* c = img->gameObject()->AddComponent<PixelCharacter>();
    c->sheetPath = sheet;
    return c;
}

// A speech bubble: the bubble picture and its text on one object, the text drawn over it.
engine::TextGraphic* Bubble(engine::GameObject* parent, const std::string& name, const std::string& text,
                            const std::string& key, glm::vec2 pos) {
    auto* go = Node(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {310, 124}, pos});
    auto* img = go->AddComponent<engine::Image>();
    img->SetSprite(SkinSprite("Tip_Bubble"));
    img->type = engine::Image::Type::Sliced;
    img->pixelsPerUnitMultiplier = 1.5f;
    img->raycastTarget = false;
    auto* label = go->AddComponent<engine::RichText>();
    label->SetText(text);
    label->SetFontSize(font::Small + 2);
    label->color = color::Dark;
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->raycastTarget = false;
    Localize(label, key);
    return label;
}

void Title(engine::GameObject* root) {
    // Between the two rings; a longer title shrinks to stay clear of them.
    Localize(Label(root, "txtGameTitle", "铸戒师", 150, color::Gold, FromTop({540, 330}, {580, 200})),
             "UI_GameTitle");
    Localize(Label(root, "txtGameSub", "为每一位勇者，铸一枚好戒指", font::Body, color::Title,
                   FromTop({540, 470}, {900, 60})),
             "UI_Welcome_Subtitle");
    // Two rings turning on either side of the title.
    const char* const rings[] = {"T/Ring/pt_yin", "T/Ring/tl_longlin"};
    const float xs[] = {170, 910};
    for (int i = 0; i < 2; ++i) {
        auto* ring = Picture(root, i == 0 ? "imgRingLeft" : "imgRingRight", rings[i],
                             FromTop({xs[i], 320}, {150, 150}));
        auto* spin = ring->gameObject()->AddComponent<Ani_Rotate>();
        spin->speed = i == 0 ? 70.0f : -70.0f;
        // A quarter turn apart, so one of them always shows its face.
        ring->gameObject()->transform().SetLocalEulerAngles({0, i == 0 ? 0.0f : 90.0f, 0});
    }
}

WelcomeAinm* Stage(engine::GameObject* root) {
    auto* stage = Node(root, "WelcomeAinm", FromTop({540, kStageY}, {1080, 500}));
    auto* anim = stage->AddComponent<WelcomeAinm>();
    anim->moveSpeed = 5;
    anim->moveDistance = kWalk;
    Plain(stage, "Road", {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 22}, {0, kFeetY + 4}}, Hex(0x3a2a48));
    Plain(stage, "RoadEdge", {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 4}, {0, kFeetY + 4}},
          Hex(0xffd54a, 0.35f));

    // The heroes walk ahead of the boss on the way out and behind it on the way back.
    const float firstHeroX = kBossStartX - kBossGap - kHeroGap * 3;
    for (int i = 0; i < 4; ++i) {
        PixelCharacter* hero = Figure(stage, kHeroes[i], std::string("T/Pixel/") + kHeroes[i],
                                      firstHeroX + kHeroGap * i, kHeroPx);
        anim->heros.push_back(hero);
        // The ring the hero holds up on the way back.
        auto* ring = Picture(hero->gameObject(), std::string("ring_") + kHeroes[i], kHeroRings[i],
                             {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {76, 76}, {0, kFrame * kHeroPx + 34}});
        ring->gameObject()->SetActive(false);
        anim->rings.push_back(ring->gameObject());
    }
    anim->boss = Figure(stage, "boss", "T/Pixel/boss", kBossStartX, kBossPx);
    engine::GameObject* bossGo = anim->boss->gameObject();
    const glm::vec2 bubble{kBubbleSide, kFrame * kBossPx + 30};
    anim->bossTalk = Bubble(bossGo, "bossTalk", "戒指都是我的！", "UI_Welcome_BossTalk", bubble);
    // Under the turned boss the second bubble is turned back, so it reads the right way
    // and sits on the same side of its head.
    anim->bossTalkSOS =
        Bubble(bossGo, "bossTalkSOS", "救命啊！", "UI_Welcome_BossTalkSOS", {-bubble.x, bubble.y});
    anim->bossTalkSOS->gameObject()->transform().SetLocalRotation(kHalfTurn);
    // Both wait for the walk to begin.
    anim->bossTalk->gameObject()->SetActive(false);
    anim->bossTalkSOS->gameObject()->SetActive(false);
    return anim;
}

engine::GameObject* CreditsPanel(engine::GameObject* root, UICtrl_Welcome* ctrl) {
    auto* panel = Node(root, "panel_zz", Fill());
    // A dialog: over the gold counter and everything else of the screens.
    dialogs::OwnLayer(panel, dialogs::ModalLayer);
    auto* win = DialogWindow(panel, {900, 1100});
    Localize(Label(win, "txtZzTitle", "制作人员", font::Title, color::Title, FromTop({450, 110}, {760, 90})),
             "UI_Welcome_About");
    SkinImage(win, "Divider", "Divider", FromTop({450, 180}, {700, 8}));
    struct Line {
        const char* role;
        const char* roleKey;
        const char* who;
        const char* whoKey;
    };
    const Line lines[] = {
        {"策划与程序", "KEY_Credits_Design", "铸戒师工作室", "KEY_Credits_Studio"},
        {"像素美术", "KEY_Credits_Art", "炉火生成器", "KEY_Credits_Generator"},
        {"音效与音乐", "KEY_Credits_Sound", "炉火生成器", "KEY_Credits_Generator"},
        {"特别感谢", "KEY_Credits_Thanks", "每一位来试玩的勇者", "KEY_Credits_Players"},
    };
    float y = 270;
    for (const Line& l : lines) {
        Localize(Label(win, "txtRole", l.role, font::Small, color::Muted, FromTop({450, y}, {760, 50})), l.roleKey);
        Localize(Label(win, "txtWho", l.who, font::Heading, color::Text, FromTop({450, y + 58}, {760, 64})),
                 l.whoKey);
        y += 165;
    }
    engine::Button* close =
        SkinButton(win, "btnClose_Zz", ButtonKind::Gold, "关闭", FromTop({450, 960}, {360, 120}));
    Localize(ButtonLabel(close), "UI_Welcome_Close");
    close->onClick.Add([ctrl] { ctrl->OnClickClose_Zz(); });
    panel->SetActive(false);
    return panel;
}

}  // namespace

engine::GameObject* BuildUI_Welcome(engine::GameObject* canvas) {
    auto* root = ScreenRoot(canvas, "UI_Welcome");
    auto* ctrl = root->AddComponent<UICtrl_Welcome>();
    BuildNightSky(root, kStageY + kFeetYFromTop);

    // Anywhere on the screen starts the game; the buttons above it take their own taps.
    auto* tap = Plain(root, "btnClick", Fill(), {0, 0, 0, 0});
    tap->raycastTarget = true;
    auto* tapBtn = tap->gameObject()->AddComponent<engine::Button>();
    tapBtn->transition = engine::Selectable::Transition::None;
    tapBtn->onClick.Add([ctrl] { ctrl->OnClick(); });

    Title(root);
    Stage(root);

    auto* hint = Label(root, "txtTapToStart", "点击任意位置开始", font::Heading, color::Title,
                       FromTop({540, 1540}, {900, 80}));
    Localize(hint, "UI_Welcome_TapToStart");
    auto* beat = hint->gameObject()->AddComponent<Anim_Heart>();
    beat->maxScale = {1.07f, 1.07f, 1};
    beat->minScale = {1, 1, 1};
    beat->animationDuration = 0.25f;
    beat->intervalDuration = 0.9f;

    engine::Button* about =
        SkinButton(root, "btn_Zz", ButtonKind::Secondary, "制作人员", FromTop({230, 1790}, {320, 116}));
    Localize(ButtonLabel(about), "UI_Welcome_About");
    about->onClick.Add([ctrl] { ctrl->OnClick_Zz(); });

    ctrl->panel_zz = CreditsPanel(root, ctrl);
    root->SetActive(false);
    return root;
}

}  // namespace rf
