// Running tweens cost no memory from frame to frame: this program counts every
// global allocation while the runner plays a frame.
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "support/AllocCounter.h"

namespace {

using engine::Ease;
using engine::LoopType;
using glm::vec3;

class SteadyState : public tweentest::TweenFixture {
protected:
    // One frame of the runner alone, on the virtual clock.
    void RunnerFrame() {
        engine::Time::BeginFrame(1.0 / 60.0);
        runner().AfterUpdate(scene());
    }
};

TEST_F(SteadyState, RunningTweensAllocateNothingPerFrame) {
    auto* a = Obj("a");
    auto* b = Obj("b", vec3(0), a);
    auto* fadeBox = Obj("c")->AddComponent<tweentest::FadeBox>();
    int updates = 0;
    engine::DoMove(a, vec3(3, 2, 0), 0.4f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { ++updates; });
    engine::DoLocalJump(b, vec3(1, 0, 0), 2.0f, 3, 0.7f).SetLoops(-1);
    engine::DoLocalRotateZ(b, 90.0f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBounce);
    engine::DoFade(fadeBox, 0.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    int beats = 0;
    engine::NewSequence(scene())
        .Append(engine::DoScale(a, 2.0f, 0.2f))
        .Join(engine::DoLocalMoveX(b, 2.0f, 0.1f))
        .AppendCallback([&] { ++beats; })
        .AppendInterval(0.1f)
        .Append(engine::DoScale(a, 1.0f, 0.2f))
        .SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 3; ++i) RunnerFrame();  // everything has started

    long long before = rfalloc::Allocations();
    for (int i = 0; i < 120; ++i) RunnerFrame();
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(updates, 123);
    EXPECT_EQ(beats, 2);  // forward loops 0 and 2 only: yoyo callbacks fire going forwards
    EXPECT_EQ(runner().ActiveCount(), 5);

    // The counter itself is live.
    ::operator delete(::operator new(16));
    EXPECT_EQ(rfalloc::Allocations() - before, 1);
}

TEST_F(SteadyState, ARoundOfAKeptSequencePlayedAgainAllocatesNothing) {
    std::vector<engine::GameObject*> walkers;
    for (int i = 0; i < 5; ++i) walkers.push_back(Obj("w" + std::to_string(i), vec3(1, 0, 0)));
    int rounds = 0;
    engine::Sequence walk = engine::NewSequence(scene());
    for (auto* w : walkers)
        walk.Join(engine::DoLocalMoveX(w, 2.0f, 0.2f).SetRelative().SetEase(Ease::Linear));
    walk.SetAutoKill(false).OnComplete([&] { ++rounds; });
    for (int i = 0; i < 15; ++i) RunnerFrame();
    ASSERT_EQ(rounds, 1);

    long long before = rfalloc::Allocations();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(walk.Restart());
        for (int i = 0; i < 15; ++i) RunnerFrame();
    }
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(rounds, 4);
    for (auto* w : walkers) EXPECT_EQ(Pos(w).x, 3.0f);  // the same two units from the same place each round
}

}  // namespace
