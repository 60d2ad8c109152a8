/*
 * Tests how a level is loaded, played and finished on top of the unit registry and its pools. Init
 * gathers the markers under a level, Play spawns a unit for each and then runs the opening
 * routine, and the loaded callback comes last. LevelMgr sits above that: it hides its levels and
 * plays one chosen by id. The trace vector is shared by the fixture and its levels, so opening and
 * loading can be compared as one sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "engine/core/Layers.h"
#include "framework/units/LevelCtrl.h"
#include "framework/units/LevelMgr.h"
#include "framework/units/UnitInitCreator.h"
#include "support/LogCapture.h"

namespace {

using rf::IUnit;
using rf::LevelCtrl;
using rf::UnitForce;
using unitstest::UnitsTest;

// The opening takes two frames and logs both ends, so anything that fails to wait for it shows up
// out of order in the trace. Both trace and reg must be set before Play, as the routine uses them
// without a check.
class TestLevel : public LevelCtrl {
public:
    std::string id;
    std::vector<std::string>* trace = nullptr;
    rf::UnitContaner* reg = nullptr;
    std::string GetLvID() override { return id; }
    engine::Routine StartLevelRoutine() override {
        trace->push_back("opening with " + std::to_string(reg->GetAllUnit().size()) + " units");
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        trace->push_back("opening done");
    }
};

class LevelTest : public UnitsTest {
protected:
    std::vector<std::string> trace;
    IUnit* srcTemplate = nullptr;
    void SetUp() override {
        UnitsTest::SetUp();
        // Gives layer 14 the name of the force the markers use, which the spawn test then looks
        // for on each unit. TearDown clears the name again.
        engine::LayerMask::Define(14, "G3");
        UnitTemplate("Soldier");
        // Three covers the largest demand here: three markers, or two markers and one unit taken
        // by hand.
        Pool("Soldier", "Test/Soldier", 3);
        // The marker's template: only its name matters, the pool of that name spawns.
        auto* tmpl = h.scene().CreateObject("Soldier");
        tmpl->SetActive(false);
        srcTemplate = tmpl->AddComponent<unitstest::TestUnit>();
    }
    void TearDown() override {
        engine::LayerMask::Define(14, "");
        UnitsTest::TearDown();
    }
    // Builds the level and its markers but does not start anything. The caller runs Init and Play
    // itself or leaves that to LevelMgr.
    TestLevel* Level(const std::string& id, std::vector<glm::vec3> markers) {
        auto* go = h.scene().CreateObject("Level_" + id);
        auto* lv = go->AddComponent<TestLevel>();
        lv->id = id;
        lv->trace = &trace;
        lv->reg = reg;
        for (size_t i = 0; i < markers.size(); ++i) {
            auto* m = engine::GameObject::Create("Marker" + std::to_string(i), go);
            m->transform().SetPosition(markers[i]);
            auto* c = m->AddComponent<rf::UnitInitCreator>();
            c->src = srcTemplate;
            c->force = UnitForce::G3;
            if (i == 1) m->SetActive(false);  // inactive markers spawn too
        }
        return lv;
    }
};

TEST_F(LevelTest, MarkersSpawnOneAFrameThenTheOpeningRunsThenTheLevelIsLoaded) {
    auto* lv = Level("L1", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    lv->Init();
    EXPECT_EQ(lv->LevelID, "L1");
    ASSERT_EQ(lv->mUnitInitCreators.size(), 3u);
    LevelCtrl* done = nullptr;
    lv->Play(reg, [&](LevelCtrl* l) {
        done = l;
        trace.push_back("loaded");
    });
    // Sampled right after Play, before a frame: the first marker has already spawned, the other
    // two follow one per frame. The frames after that show that the count stays at 3 through the
    // opening and the loaded callback.
    std::vector<size_t> perFrame{reg->GetAllUnit().size()};
    for (int i = 0; i < 8; ++i) {
        h.Frame();
        perFrame.push_back(reg->GetAllUnit().size());
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 2, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(trace, (std::vector<std::string>{"opening with 3 units", "opening done", "loaded"}));
    EXPECT_EQ(done, lv);
    auto& units = reg->GetAllUnit();
    for (size_t i = 0; i < units.size(); ++i) {
        IUnit* u = units[i].get();
        // Units are registered in marker order, so unit i stands at x = i + 1.
        EXPECT_EQ(u->transform().position(), glm::vec3(static_cast<float>(i + 1), 0, 0));
        EXPECT_EQ(u->objName, "Soldier");
        EXPECT_EQ(u->Force, UnitForce::G3);
        EXPECT_EQ(u->gameObject()->layer(), 14) << "on its force's layer";
        // Spawned units are not children of the level, so hiding the level object would not hide
        // them.
        EXPECT_EQ(u->gameObject()->parent(), nullptr);
        EXPECT_NEAR(glm::distance(u->transform().right(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    }
}

TEST_F(LevelTest, TheManagerHidesEveryLevelAndPlaysOneById) {
    auto* a = Level("A", {});
    auto* b = Level("B", {{0, 0, 0}});
    // Deactivated before Init, so finding both levels shows that the search does not skip inactive
    // ones.
    b->gameObject()->SetActive(false);
    auto* mgr = h.scene().CreateObject("Levels")->AddComponent<rf::LevelMgr>();
    rftest::LogCapture log;
    mgr->Init(reg);
    EXPECT_TRUE(log.Contains("LevelMgr.Init...."));
    EXPECT_EQ(rf::LevelMgr::instance, mgr);
    ASSERT_EQ(mgr->levels.size(), 2u) << "inactive levels are found too";
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());

    try {
        mgr->LoadLevel("C", nullptr);
        // Reached only if the unknown id did not throw. The checks after the catch confirm that
        // the failed load activated no level and spawned nothing.
        ADD_FAILURE();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "未找到关卡：C");
    }
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(reg->GetAllUnit().empty()) << "nothing played";

    bool loaded = false;
    EXPECT_EQ(mgr->LoadLevel("B", [&](LevelCtrl*) { loaded = true; }), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->unitContaner.get(), reg);
    // Enough for the single marker and the two-frame opening.
    h.Frames(4);
    EXPECT_TRUE(loaded);
}

TEST_F(LevelTest, FinishingALevelReturnsEveryUnitAndEffectEvenOthers) {
    FxTemplate("Spark", 10);
    Pool("Spark", "Test/Spark", 1);
    auto* lv = Level("L1", {{1, 0, 0}, {2, 0, 0}});
    lv->Init();
    lv->Play(reg, nullptr);
    h.Frames(5);
    // Taken from the pool by the test, not spawned by a marker. Finish returns it too, since it
    // clears what the registry holds and not just the level's own units.
    IUnit* stray = Take("Soldier");
    reg->GetNewFx("Spark", glm::vec3(0.0f), nullptr);
    lv->Finish();
    EXPECT_FALSE(lv->gameObject()->activeSelf());
    for (auto& u : reg->GetAllUnit()) EXPECT_FALSE(u->gameObject()->activeSelf()) << u->name();
    EXPECT_FALSE(stray->gameObject()->activeSelf());
    // Two marker units and the stray had emptied the pool, so 3 idle means that all of them came
    // back.
    EXPECT_EQ(reg->pools.at("Soldier").idleCount(), 3u);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 1u);
}

}  // namespace
