// Tweens kept at their end and played again: the full course each time, the
// same values, the callbacks again, and a lifetime that still ends with a
// kill or with the object.
#include <string>
#include <vector>

#include "TweenFixture.h"

using engine::Ease;
using glm::vec3;

namespace {

class RestartTween : public tweentest::TweenFixture {};

// One second at 60 frames: 60 frames.
constexpr int kSecond = 60;

TEST_F(RestartTween, AKeptRelativeTweenReplaysTheSameWayAndTakesItsWholeCourseEachTime) {
    auto* a = Obj("a", vec3(1, 0, 0));
    int done = 0;
    engine::Tween t = engine::DoMoveX(a, 2.0f, 1.0f)
                          .SetRelative()
                          .SetEase(Ease::Linear)
                          .SetDelay(0.5f)
                          .SetAutoKill(false)
                          .OnComplete([&] { ++done; });
    Frames(kSecond * 2);
    ASSERT_EQ(Pos(a).x, 3.0f);
    ASSERT_EQ(done, 1);
    EXPECT_TRUE(t.IsActive());    // kept
    EXPECT_FALSE(t.IsPlaying());  // but not moving
    EXPECT_FALSE(runner().IsTweening(a));

    for (int round = 2; round <= 3; ++round) {
        ASSERT_TRUE(t.Restart());
        EXPECT_EQ(Pos(a).x, 1.0f) << round;  // back at the start at once, not from 3 to 5
        EXPECT_TRUE(t.IsPlaying());
        Frames(kSecond / 4);
        EXPECT_EQ(Pos(a).x, 1.0f) << "its delay is waited out again, round " << round;
        Frames(kSecond / 4 + kSecond / 2);
        EXPECT_NEAR(Pos(a).x, 2.0f, 0.05f) << "halfway, round " << round;
        EXPECT_EQ(done, round - 1) << "not finished early";
        Frames(kSecond / 2 + 2);
        EXPECT_EQ(Pos(a).x, 3.0f) << round;
        EXPECT_EQ(done, round);
    }
}

TEST_F(RestartTween, RestartingHalfwayGoesBackToTheStartAndRunsTheFullCourse) {
    auto* a = Obj("a");
    engine::Tween t = engine::DoMoveX(a, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frames(kSecond / 2);
    ASSERT_NEAR(Pos(a).x, 2.0f, 0.1f);
    ASSERT_TRUE(t.Restart());
    EXPECT_EQ(Pos(a).x, 0.0f);
    Frames(kSecond - 2);
    EXPECT_LT(Pos(a).x, 4.0f);
    EXPECT_TRUE(t.IsActive());
    Frames(3);
    EXPECT_EQ(Pos(a).x, 4.0f);
    EXPECT_FALSE(t.IsActive());  // autoKill on: gone at its end
    EXPECT_FALSE(t.Restart());
}

TEST_F(RestartTween, AKeptSequenceShowsEveryItemsStartAgainAndFiresItsCallbacksEachRound) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    int beats = 0, done = 0;
    engine::Sequence s = engine::NewSequence(scene());
    s.Append(engine::DoMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++beats; })
        .Append(engine::DoMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetAutoKill(false)
        .OnComplete([&] { ++done; });
    Frames(kSecond + 2);
    ASSERT_EQ(Pos(a).x, 1.0f);
    ASSERT_EQ(Pos(b).x, 1.0f);
    ASSERT_EQ(beats, 1);
    ASSERT_EQ(done, 1);

    ASSERT_TRUE(s.Restart());
    // The second item is only reached halfway, yet shows its start now.
    EXPECT_EQ(Pos(a).x, 0.0f);
    EXPECT_EQ(Pos(b).x, 0.0f);
    Frames(kSecond / 4);
    EXPECT_NEAR(Pos(a).x, 0.5f, 0.05f);
    EXPECT_EQ(Pos(b).x, 0.0f);
    EXPECT_EQ(beats, 1);
    Frames(kSecond / 2);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_NEAR(Pos(b).x, 0.5f, 0.05f);
    EXPECT_EQ(beats, 2);
    Frames(kSecond / 4 + 2);
    EXPECT_EQ(Pos(b).x, 1.0f);
    EXPECT_EQ(done, 2);
}

// Two objects going the same way: one by a new tween made in another
// tween's callback, the other by a kept tween restarted there, which comes
// after that tween on the runner's list. They must move frame for frame
// alike (the restarted one neither a frame early nor late).
TEST_F(RestartTween, RestartedFromACallbackItStartsWhenANewTweenMadeThereWould) {
    auto* fresh = Obj("fresh");
    auto* kept = Obj("kept");
    auto* clock = Obj("clock");
    engine::Tween keptTween;
    engine::DoMoveY(clock, 1.0f, 1.0f).OnComplete([&] {
        engine::DoMoveX(fresh, 3.0f, 0.5f).SetEase(Ease::Linear);
        EXPECT_TRUE(keptTween.Restart());
    });
    keptTween = engine::DoMoveX(kept, 3.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(kSecond - 1);
    ASSERT_EQ(Pos(kept).x, 3.0f);  // its first playing is over, the clock is about to strike
    ASSERT_EQ(Pos(fresh).x, 0.0f);
    std::vector<float> freshX, keptX;
    for (int i = 0; i < kSecond; ++i) {
        Frames(1);
        freshX.push_back(Pos(fresh).x);
        keptX.push_back(Pos(kept).x);
    }
    EXPECT_EQ(keptX, freshX);
    EXPECT_EQ(keptX.back(), 3.0f);
}

TEST_F(RestartTween, AKeptTweenStillDiesByKillOrWithItsObject) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Tween ta = engine::DoMoveX(a, 1.0f, 0.1f).SetAutoKill(false);
    engine::Tween tb = engine::DoMoveX(b, 1.0f, 0.1f).SetAutoKill(false);
    Frames(kSecond / 2);
    ASSERT_TRUE(ta.IsActive());
    ASSERT_TRUE(tb.IsActive());
    EXPECT_EQ(runner().ActiveCount(), 2);

    EXPECT_EQ(engine::KillTweens(a, true), 1);  // at its end already: no second completion, just gone
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(ta.Restart());

    scene().Destroy(b);
    Frames(2);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tb.Restart());
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(RestartTween, ATweenInsideASequenceIsRestartedOnlyThroughItsSequence) {
    auto* a = Obj("a");
    engine::Tween inner = engine::DoMoveX(a, 1.0f, 0.5f);
    engine::Sequence s = engine::NewSequence(scene()).Append(inner).SetAutoKill(false);
    Frames(kSecond);
    EXPECT_FALSE(inner.Restart());
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_TRUE(s.Restart());
    EXPECT_EQ(Pos(a).x, 0.0f);
}

}  // namespace
