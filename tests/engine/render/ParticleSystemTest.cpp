// Particle emission, simulation and drawing.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace render_test {
namespace {

using namespace engine;

// Gives the tests a system with fixed values in place of the defaults, so that sizes, lifetimes
// and counts can be worked out by hand; each test then changes only what it is about.
class ParticleTest : public RenderTest {
protected:
    // A still system of red squares, half a unit each, that does not start by itself.
    ParticleSystem* AddSystem(glm::vec3 pos = {0, 0, 0}) {
        // The scope stays open until the return, so playOnAwake is already off when building ends.
        Scene::BuildScope build(scene());
        auto* go = scene().CreateObject("fx");
        go->transform().SetPosition(pos);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // With no speed the particles stay where they were emitted, so a test can sample the
        // object's own position.
        ps->startSpeed = 0;
        ps->startLifetime = 0.5f;
        ps->startSize = 0.5f;
        ps->startColorMin = ps->startColorMax = kRed;
        ps->texture = DefaultTextures::White();
        return ps;
    }
};

TEST_F(ParticleTest, EmittedParticlesShowAndVanishAfterTheirLifetime) {
    auto* ps = AddSystem({1, 1, 0});
    EXPECT_EQ(AtWorld(*Capture(), {1, 1}), ToRgb(kBackground));
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_FALSE(ps->isPlaying());  // emitting by hand does not start the system
    Step();
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {1, 1}), ToRgb(kRed));
    // Half a unit across means 0.25 each way from (1, 1): 1.2 is inside the square and 1.3
    // outside.
    EXPECT_EQ(AtWorld(*img, {1.2f, 1.2f}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {1.3f, 1}), ToRgb(kBackground));
    Step(28);  // 29 frames: just under half a second
    EXPECT_EQ(ps->particleCount(), 5);
    // This makes 31 frames, about 0.517 seconds. Checking at 29 and 31 keeps clear of frame 30,
    // where rounding would decide whether a lifetime of 0.5 is over.
    Step(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(AtWorld(*Capture(), {1, 1}), ToRgb(kBackground));
}

TEST_F(ParticleTest, RateEmitsWhilePlayingAndStopEndsIt) {
    auto* ps = AddSystem();
    ps->rateOverTime = 30;
    // The lifetime is far longer than the test, so the count shows emission alone: 30 a second for
    // 60 frames is 30, give or take one for the fraction carried between frames.
    ps->startLifetime = 100;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    Step(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // the live ones stay
    // Passing true also removes the live particles, which the plain Stop above leaves alone.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    auto* ps = AddSystem();
    ps->maxParticles = 7;
    // Emission by hand obeys the cap too: 7 of the 20 are made and the other 13 are dropped.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndAOneShotEnds) {
    auto* ps = AddSystem();
    ps->duration = 1.0f;
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->startLifetime = 0.2f;
    ps->bursts = {{0.0f, 5}, {0.5f, 3}};
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 5);
    Step(30);                           // just past t = 0.5
    EXPECT_EQ(ps->particleCount(), 3);  // the first burst has died, the second just came
    // Now 62 frames have run, about 1.03 seconds, which is past the duration of 1. The second
    // burst, born near 0.5 with a lifetime of 0.2, was gone by about 0.7.
    Step(31);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingBurstsRepeatEachCycle) {
    auto* ps = AddSystem();
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->startLifetime = 100;
    ps->bursts = {{0.1f, 2}};
    ps->Play();
    // The burst fires at 0.1 and again at 0.6, two particles each time. The third would come at
    // 1.1, after these 60 frames, and the long lifetime keeps all four alive.
    Step(60);  // two cycles
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, GravityPullsAndPausedTimeFreezes) {
    auto* ps = AddSystem();
    ps->startLifetime = 10;
    ps->gravityModifier = 1;
    ps->Emit(1);
    Step(60);
    float y = ps->particles()[0].position.y;
    // The start speed is zero, so gravity alone moves the particle. The range leaves room for the
    // small error of stepping frame by frame.
    EXPECT_LT(y, -4.5f);  // about g/2 after a second
    EXPECT_GT(y, -5.5f);
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
}

