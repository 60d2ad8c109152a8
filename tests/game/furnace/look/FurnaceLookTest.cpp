// The furnace as the player sees it: a hero's board with bought parts under
// the game's main camera, run for a second and photographed at 540 x 960
// (furnacelook_<hero>.png in the build folder). Every part and atom shows
// its generated picture untinted and covering its collider, the lenses'
// glows carry their light's colour, the three kinds of atom come out in
// three different hues on the screenshot, and none of the look has a
// collider of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "framework/bus/EventBus.h"
#include "framework/data/PlayerData.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/TouJing.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/services/ModelService.h"
#include "support/Headless.h"

namespace {

using engine::GameObject;
using rf::AtomPowerType;

const glm::vec4 kWhite{1.0f};

struct Bought {
    const char* id;
    glm::vec2 at;
};

struct LookCase {
    const char* hero;
    std::vector<Bought> parts;
    // Where to set out a still atom of each kind (Normal, FengMo, TuLong) for the picture.
    glm::vec2 showcase[3];
};

const LookCase kCases[] = {
    {"sangsang",
     {{"jieshou", {2.6f, 4.2f}},
      {"fenlie", {-1.0f, -1.5f}},
      {"jiasu", {2.4f, -3.0f}},
      {"tj_jq", {-2.3f, -2.6f}},
      {"tj_fenmo", {-0.3f, 1.2f}},
      {"tj_tulong", {2.2f, 1.6f}}},
     {{-1.6f, 3.4f}, {-0.6f, 3.4f}, {0.4f, 3.4f}}},
    {"yueying",
     {{"jieshou", {-2.6f, 4.4f}}, {"tj_fenmo", {-0.8f, -1.8f}}, {"jiasu", {1.8f, -3.6f}}},
     {{-2.2f, -4.2f}, {-1.2f, -4.2f}, {-0.2f, -4.2f}}},
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.hero;
}

// The picture each part template shows.
std::string PictureOf(const rf::IRongLuObjBase& part) {
    std::string name = part.gameObject()->name();
    if (!part.RObjid.empty()) name = part.RObjid;
    if (name == "YongGan") return "T/Model/YongGanBar";
    return "T/Model/" + name;
}

// The world box of a sprite renderer, and of a collider on an unscaled, unturned part.
engine::Rect SpriteBox(const engine::SpriteRenderer& sr) {
    engine::Rect r;
    EXPECT_TRUE(sr.GetWorldBounds(r));
    return r;
}

engine::Rect ColliderBox(const GameObject& go) {
    glm::vec3 p = go.transform().position();
    if (auto* c = go.GetComponent<engine::CircleCollider2D>())
        return {p.x - c->radius(), p.y - c->radius(), 2 * c->radius(), 2 * c->radius()};
    auto* b = go.GetComponent<engine::BoxCollider2D>();
    EXPECT_NE(b, nullptr) << go.name();
    glm::vec2 s = b ? b->size() : glm::vec2(0.0f);
    return {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
}

// The picture covers the collider (a little slack for the edge's anti-aliasing) without being much larger.
void ExpectCovers(const engine::Rect& look, const engine::Rect& col, const std::string& what) {
    const float slack = 0.02f;
    EXPECT_LE(look.x, col.x + slack) << what;
    EXPECT_LE(look.y, col.y + slack) << what;
    EXPECT_GE(look.xMax(), col.xMax() - slack) << what;
    EXPECT_GE(look.yMax(), col.yMax() - slack) << what;
    EXPECT_LT(look.width, col.width * 1.4f) << what;
}

// Hue in degrees of the bright, coloured pixels of a disc of the screenshot.
double DiscHue(const engine::Texture2D& shot, glm::vec2 centre, float radius) {
    double x = 0, y = 0;
    const auto& px = shot.pixels();
    for (int py = static_cast<int>(centre.y - radius); py <= static_cast<int>(centre.y + radius); ++py)
        for (int pxl = static_cast<int>(centre.x - radius); pxl <= static_cast<int>(centre.x + radius);
             ++pxl) {
            if (pxl < 0 || py < 0 || pxl >= shot.width() || py >= shot.height()) continue;
            if (glm::length(glm::vec2(pxl, py) - centre) > radius) continue;
            size_t i = (static_cast<size_t>(py) * shot.width() + pxl) * 4;
            double r = px[i] / 255.0, g = px[i + 1] / 255.0, b = px[i + 2] / 255.0;
            double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
            if (mx < 0.35 || d < 0.1) continue;  // the digits and the ground
            double h =
                mx == r ? std::fmod((g - b) / d + 6, 6) : (mx == g ? (b - r) / d + 2 : (r - g) / d + 4);
            x += std::cos(h * M_PI / 3) * d;
            y += std::sin(h * M_PI / 3) * d;
        }
    double deg = std::atan2(y, x) * 180 / M_PI;
    return deg < 0 ? deg + 360 : deg;
}

double HueApart(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// The game's main camera over one hero's furnace, with the bus, the game
// clock, the registry, the merge manager and the catalogue's pools.
class FurnaceScene {
protected:
    rftest::Headless h;
    GameObject* root = nullptr;
    rf::UnitContaner* reg = nullptr;
    GameObject* furnace = nullptr;
    rf::RongLuCtrl* ctrl = nullptr;
    engine::Camera* camera = nullptr;

    void Build(const std::string& hero) {
        engine::Screen::SetSize(540, 960);
        engine::Time::SetVirtualFrameTime(rf::kPhysicsStep);
        engine::Time::SetFixedDeltaTime(rf::kPhysicsStep);
        rf::RegisterFurnaceTemplates();
        engine::Physics2D::SetQueriesStartInColliders(false);
        rf::PlayerData::LoadOrCreateNew("");
        rf::ModelService::Create().LoadData(engine::Resources::LoadText("Cfg/model")->text);

        // 19.2 world units tall, 100 reference pixels a unit.
        GameObject* cam = h.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;

        root = h.scene().CreateObject("Root");
        root->AddComponent<rf::EventBus>();
        root->AddComponent<rf::WarTimer>();
        reg = root->AddComponent<rf::UnitContaner>();
        root->AddComponent<rf::GameMgr>();
        auto pool = [&](const std::string& name, const std::string& path) {
            reg->pools.insert_or_assign(name, rf::ObjectPool(path, root)).first->second.InitPool(0);
        };
        pool(rf::AtomCtrl::PoolName, rf::FurnaceTemplatePaths::Atom);
        for (auto& [id, vo] : rf::ModelService::Instance->dataDict) pool(id, vo.perfab);
        furnace = rf::BuildFurnace(root, *rf::FindBoard(hero));
        ctrl = furnace->GetComponent<rf::RongLuCtrl>();
        ctrl->Init();
        h.Frame();
    }
    void TearDown() {
        rf::PlayerData::ResetForTests();
        engine::Physics2D::ResetSettings();
    }
    // Every part, fixed or bought, shows its picture untinted over its collider.
    void ExpectPartLooks() {
        for (auto& ref : ctrl->rongLuObjBases) {
            rf::IRongLuObjBase* part = ref.get();
            ASSERT_NE(part, nullptr);
            std::string what = part->gameObject()->name();
            if (part->gameObject()->name() == "FaShe") {
                auto* sr = part->modelView->GetComponent<engine::SpriteRenderer>();
                ASSERT_NE(sr, nullptr);
                EXPECT_EQ(sr->sprite->name, "T/Model/FaShe");
                EXPECT_EQ(sr->color, kWhite);
                continue;
            }
            ASSERT_NE(part->modelView, nullptr) << what;
            engine::SpriteRenderer* art = nullptr;
            if (auto* lens = dynamic_cast<rf::TouJing*>(part)) {
                // The lens colours its glow (the model); the glass inside keeps its colours.
                GameObject* glass = part->modelView->FindDescendant("Glass");
                ASSERT_NE(glass, nullptr) << what;
                art = glass->GetComponent<engine::SpriteRenderer>();
                ASSERT_EQ(lens->spriteRenderer.get(), part->modelView->GetComponent<engine::SpriteRenderer>())
                    << what;
                glm::vec4 expected = kWhite;
                if (lens->mAtomPowerType == AtomPowerType::FengMo) expected = {1, 0, 0, 1};
                if (lens->mAtomPowerType == AtomPowerType::TuLong)
                    expected = {1, 0.92156863f, 0.015686275f, 1};
                EXPECT_EQ(lens->spriteRenderer->color, expected) << what;
                EXPECT_EQ(lens->spriteRenderer->sprite->name, "T/Board/LensGlow") << what;
            } else {
                art = part->modelView->GetComponent<engine::SpriteRenderer>();
            }
            ASSERT_NE(art, nullptr) << what;
            ASSERT_NE(art->sprite, nullptr) << what;
            ASSERT_NE(art->sprite->texture, nullptr) << what;
            EXPECT_EQ(art->sprite->name, PictureOf(*part)) << what;
            EXPECT_EQ(art->color, kWhite) << what;
            if (part->gameObject()->transform().eulerAngles().z == 0)
                ExpectCovers(SpriteBox(*art), ColliderBox(*part->gameObject()), what);
        }
    }
    // Every atom shows the look of its power type, untinted, over its collider.
    void ExpectAtomLooks() {
        for (auto* a : furnace->GetComponentsInChildren<rf::AtomCtrl>()) {
            for (size_t t = 0; t < a->view.size(); ++t)
                EXPECT_EQ(a->view[t]->activeSelf(), t == static_cast<size_t>(a->powerType));
            auto* sr = a->view[static_cast<size_t>(a->powerType)]->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sr, nullptr);
            ASSERT_NE(sr->sprite, nullptr);
            ASSERT_NE(sr->sprite->texture, nullptr);
            EXPECT_EQ(sr->sprite->name,
                      "T/Atom/" + std::string(a->powerType == AtomPowerType::Normal   ? "Normal"
                                              : a->powerType == AtomPowerType::FengMo ? "FengMo"
                                                                                      : "TuLong"));
            EXPECT_EQ(sr->color, kWhite);
            float r = a->coll->radius() * a->transform().localScale().x;
            glm::vec3 p = a->transform().position();
            engine::Rect look = SpriteBox(*sr), body{p.x - r, p.y - r, 2 * r, 2 * r};
            EXPECT_TRUE(look.x <= body.x && look.xMax() >= body.xMax() && look.width < 2.2f * body.width)
                << "an atom's picture, its glow included, is about twice its collider";
        }
    }
    std::string Shoot(const std::string& name) {
        std::string path = std::string(RINGFORGE_TEST_BINARY_DIR) + "/" + name + ".png";
        EXPECT_TRUE(engine::RenderSystem::For(h.scene()).SaveScreenshot(path));
        return path;
    }
};

class FurnaceLook : public ::testing::TestWithParam<LookCase>, public FurnaceScene {
protected:
    void SetUp() override { Build(GetParam().hero); }
    void TearDown() override { FurnaceScene::TearDown(); }

    void Buy(const Bought& b) {
        ctrl->CreateModel(rf::ModelService::Instance->GetModelInfo(b.id));
        ctrl->rongLuObjBases.back()->transform().SetLocalPosition(glm::vec3(b.at, 0.0f));
    }

    // Still atoms of the three kinds, powers 1, 3 and 6, for the picture.
    std::vector<rf::AtomCtrl*> Showcase() {
        std::vector<rf::AtomCtrl*> out;
        for (int i = 0; i < 3; ++i) {
            glm::vec3 at(GetParam().showcase[i], 0.0f);
            auto* a = dynamic_cast<rf::AtomCtrl*>(reg->GetNewUnit(rf::AtomCtrl::PoolName, rf::UnitForce::G1,
                                                                  furnace, at, glm::vec3(0.0f), false));
            a->PlaceAt(at);
            a->Reset();
            a->SetDirect({0, 0});
            out.push_back(a);
        }
        h.Frame();  // a clone's start-up step resets its type; set the looks after it
        const int powers[3] = {1, 3, 6};
        for (int i = 0; i < 3; ++i) {
            out[i]->SetPower(powers[i]);
            out[i]->SetPowerType(static_cast<AtomPowerType>(i));
        }
        h.Frame();
        return out;
    }
};

TEST_P(FurnaceLook, PartsAndAtomsShowTheirPicturesAndTheAtomKindsStandApart) {
    const LookCase& c = GetParam();
    for (const Bought& b : c.parts) Buy(b);
    h.Frame();
    ctrl->SetStatus(rf::RongLuStatus::Running);
    h.Frames(60);  // a second of the furnace: the first atoms are out
    std::vector<rf::AtomCtrl*> shown = Showcase();

    // The board's own look: its backdrop fills the camera's view, the frame and
    // the dressed walls draw beams, and none of it has a collider.
    GameObject* backdrop = furnace->FindDescendant("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    auto* bg = backdrop->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->sprite, nullptr);
    EXPECT_EQ(bg->sprite->name, "T/Board/" + std::to_string(rf::FindBoard(c.hero)->backdrop));
    engine::Rect view = SpriteBox(*bg);
    EXPECT_NEAR(view.width, 10.8f, 1e-3f);
    EXPECT_NEAR(view.height, 19.2f, 1e-3f);
    for (const char* trim : {"Backdrop", "Frame"}) {
        GameObject* go = furnace->FindDescendant(trim);
        ASSERT_NE(go, nullptr) << trim;
        EXPECT_TRUE(go->GetComponentsInChildren<engine::Collider2D>(true).empty()) << trim;
    }
    int beams = 0;
    for (auto& ch : furnace->children()) {
        if (ch->name() != "Wall") continue;
        GameObject* look = ch->FindDescendant("Look");
        GameObject* plainLook = ch->FindDescendant("Plain");
        ASSERT_NE(plainLook, nullptr);
        auto* plain = plainLook->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(plain, nullptr);
        EXPECT_FALSE(plain->enabled()) << "a board's walls are drawn by the frame or their beams";
        if (!look) continue;
        ++beams;
        EXPECT_TRUE(look->GetComponentsInChildren<engine::Collider2D>(true).empty());
        for (auto* sr : look->GetComponentsInChildren<engine::SpriteRenderer>()) {
            ASSERT_NE(sr->sprite, nullptr);
            EXPECT_EQ(sr->sprite->name, "T/Board/Beam");
        }
    }
    EXPECT_EQ(beams, static_cast<int>(rf::FindBoard(c.hero)->walls.size()));

    ASSERT_GE(ctrl->rongLuObjBases.size(), c.parts.size() + 1);
    ExpectPartLooks();
    ASSERT_GE(furnace->GetComponentsInChildren<rf::AtomCtrl>().size(), 4u)
        << "the launcher's first atom and the three set out";
    ExpectAtomLooks();

    // The picture: the window's size, and the three atoms set out in three different hues.
    std::string path = Shoot(std::string("furnacelook_") + c.hero);
    auto shot = engine::Texture2D::LoadFile(path);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    double hue[3];
    for (int i = 0; i < 3; ++i) {
        glm::vec3 s = camera->WorldToScreenPoint(shown[i]->transform().position());
        float r = rf::kAtomRadius * shown[i]->transform().localScale().x * 50.0f;  // 50 screen px a unit
        hue[i] = DiscHue(*shot, {s.x, static_cast<float>(shot->height()) - s.y}, r);
    }
    EXPECT_GT(hue[0], 30);  // plain light: gold
    EXPECT_LT(hue[0], 65);
    EXPECT_GT(hue[1], 220);  // seal light: blue-violet
    EXPECT_LT(hue[1], 290);
    EXPECT_TRUE(hue[2] < 30 || hue[2] > 340) << hue[2];  // slayer light: red
    EXPECT_GT(HueApart(hue[0], hue[2]), 15);
}

// Every hero's board with the reference layout of the playability check,
// loaded as the furnace loads a saved layout and run for a second
// (furnacelook_board_<hero>.png): every part shows its picture, and no
// bought part sits on a wall or another part.
class BoardLook : public ::testing::TestWithParam<std::string>, public FurnaceScene {
protected:
    void SetUp() override { Build(GetParam()); }
    void TearDown() override { FurnaceScene::TearDown(); }
};

TEST_P(BoardLook, TheReferenceLayoutShowsEveryPartClearOfTheOthers) {
    std::ifstream f(std::string(RINGFORGE_TEST_ASSETS) + "/../tests/game/scene/boards/layouts/" + GetParam() +
                    ".json");
    ASSERT_TRUE(f) << GetParam();
    std::stringstream text;
    text << f.rdbuf();
    rf::PlayerData::curr->db[ctrl->SaveKey()] = text.str();
    ctrl->SetStatus(rf::RongLuStatus::Load);
    h.Frames(2);
    std::vector<rf::IRongLuObjBase*> bought;
    for (auto& ref : ctrl->rongLuObjBases)
        if (ref && !ref->ByInit) bought.push_back(ref.get());
    ASSERT_FALSE(bought.empty());
    for (rf::IRongLuObjBase* part : bought) {
        glm::vec3 p = part->transform().position();
        engine::Rect box = ColliderBox(*part->gameObject());
        bool round = part->gameObject()->GetComponent<engine::CircleCollider2D>() != nullptr;
        // Points round the collider's outline: only the part itself (and a receiver's aim probe) is there.
        std::set<std::string> touched;
        for (int k = 0; k < 16; ++k) {
            float t = static_cast<float>(k) / 16.0f, ang = t * 2.0f * static_cast<float>(M_PI);
            glm::vec2 q = round ? glm::vec2(p) + box.width / 2 * glm::vec2(std::cos(ang), std::sin(ang))
                                : glm::vec2(box.x + box.width * (k < 8 ? t * 2 : (t - 0.5f) * 2),
                                            k < 8 ? box.y : box.yMax());
            for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(q, ~0u)) {
                GameObject* g = c->gameObject();
                if (g != part->gameObject() && g->transform().parent() != &part->transform())
                    touched.insert(g->name());
            }
        }
        std::string names;
        for (const auto& n : touched) names += " " + n;
        EXPECT_TRUE(touched.empty()) << part->RObjid << " at (" << p.x << ", " << p.y << ") touches" << names;
    }
    h.Frames(60);
    ExpectPartLooks();
    ExpectAtomLooks();
    Shoot("furnacelook_board_" + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Heroes, BoardLook,
                         ::testing::Values("xiaomu", "aqing", "laohei", "sangsang", "tiechui", "yueying",
                                           "longgu", "baiye", "yunzhou", "lvren"));

INSTANTIATE_TEST_SUITE_P(Boards, FurnaceLook, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LookCase>& i) {
                             return std::string(i.param.hero);
                         });

}  // namespace
