// The driver on the real furnaces: a drag moves a bought part through the
// furnace's own drag code, and the dump reports the current hero's furnace.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DriverScene.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "framework/data/PlayerData.h"
#include "framework/units/ObjectPool.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "game/driver/ScriptParser.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/IRongLuObjBase.h"
#include "game/furnace/RongLuCtrl.h"
#include "game/furnace/RongLuGroup.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/services/ModelService.h"

namespace drivertest {
namespace {

using Json = nlohmann::json;

// Runs scripts against the real furnace group, with no UI and no LoadTimer, so the quiet machine
// stays in Load until SelectHero moves it.
class FurnaceDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        out = std::filesystem::path(engine::Application::persistentDataPath()) / "driver-furnace";
        std::filesystem::remove_all(out);
        rf::PlayerData::LoadOrCreateNew("");
        // The models must be loaded before the loop below makes a pool for each of them and before
        // Buy looks one up by id.
        rf::ModelService::Create().LoadData(engine::Resources::LoadText("Cfg/model")->text);
        // This setting is shared by all physics queries, which is why TearDown resets it.
        engine::Physics2D::SetQueriesStartInColliders(false);
        h = std::make_unique<rftest::Headless>([this] {
            auto scene = std::make_unique<engine::Scene>("Furnaces");
            engine::Scene::SetActive(scene.get());
            engine::Scene::BuildScope build(*scene);
            auto* cam = scene->CreateObject("Main Camera");
            cam->SetTag("MainCamera");
            cam->transform().SetPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
            world = scene->CreateObject("World");
            world->AddComponent<rf::WarTimer>();
            world->AddComponent<rf::UnitContaner>();
            world->AddComponent<rf::GameMgr>();
            // The group, like world and fsmMgr, belongs to the scene, so these pointers are good
            // only until h is reset.
            group = rf::BuildFurnaceGroup(world)->GetComponent<rf::RongLuGroup>();
            auto* root = scene->CreateObject("GameRoot");
            fsmMgr = root->AddComponent<rf::T_FsmMgr>();
            fsmMgr->SetEnabled(false);
            fsmMgr->fsm = QuietMachine(root);
            return scene;
        });
        auto* reg = world->GetComponent<rf::UnitContaner>();
        auto pool = [&](const std::string& name, const std::string& path) {
            // InitPool runs on the pool stored in the map, reached through the iterator that
            // insert_or_assign returns, not on the temporary. A second call with the same name
            // would replace the first pool.
            reg->pools.insert_or_assign(name, rf::ObjectPool(path, world)).first->second.InitPool(0);
        };
        pool(rf::AtomCtrl::PoolName, rf::FurnaceTemplatePaths::Atom);
        for (auto& [id, vo] : rf::ModelService::Instance->dataDict) pool(id, vo.perfab);
        group->Init();
        h->Frames(1);
    }
    void TearDown() override {
        // The engine goes first, so the scene is torn down while the physics settings and player
        // data it was built with are still in place.
        h.reset();
        engine::Input::Reset();
        engine::Physics2D::ResetSettings();
        rf::PlayerData::ResetForTests();
        std::filesystem::remove_all(out);
    }
    // Plays the script, then a dump added on a line of its own, and returns the parsed d.json. The
    // added newline lets callers leave out theirs. The dump itself takes no frame, so it shows the
    // state right after the last command. If no file was written, the parser throws on the empty
    // text and the test fails there.
    Json RunAndDump(const std::string& script) {
        rf::ScriptParser::Result parsed = rf::ScriptParser::Parse(script + "\ndump d\n");
        EXPECT_TRUE(parsed.ok());
        rf::ScriptDriver driver(h->engine(), {"f.rf", out.string()});
        rf::ScriptDriver::Result r = driver.Run(parsed.commands);
        EXPECT_EQ(r.exitCode, 0) << r.message;
        std::ifstream in(out / "d.json");
        std::stringstream ss;
        ss << in.rdbuf();
        return Json::parse(ss.str());
    }
    rf::IRongLuObjBase* Buy(rf::RongLuCtrl* f, const std::string& id, glm::vec2 at) {
        f->CreateModel(rf::ModelService::Instance->GetModelInfo(id));
        // The furnace appends the new part to its list and keeps ownership; the caller gets a
        // plain pointer to the last entry. The position set next is relative to the part's parent.
        rf::IRongLuObjBase* p = f->rongLuObjBases.back().get();
        p->transform().SetLocalPosition(glm::vec3(at, 0.0f));
        return p;
    }
    // Walks the machine from Load to MissionInfo. Each event has a path only from the state the
    // one before it reached, so the order matters and the helper works once per test. Only the
    // last event carries the hero's id.
    void SelectHero(const std::string& heroId) {
        using E = rf::FsmEvt;
        auto p = rf::NewEvtParam();
        (*p)["HeroId"] = heroId;
        fsmMgr->SendEvt(rf::FsmMsg<E>(E::LoadCfgFinish, rf::NewEvtParam()));
        fsmMgr->SendEvt(rf::FsmMsg<E>(E::LoginSuccess, rf::NewEvtParam()));
        fsmMgr->SendEvt(rf::FsmMsg<E>(E::SelectHero, p));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(fsmMgr->GetCurrStatus(), rf::FsmEnumStatus::MissionInfo);
    }