TEST_F(ParticleTest, StartSpeedFollowsTheShapeArc) {
    auto* ps = AddSystem();
    ps->startSpeed = MinMax(1, 2);
    // An arc of zero takes away the spread, leaving only the speed to vary between 1 and 2. World
    // space makes the velocities readable along the world axes, so the turned object must give
    // pure +x.
    ps->shapeArc = 0;  // straight up the object's up direction
    ps->startLifetime = 10;
    ps->transform().SetEulerAngles({0, 0, -90});  // up now points to +x
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->Emit(10);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.y, 0, 1e-5);
        EXPECT_GE(p.velocity.x, 1 - 1e-5);
        EXPECT_LE(p.velocity.x, 2 + 1e-5);
    }
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStay) {
    auto* local = AddSystem({-1, 0, 0});
    auto* world = AddSystem({1, 0, 0});
    world->simulationSpace = ParticleSimulationSpace::World;
    local->startLifetime = world->startLifetime = 10;
    // Both emit before their objects move up by two units, so the particles' places afterwards
    // show which space each system uses.
    local->Emit(1);
    world->Emit(1);
    local->transform().SetPosition({-1, 2, 0});
    world->transform().SetPosition({1, 2, 0});
    Step();
    auto img = Capture();
    EXPECT_EQ(AtWorld(*img, {-1, 2}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {-1, 0}), ToRgb(kBackground));
    EXPECT_EQ(AtWorld(*img, {1, 0}), ToRgb(kRed));
    EXPECT_EQ(AtWorld(*img, {1, 2}), ToRgb(kBackground));
}

TEST_F(ParticleTest, ColourOverLifetimeFadesThem) {
    auto* ps = AddSystem();
    ps->startLifetime = 1;
    ps->colorOverLifetime.enabled = true;  // to transparent white
    ps->Emit(1);
    Step();
    // One frame in, the alpha is 59/60, so the red is almost full and a trace of the background
    // shows through.
    EXPECT_TRUE(Near(AtWorld(*Capture(), {0, 0}), {251, 2, 2}, 4));
    Step(29);  // half its life
    Rgb half = AtWorld(*Capture(), {0, 0});
    // White leaves the red as it is and only the alpha falls. At one half, red is 127.5 plus half
    // the background's 51, which gives 153.
    EXPECT_TRUE(Near(half, {153, 51, 77}, 6)) << half;
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectComesOn) {
    // AddSystem is not used here because it turns playOnAwake off. The object is inactive before
    // the component is added, so switching it on is what starts the system.
    auto* go = scene().CreateObject("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Step(12);  // a fifth of a second at the default ten a second
    EXPECT_GT(ps->particleCount(), 0);
    go->SetActive(false);
    int frozen = ps->particleCount();
    Step(6);
    EXPECT_EQ(ps->particleCount(), frozen);  // an inactive system does not run
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeding comes first in each run, so both draw the same random numbers for speed, size,
        // lifetime and place.
        Random::InitState(1234);
        auto* ps = AddSystem();
        ps->startSpeed = MinMax(0.5f, 3);
        ps->startSize = MinMax(0.1f, 0.4f);
        ps->startLifetime = MinMax(1, 2);
        ps->shapeRadius = 1;
        ps->Emit(20);
        // Ten frames are well under the shortest lifetime of 1, so all 20 particles are still
        // there to compare.
        Step(10);
        std::vector<glm::vec3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        // The positions are copied out first, because the system goes with its object. Removing it
        // here lets the second run start without the first system in the scene.
        scene().DestroyImmediate(ps->gameObject());
        scene().EndOfFrame();
        return out;
    };
    auto a = run();
    auto b = run();
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    // Guards against an empty success: particles all at one point would also make the two runs
    // equal.
    EXPECT_NE(a[0], a[1]);
}

}  // namespace
}  // namespace render_test
