/*
 * Drives coroutine routines and the engine clock on a headless engine, one frame at a time, and
 * checks in which frame each wait ends. The routines report progress through pointers to a test's
 * locals, so those locals must stay alive for as long as frames are being stepped. Starting a
 * routine runs it up to its first wait; after that it moves on only when a frame is run. The
 * expected numbers rest on frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Headless.h"

namespace {

struct Host : engine::Component {};

engine::Routine Steps(std::vector<std::string>* out) {
    out->push_back("first");
    co_await engine::NextFrame{};
    out->push_back("second@" + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitSeconds{0.5f};
    out->push_back("after-half-second@" + std::to_string(engine::Time::frameCount()));
}

TEST(Routine, FirstStepRunsAtOnceThenWaitsFramesAndSeconds) {
    rftest::Headless h;
    auto* host = h.scene().CreateObject("H")->AddComponent<Host>();
    std::vector<std::string> out;
    h.Frame();  // frame 1
    // The body runs up to its first co_await inside this call, so "first" is there before another
    // frame is run.
    host->StartRoutine(Steps(&out));
    ASSERT_EQ(out, (std::vector<std::string>{"first"}));
    h.Frame();  // frame 2
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "second@2");
    // The half second counts from frame 2, where the wait began: at frame 31 only 29/60 = 0.483 s
    // have gone by.
    h.Frames(29);  // frame 31: 29/60 s later, not yet
    EXPECT_EQ(out.size(), 2u);
    // Frame 32 makes it 30/60 = 0.5 s. The second frame is slack; the frame number in the text
    // pins the exact moment.
    h.Frames(2);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2], "after-half-second@32");
}

// Counts once when started and once for each frame it is resumed in, so after k frames *n is k +
// 1.
engine::Routine Counter(int* n) {
    while (true) {
        ++*n;
        co_await engine::NextFrame{};
    }
}

TEST(Routine, StopsWithItsObject) {
    struct Case {
        const char* name;
        void (*act)(engine::Scene&, engine::GameObject*);
        int expected;  // a destroyed object lives to the end of its frame
    };
    const Case cases[] = {
        {"deactivated", [](engine::Scene&, engine::GameObject* g) { g->SetActive(false); }, 4},
        {"destroyed", [](engine::Scene& s, engine::GameObject* g) { s.Destroy(g); }, 5},
        {"stopped", [](engine::Scene&, engine::GameObject* g) { g->GetComponent<Host>()->StopAllRoutines(); }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rftest::Headless h;
        auto* go = h.scene().CreateObject("H");
        auto* host = go->AddComponent<Host>();
        int n = 0;
        host->StartRoutine(Counter(&n));
        // One count from the start plus three frames gives 4.
        h.Frames(3);
        EXPECT_EQ(n, 4);
        c.act(h.scene(), go);
        // A destroyed object's routine still gets the first of these frames, hence 5; the other
        // two cases stay at 4.
        h.Frames(3);
        EXPECT_EQ(n, c.expected);
        // An unchanged n would also fit a routine that is merely suspended; the zero count shows
        // it has left the scene's list.
        EXPECT_EQ(h.scene().routines().count(), 0u);
    }
}

engine::Routine Child(std::vector<std::string>* out) {
    out->push_back("child-start");
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    out->push_back("child-end");
}

engine::Routine Parent(std::vector<std::string>* out) {
    out->push_back("parent-start");
    // The child starts within this await, so "child-start" is logged in the same call that starts
    // the parent.
    co_await Child(out);
    out->push_back("parent-end");
}

TEST(Routine, AwaitingAChildResumesWhenItEnds) {
    rftest::Headless h;
    auto* host = h.scene().CreateObject("H")->AddComponent<Host>();
    std::vector<std::string> out;
    host->StartRoutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start"}));
    // This frame ends the child's first NextFrame and brings it to the second, so nothing new is
    // logged.
    h.Frame();
    EXPECT_EQ(out.size(), 2u);
    h.Frame();
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}))
        << "the parent goes on in the frame its child ends";
}

engine::Routine RealAndGame(bool* real, bool* game) {
    auto a = [](bool* f) -> engine::Routine {
        co_await engine::WaitRealtime{0.2f};
        *f = true;
    };
    (void)a;
    co_await engine::WaitRealtime{0.2f};
    *real = true;
    // Begins after the real-time wait ends, which in the test is while the time scale is still 0.
    co_await engine::WaitSeconds{0.2f};
    *game = true;
}

TEST(Routine, RealTimeWaitsIgnoreThePauseGameTimeWaitsDoNot) {
    rftest::Headless h;
    auto* host = h.scene().CreateObject("H")->AddComponent<Host>();
    bool real = false, game = false;
    engine::Time::SetTimeScale(0);
    host->StartRoutine(RealAndGame(&real, &game));
    // 20 frames are 0.33 s of real time, past the 0.2 s wait, while game time stands still.
    h.Frames(20);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    engine::Time::SetTimeScale(1);
    h.Frames(20);
    EXPECT_TRUE(game);
}

TEST(Routine, WaitUntilChecksEveryFrame) {
    rftest::Headless h;
    auto* host = h.scene().CreateObject("H")->AddComponent<Host>();
    bool flag = false, done = false;
    // The pointers are parameters, not captures: a coroutine keeps copies of its parameters, but
    // captures would stay in the lambda object, which is gone after this statement.
    host->StartRoutine([](bool* f, bool* d) -> engine::Routine {
        engine::WaitUntil ready{[f] { return *f; }};
        co_await ready;
        *d = true;
    }(&flag, &done));
    h.Frames(5);
    EXPECT_FALSE(done);
    flag = true;
    h.Frame();
    EXPECT_TRUE(done);
}

TEST(Routine, ANamedWaitKeepsWhatItsConditionOwns) {
    rftest::Headless h;
    auto* host = h.scene().CreateObject("H")->AddComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    // Watches the flag without owning it, so it tells when the last owner lets go.
    std::weak_ptr<bool> watch = flag;
    bool done = false;
    host->StartRoutine([](std::shared_ptr<bool> f, bool* d) -> engine::Routine {
        engine::WaitUntil ready{[f] { return *f; }};
        co_await ready;
        *d = *f;
    }(flag, &done));
    h.Frames(2);
    *flag = true;
    // Gives up the test's own reference; what keeps the flag alive now is the routine's parameter
    // and the copy captured by its condition.
    flag.reset();
    EXPECT_FALSE(watch.expired()) << "the waiting routine still owns the condition's state";
    h.Frame();
    EXPECT_TRUE(done);
    // Holds only if the ended routine's frame, with its parameter and its condition, is destroyed
    // by the end of this step.
    EXPECT_TRUE(watch.expired());
}

TEST(Time, VirtualClockAndTimeScale) {
    rftest::Headless h;
    h.Frames(60);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    EXPECT_NEAR(engine::Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-6);
    engine::Time::SetTimeScale(0.5f);
    // Another 60 frames at half speed add 0.5 s to game time (1.0 + 0.5 = 1.5) but a full second
    // to real time.
    h.Frames(60);
    EXPECT_NEAR(engine::Time::time(), 1.5, 1e-4);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0 / 60, 1e-6);
    engine::Time::SetTimeScale(1);
}

TEST(Time, FixedStepsFollowGameTime) {
    struct Fixed : engine::Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    rftest::Headless h;
    auto* f = h.scene().CreateObject("F")->AddComponent<Fixed>();
    h.Frames(60);  // one second at the default step of 0.02 s
    // 1 / 0.02 gives 50 steps; 49 is accepted because rounding in the summed frame times can leave
    // the last step just short.
    EXPECT_GE(f->n, 49);
    EXPECT_LE(f->n, 50);
}

}  // namespace