    std::unique_ptr<rftest::Headless> h;
    std::filesystem::path out;
    engine::GameObject* world = nullptr;
    rf::RongLuGroup* group = nullptr;
    rf::T_FsmMgr* fsmMgr = nullptr;
};

// No furnace has been put on view and the machine is still in Load, so neither source of a furnace
// applies.
TEST_F(FurnaceDumpTest, NoFurnaceOnViewAndNoHeroMeansNone) {
    EXPECT_TRUE(RunAndDump("frames 1")["furnace"].is_null());
}

TEST_F(FurnaceDumpTest, DragMovesABoughtPartAndTheDumpShowsIt) {
    rf::RongLuCtrl* f = group->GetRongLu("xiaomu");
    f->SetStatus(rf::RongLuStatus::Load);
    f->SetNeed(rf::AtomPowerType::Normal, 40);
    rf::IRongLuObjBase* part = Buy(f, "jiasu", {-2.0f, -2.0f});
    h->Frames(1);
    // The part lives in the furnace's own physics world.
    engine::Collider2D* under = engine::PhysicsWorld2D::For(*f->gameObject())
                                    .OverlapPoint({-2.0f, -2.0f}, engine::Physics2D::DefaultRaycastLayers);
    // The drag begins with a press on the part, so another collider on top at that spot would be
    // grabbed in its place.
    ASSERT_TRUE(under && under->gameObject() == part->gameObject()) << "the spot must show only the part";

    Json d = RunAndDump("drag RongLu_xiaomu/jiasu 1.5 -3");
    glm::vec3 local = part->transform().localPosition();
    // The drag's target is a world point, so the world position is checked here, while the dump's
    // pos is compared with the local position further down.
    EXPECT_NEAR(part->transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(part->transform().position().y, -3.0f, 1e-3f);
    // The furnace was set to Load above, but by the time of the dump it reports Stop.
    Json want = Json::parse(R"({"id": "xiaomu", "status": "Stop",
                                "NeedML": {"Normal": 40}, "HasML": {},
                                "seed": 0, "layout": [], "upgrades": [0, 0, 0], "atoms": 0})");
    Json got = d["furnace"];
    ASSERT_EQ(got["parts"].size(), 1u) << got;
    Json pos = got["parts"][0]["pos"];
    ASSERT_EQ(pos.size(), 3u);
    EXPECT_NEAR(pos[0].get<double>(), local.x, 1e-5);
    EXPECT_NEAR(pos[1].get<double>(), local.y, 1e-5);
    EXPECT_NEAR(pos[2].get<double>(), local.z, 1e-5);
    // The position has been compared with a tolerance, so it is removed to let the rest be
    // compared exactly. The uuid differs for each part and is therefore taken from the part
    // itself.
    got["parts"][0].erase("pos");
    want["parts"] = Json::array({Json{{"id", "jiasu"}, {"uuid", part->uuid}}});
    EXPECT_EQ(got, want);
    // The usual text form of a UUID has 32 hex digits and 4 hyphens.
    EXPECT_EQ(part->uuid.size(), 36u);
}

// The first dump shows that the furnace on view is used while no hero is chosen. Without that
// step, the second dump couldn't show that the hero's furnace takes precedence. Its parts are
// empty because nothing was bought for aqing.
TEST_F(FurnaceDumpTest, TheHeroOfTheFlowWinsOverTheFurnaceOnView) {
    group->GetRongLu("xiaomu")->SetStatus(rf::RongLuStatus::Load);
    EXPECT_EQ(RunAndDump("frames 1")["furnace"]["id"], "xiaomu");
    SelectHero("aqing");
    Json f = RunAndDump("frames 1")["furnace"];
    EXPECT_EQ(f["id"], "aqing");
    EXPECT_EQ(f["parts"], Json::array());
}

// The flow does reach MissionInfo with an id, but no furnace matches it, so the dump must not come
// out null.
TEST_F(FurnaceDumpTest, AHeroWithoutAFurnaceFallsBackToTheOneOnView) {
    group->GetRongLu("xiaomu")->SetStatus(rf::RongLuStatus::Load);
    SelectHero("nobody");
    EXPECT_EQ(RunAndDump("frames 1")["furnace"]["id"], "xiaomu");
}

}  // namespace
}  // namespace drivertest
