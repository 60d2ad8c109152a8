/*
 * Checks the furnace's launcher on real physics inside a closed box: the aim line it draws, the
 * shots it times by the furnace clock, and the shots released by a tap. One fixture sets the
 * launcher in the middle of the box, and a second one built on it adds a camera and turns on
 * pointer control. A test changes the launcher, the player's upgrades or the input, lets frames
 * pass, then reads the line's points or the launch messages kept by the log. A shot reaches the
 * log only once the bus has delivered it, so a frame has to pass between firing and counting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FurnaceFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/furnace/JieShouCtrl.h"
#include "game/furnace/TouJing.h"

namespace {

using furnacetest::FurnaceTest;
using rf::AtomCtrl;
using rf::Evts;
using rf::FaSheCtrl;
using rf::ItemID;
using P = rf::FurnaceTemplatePaths;

class LauncherTest : public FurnaceTest {
protected:
    FaSheCtrl* fashe = nullptr;
    float R = 0;  // the reference atom's configured radius

    void SetUp() override {
        FurnaceTest::SetUp();
        // Injected pointer state is global, so it is reset before and after each test.
        engine::Input::Reset();
        WarmAtoms(8);
        // The inner wall faces lie 4 units from the launcher on all four sides; the expected
        // points below are worked out from that.
        Box(4, 4);
        fashe = Part<FaSheCtrl>(P::FaShe, {0, 0});
        Frames(1);
        R = fashe->AtomCtrlCollR;
    }
    void TearDown() override {
        engine::Input::Reset();
        FurnaceTest::TearDown();
    }
    engine::LineRenderer* Line() { return fashe->lineRenderer.get(); }
    glm::vec2 LinePoint(int i) { return glm::vec2(Line()->GetPosition(i)); }
    // Turns about z from an up axis of +y: 90 degrees aims along (-1, 0), and -30 along (0.5,
    // 0.866).
    void Aim(float degrees) { fashe->transform().SetEulerAngles({0, 0, degrees}); }
    // Copies of the launches delivered since the log was last emptied, oldest first.
    std::vector<furnacetest::Seen> Shots() const { return log->Of(Evts::AtomFaShe); }
};

TEST_F(LauncherTest, TheAimLineIsSizedByTheReferenceAtom) {
    EXPECT_EQ(R, rf::kAtomRadius);  // configured radius, not scaled by the atom's power
    EXPECT_EQ(Line()->startWidth, fashe->lineRendererW);
    EXPECT_EQ(Line()->endWidth, fashe->lineRendererW);
    EXPECT_EQ(fashe->maxReflections, 10);
    EXPECT_EQ(FaSheCtrl().lineRendererW, 0.3f);  // the class default; the template draws thinner
    EXPECT_FLOAT_EQ(fashe->AtomCtrlCollR_K, 1.1f);
}

TEST_F(LauncherTest, EachCastReachesAHundredUnits) {
    struct Case {
        float wallFace;  // distance from the launcher to the wall's face
        bool hit;
    } cases[] = {{99.0f, true}, {101.0f, false}};
    for (auto& c : cases) {
        // A second launcher 1000 units up, so that neither its casts nor the box's walls interfere
        // with each other.
        auto* far = Part<FaSheCtrl>(P::FaShe, {0, 1000});
        // The wall is 1 thick and placed by its centre, so the extra 0.5 puts its near face
        // exactly wallFace away.
        engine::GameObject* wall = Wall({0, 1000 + c.wallFace + 0.5f}, {4, 1});
        Frames(1);
        engine::LineRenderer* line = far->lineRenderer.get();
        // A hit makes room for the next cast, which finds nothing on the way back.
        ASSERT_EQ(line->positionCount(), c.hit ? 3 : 2) << c.wallFace;
        if (c.hit) {
            // The tolerance is wider than for the points near the origin because floats around
            // 1100 are about 0.0001 apart.
            EXPECT_NEAR(line->GetPosition(1).y, 1000 + c.wallFace - R * 1.1f, 1e-2f);
        }
        h.scene().Destroy(far->gameObject());
        // The wall at 99 would stop the cast of the 101 case if it were still there.
        h.scene().Destroy(wall);
        Frames(1);
    }
}

TEST_F(LauncherTest, TheAimLineShowsTheBouncesTheRayUpgradesAdd) {
    struct Case {
        int64_t rayLv;
        // With maxReflections at 10 the line has 12 points, the launcher's own included, and each
        // upgrade level adds one: level 5 gives 17.
        int points;
    } cases[] = {{0, 12}, {2, 14}, {5, 17}};
    for (auto& c : cases) {
        // The old level is taken out first, so that the bag holds exactly this case's level and
        // not a sum with the one before.
        rf::PlayerData::curr->bag.erase(ItemID::Update_RayLv);
        rf::PlayerData::curr->AddItem(ItemID::Update_RayLv, c.rayLv);
        Frames(1);
        EXPECT_EQ(Line()->positionCount(), c.points) << c.rayLv;
    }
    // Straight up and down between the top and bottom walls, each point an
    // atom's radius (and 10 % more) off the wall.
    float off = R * 1.1f;
    EXPECT_EQ(LinePoint(0), glm::vec2(0, 0));
    EXPECT_NEAR(LinePoint(1).y, 4 - off, 1e-4f);
    EXPECT_NEAR(LinePoint(2).y, -4 + off, 1e-4f);
    EXPECT_NEAR(LinePoint(3).y, 4 - off, 1e-4f);
    EXPECT_NEAR(LinePoint(1).x, 0, 1e-4f);
    EXPECT_EQ(Line()->GetPosition(1).z, 0.0f);
}

TEST_F(LauncherTest, TheAimLineReflectsLikeTheAtoms) {
    Aim(-30);  // up axis (sin 30°, cos 30°)
    Frames(1);
    ASSERT_EQ(Line()->positionCount(), 12);
    float off = R * 1.1f;
    // The expected direction of the next cast, starting as the launcher's up axis and mirrored at
    // each wall.
    glm::vec2 d(0.5f, 0.8660254f);
    for (int i = 1; i < Line()->positionCount(); ++i) {
        // Points whose |x| is 4 - off belong to a side wall, the others to the top or bottom one;
        // the normal n points into the box.
        glm::vec2 p = LinePoint(i);
        // The wall it lies off, and the surface normal there.
        glm::vec2 n = std::fabs(std::fabs(p.x) - (4 - off)) < 1e-3f ? glm::vec2(p.x > 0 ? -1 : 1, 0)
                                                                    : glm::vec2(0, p.y > 0 ? -1 : 1);
        // A drawn point is the hit moved off the wall along its normal, not back along the ray.
        // Undoing that shift gives the spot on the wall, and only the leg from the previous point
        // to that spot runs exactly along d.
        glm::vec2 hit = p - n * off;
        glm::vec2 leg = glm::normalize(hit - LinePoint(i - 1));
        EXPECT_NEAR(glm::distance(leg, d), 0.0f, 1e-3f) << i;  // the cast went along the last direction
        // At the top wall n is (0, -1), so (0.5, 0.866) becomes (0.5, -0.866).
        d = d - 2.0f * glm::dot(d, n) * n;                     // and the next one is its mirror
    }
}

TEST_F(LauncherTest, TheAimLineEndsAtAReceiverAndPassesThroughLenses) {
    Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {0, 1});
    Frames(1);
    EXPECT_NEAR(LinePoint(1).y, 4 - R * 1.1f, 1e-4f);  // the lens is no obstacle
    auto* rec = Part<rf::JieShouCtrl>(P::ModelPrefix + "jieshou", {0, 2});
    Frames(1);
    // The launcher and the receiver are the only points: the line does not bounce off a receiver.
    ASSERT_EQ(Line()->positionCount(), 2);
    float probe = 0.35f * 1.02f;  // the receiver's aim-stop circle
    // The circle's edge is at 2 - 0.357 = 1.643, and the point stops the usual 1.1 radii short of
    // it.
    EXPECT_NEAR(LinePoint(1).y, 2 - probe - R * 1.1f, 1e-3f);
    h.scene().Destroy(rec->gameObject());
    Frames(2);
    EXPECT_EQ(Line()->positionCount(), 12);
}

TEST_F(LauncherTest, NothingIsDrawnOrFiredWithoutAPlayerSaveOrAReferenceAtom) {
    // The frames of SetUp have already drawn a line. Emptied by hand, it can only fill again if
    // the launcher draws.
    Line()->SetPositionCount(0);
    rf::PlayerData::ResetForTests();
    fashe->StartRun();
    Frames(150);
    EXPECT_EQ(Line()->positionCount(), 0);
    EXPECT_EQ(Shots().size(), 0u);
    // The save is back before the reference atom is taken away, so each half of the test lacks
    // just one of the two. The launcher is still running from StartRun above.
    rf::PlayerData::LoadOrCreateNew("");
    fashe->src = nullptr;
    Frames(150);
    EXPECT_EQ(Line()->positionCount(), 0);
    EXPECT_EQ(Shots().size(), 0u);
}

// --- timed mode -------------------------------------------------------------------

TEST_F(LauncherTest, TheTimedLauncherFiresOncePerSecondOfRealTimeWhileRunning) {
    Frames(FramesIn(1.5));
    EXPECT_EQ(Shots().size(), 0u);  // stopped: no shot
    fashe->StartRun();
    std::vector<float> times;
    // Shots fall at the start and just after 1, 2 and 3 seconds. The spare 0.3 absorbs the up to
    // one frame by which each shot may come late, without reaching a fifth.
    const int frames = FramesIn(3.3);
    for (int i = 0; i < frames; ++i) {
        float before = fashe->lastCreateTime;
        Frames(1);
        // A new lastCreateTime marks a shot in the very frame it is made, without waiting for the
        // bus.
        if (fashe->lastCreateTime != before) times.push_back(fashe->lastCreateTime);
    }
    ASSERT_EQ(times.size(), 4u);
    // The first shot comes in the first frame; each next one in the first frame past a second.
    EXPECT_NEAR(times[0], Now() - (frames - 1) * kFrame, 0.005f);
    for (size_t i = 1; i < times.size(); ++i) {
        // Subtracted as doubles, so that a gap barely over a second is not rounded down to one.
        EXPECT_GT(static_cast<double>(times[i]) - times[i - 1], 1.0);
        EXPECT_LT(times[i] - times[i - 1], 1.0 + kFrame + 0.001);
    }
    Frames(1);
    EXPECT_EQ(Shots().size(), 4u);
    fashe->StopRun();
    size_t n = Shots().size();
    Frames(FramesIn(2.5));
    EXPECT_EQ(Shots().size(), n);
}

TEST_F(LauncherTest, PausingTheGameHoldsTheTimedShotsUntilItGoesOn) {
    // A paused furnace stands still as a whole, its launcher too: the run
    // picks up where it stood, with no burst of shots made up at once.
    Frames(FramesIn(1.5));
    fashe->StartRun();
    // One frame to fire, one to deliver the message.
    Frames(2);
    ASSERT_EQ(Shots().size(), 1u);
    engine::Time::SetTimeScale(0);
    // At time scale 0 the furnace clock stands still, so these 2.5 seconds count nothing towards
    // the next shot.
    Frames(FramesIn(2.5));
    EXPECT_EQ(Shots().size(), 1u);
    engine::Time::SetTimeScale(1);
    // Just over a second of running time is enough for one more shot; had the pause counted, the
    // second would have come at once and a third might have followed.
    Frames(FramesIn(1.01));
    EXPECT_EQ(Shots().size(), 2u);
    EXPECT_EQ(ActiveAtoms().size(), 2u);
}

TEST_F(LauncherTest, ATimedShotIsAPowerOneAtomAlongTheUpAxisWithTheUpgradedLimit) {
    struct Case {
        int64_t mlMaxLv;
        // The limit is 8 plus the upgrade level, so level 3 gives 11.
        int maxPower;
    } cases[] = {{0, 8}, {3, 11}};
    Aim(90);  // up axis (-1, 0)
    fashe->transform().SetPosition({1, 2, 0});
    for (auto& c : cases) {
        rf::PlayerData::curr->bag.erase(ItemID::Update_MlMaxLv);
        rf::PlayerData::curr->AddItem(ItemID::Update_MlMaxLv, c.mlMaxLv);
        log->seen.clear();
        // Makes a shot due in the very next frame, however recently the case before fired.
        fashe->lastCreateTime = Now() - 2;
        fashe->StartRun();
        Frames(1);
        float firedAt = Now();
        // Stopped right after the firing frame; the frame that follows only delivers the message
        // and moves the atom.
        fashe->StopRun();
        Frames(1);
        auto shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        auto* atom = dynamic_cast<AtomCtrl*>(shots[0].atom);
        ASSERT_NE(atom, nullptr);
        EXPECT_EQ(shots[0].from, fashe);
        ASSERT_TRUE(shots[0].hasPos);
        EXPECT_NEAR(glm::distance(shots[0].pos, glm::vec3(1, 2, 0)), 0.0f, 1e-5f);
        EXPECT_EQ(atom->MaxPower, c.maxPower);
        EXPECT_EQ(atom->power, 1);
        EXPECT_EQ(atom->speed, atom->InitSpeed);
        EXPECT_NEAR(atom->Direct().x, -1.0f, 1e-5f);
        EXPECT_NEAR(atom->Direct().y, 0.0f, 1e-5f);
        // FurnaceStandIn moves only the atoms found under its own object, so an atom with another
        // parent would hang still.
        EXPECT_EQ(atom->gameObject()->parent(), furnace);
        // Made at the launcher, it flew in the step that made it and the next.
        EXPECT_NEAR(glm::distance(atom->transform().position(), glm::vec3(1, 2, 0)), 2 * atom->speed * kFrame,
                    1e-4f);
        EXPECT_FLOAT_EQ(fashe->lastCreateTime, firedAt);
        Frames(20);
        EXPECT_LT(atom->transform().position().x, 0.6f);  // flying left
        // The atom is removed and given frames to go before the next case fires.
        atom->Dead(0);
        Frames(3);
    }
}

// --- pointer mode ----------------------------------------------------------------

class PointerLauncherTest : public LauncherTest {
protected:
    engine::Camera* cam = nullptr;
    void SetUp() override {
        LauncherTest::SetUp();
        auto* go = h.scene().CreateObject("Main Camera");
        go->SetTag("MainCamera");
        // Set back from the z = 0 plane of the furnace, so that world points there can be turned
        // into screen points.
        go->transform().SetPosition({0, 0, -10});
        cam = go->AddComponent<engine::Camera>();
        fashe->isMouseCtrl = true;
        Frames(1);
    }
    glm::vec2 Screen(glm::vec2 world) { return glm::vec2(cam->WorldToScreenPoint(glm::vec3(world, 0.0f))); }
    // Presses for one frame and then releases at the same spot. The press needs a frame of its
    // own, or the launcher would see both in one. Without touch, the mouse is first moved to the
    // spot.
    void Tap(glm::vec2 world, bool touch = false) {
        glm::vec2 s = Screen(world);
        if (touch) {
            engine::Input::InjectTouchBegin(1, s.x, s.y);
            Frames(1);
            engine::Input::InjectTouchEnd(1, s.x, s.y);
        } else {
            engine::Input::InjectMouseMove(s.x, s.y);
            engine::Input::InjectMouseDown(s.x, s.y);
            Frames(1);
            engine::Input::InjectMouseUp(s.x, s.y);
        }
        Frames(2);  // the release, and the delivery of what it sent
    }
};

TEST_F(PointerLauncherTest, TheLauncherTurnsToThePointerAndAimsTheLineThere) {
    glm::vec2 s = Screen({3, 1});
    engine::Input::InjectMouseMove(s.x, s.y);
    Frames(2);
    glm::vec2 expect = glm::normalize(glm::vec2(3, 1));
    // dir has length 1 whatever the pointer's distance: (3, 1) gives about (0.949, 0.316).
    EXPECT_NEAR(fashe->dir.x, expect.x, 1e-3f);
    EXPECT_NEAR(fashe->dir.y, expect.y, 1e-3f);
    EXPECT_EQ(fashe->dir.z, 0.0f);
    EXPECT_NEAR(glm::distance(fashe->transform().up(), fashe->dir), 0.0f, 1e-3f);
    // The first cast meets the right wall at y = 4/3.
    EXPECT_NEAR(LinePoint(1).x, 4 - R * 1.1f, 1e-3f);
    EXPECT_NEAR(LinePoint(1).y, 4.0f / 3.0f, 1e-3f);
    EXPECT_EQ(Shots().size(), 0u);  // moving the pointer fires nothing
}

TEST_F(PointerLauncherTest, ATapFiresOnlyFromThePowerPoolWhileRunning) {
    struct Case {
        bool running;
        int pool;
        bool touch;
        int shots;
        // A shot costs one unit of the pool, 3 to 2. An empty or negative pool fires nothing and
        // is left as it was, as is a full one while the launcher is stopped.
        int poolAfter;
    } cases[] = {
        {true, 0, false, 0, 0},  {true, 3, false, 1, 2},   {true, 3, true, 1, 2},
        {false, 3, false, 0, 3}, {true, -2, false, 0, -2},
    };
    for (auto& c : cases) {
        mgr->ResetPower(c.pool);
        // The flag is set directly, so that a case can be stopped or running regardless of the one
        // before.
        fashe->runing = c.running;
        log->seen.clear();
        Tap({2, 0}, c.touch);
        EXPECT_EQ(static_cast<int>(Shots().size()), c.shots) << c.pool << " " << c.running << " " << c.touch;
        EXPECT_EQ(mgr->PowerHolder(), c.poolAfter);
        for (auto& s : Shots()) {
            auto* atom = dynamic_cast<AtomCtrl*>(s.atom);
            ASSERT_NE(atom, nullptr);
            EXPECT_EQ(s.from, fashe);
            EXPECT_NEAR(atom->Direct().x, 1.0f, 1e-3f);
            EXPECT_EQ(atom->power, 1);
            EXPECT_EQ(atom->MaxPower, 10);  // the pooled atom's own limit
            atom->Dead(0);
        }
        Frames(3);
    }
}

TEST_F(PointerLauncherTest, ATapRightOnTheLauncherFiresAStandingAtom) {
    mgr->ResetPower(1);
    fashe->StartRun();
    Tap({0, 0});
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    auto* atom = dynamic_cast<AtomCtrl*>(shots[0].atom);
    // The pointer lies on the launcher, so the offset is zero and has no direction. The result
    // must be a plain zero vector, since normalising it by its length would give NaN.
    EXPECT_EQ(fashe->dir, glm::vec3(0.0f));
    EXPECT_EQ(atom->Direct(), glm::vec2(0.0f));
    glm::vec3 at = atom->transform().position();
    Frames(20);
    // With no direction the atom keeps its place even though the furnace goes on stepping it.
    EXPECT_NEAR(glm::distance(atom->transform().position(), at), 0.0f, 1e-4f);
}

}  // namespace
