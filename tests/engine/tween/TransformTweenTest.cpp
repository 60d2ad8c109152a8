// Tweens of scene objects: moves (world, local, by axis), scales, turns,
// jumps, relative and From tweens, delays, loops, pausing and time scale.
#include <cmath>
#include <vector>

#include "TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using glm::vec3;

namespace {

// Plays single tweens for a set number of frames at 60 a second and checks the value they drive on
// the way and at the end. The Do functions put a tween on the runner, which plays it even if the
// returned handle is dropped; tests keep the handle only to pause, kill or query it. Settings are
// chained on before the first frame is played. Values on the way are compared with a tolerance,
// while many end values are compared exactly, because a tween finishes on its target itself and
// not on a rounded sum.
class TransformTween : public tweentest::TweenFixture {};

TEST_F(TransformTween, MoveEndsExactlyOnTheTargetAndCompletesOnceInItsLastFrame) {
    auto* go = Obj("a", vec3(1, 2, 3));
    std::vector<int64_t> completedAt;
    engine::Tween t = engine::DoMove(go, vec3(0.1f, 0.7f, -3.3f), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completedAt.push_back(engine::Time::frameCount());
    });
    Frames(30);
    // Halfway in a linear move is the mean of both ends: (0.55, 1.35, -0.15).
    EXPECT_VEC3_NEAR(Pos(go), (vec3(1, 2, 3) + vec3(0.1f, 0.7f, -3.3f)) / 2.0f);
    EXPECT_TRUE(t.IsActive());
    // Frame 59, one short of the end, so a completion that comes a frame early is caught.
    Frames(29);
    EXPECT_TRUE(completedAt.empty());
    Frames(1);
    EXPECT_EQ(Pos(go), vec3(0.1f, 0.7f, -3.3f));  // exactly, not nearly
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(completedAt[0], 60);
    EXPECT_FALSE(t.IsActive());
    // Further frames would reveal a second completion or a tween left on the runner's list.
    Frames(10);
    EXPECT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(TransformTween, TheDefaultEaseIsOutQuad) {
    auto* go = Obj("a");
    engine::DoMoveX(go, 4.0f, 1.0f);
    Frames(30);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, and 0.75 * 4 = 3. A linear tween would be
    // at 2.
    EXPECT_NEAR(Pos(go).x, 3.0f, 1e-4f);
}

TEST_F(TransformTween, LocalMoveWorksInTheParentsSpace) {
    auto* parent = Obj("parent", vec3(10, 0, 0));
    parent->transform().SetLocalScale(vec3(2.0f));
    auto* child = Obj("child", vec3(1, 1, 0), parent);
    engine::DoLocalMove(child, vec3(3, 1, 0), 0.5f);
    Frames(30);
    EXPECT_EQ(child->transform().localPosition(), vec3(3, 1, 0));
    // The parent's scale and position both apply: x = 10 + 2 * 3 = 16 and y = 2 * 1 = 2.
    EXPECT_VEC3_NEAR(Pos(child), vec3(16, 2, 0));
}

TEST_F(TransformTween, WorldMoveOfAChildEndsAtTheWorldPoint) {
    auto* parent = Obj("parent", vec3(10, 5, 0));
    auto* child = Obj("child", vec3(0, 0, 0), parent);
    engine::DoMove(child, vec3(-2, 1, 0), 0.5f);
    Frames(30);
    EXPECT_VEC3_NEAR(Pos(child), vec3(-2, 1, 0));
    // The world target is turned into the parent's space: -2 - 10 = -12 and 1 - 5 = -4.
    EXPECT_VEC3_NEAR(child->transform().localPosition(), vec3(-12, -4, 0));
}

TEST_F(TransformTween, AxisMovesLeaveTheOtherAxesToOtherTweens) {
    auto* go = Obj("a", vec3(0, 0, 7));
    // Both tweens run on one object at once, and each may write only its own axis. If one wrote
    // the whole position, it would undo the other's progress or the z of 7.
    engine::DoMoveX(go, 6.0f, 1.0f).SetEase(Ease::Linear);
    engine::DoMoveY(go, -3.0f, 0.5f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_VEC3_NEAR(Pos(go), vec3(3, -3, 7));
    Frames(30);
    EXPECT_VEC3_NEAR(Pos(go), vec3(6, -3, 7));

    auto* child = Obj("child", vec3(1, 2, 3), go);
    engine::DoLocalMoveZ(child, -1.0f, 0.25f);
    Frames(15);
    EXPECT_VEC3_NEAR(child->transform().localPosition(), vec3(1, 2, -1));
}

TEST_F(TransformTween, ScaleUniformlyOrByVector) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::DoScale(a, 3.0f, 0.5f).SetEase(Ease::Linear);
    engine::DoScale(b, vec3(2, 0.5f, 1), 0.5f);
    Frames(15);
    // From 1 to 3, half done: 2. The other object uses the default ease and is checked only at its
    // end, where the ease makes no difference.
    EXPECT_VEC3_NEAR(a->transform().localScale(), vec3(2.0f));
    Frames(15);
    EXPECT_EQ(a->transform().localScale(), vec3(3.0f));
    EXPECT_EQ(b->transform().localScale(), vec3(2, 0.5f, 1));
}

TEST_F(TransformTween, RotateZTakesTheShortWayUnlessRelative) {
    auto* a = Obj("a");
    a->transform().SetEulerAngles(vec3(0, 0, 170));
    auto* b = Obj("b");
    // Going up from 170 through 180 is 20 degrees; going down would be 340 and pass through 0 at
    // half time.
    engine::DoRotateZ(a, -170.0f, 1.0f).SetEase(Ease::Linear);               // 20 degrees across 180
    // As an absolute target 360 is the same angle as the start and the short way would be no turn
    // at all. Relative keeps the full amount, so b is at 180 halfway and back at 0 in the end.
    engine::DoRotateZ(b, 360.0f, 1.0f).SetEase(Ease::Linear).SetRelative();  // one full turn
    Frames(30);
    // 180 and -180 are the same angle and either may be reported, hence the absolute value.
    EXPECT_NEAR(std::abs(a->transform().eulerAngles().z), 180.0f, 1e-2f);
    EXPECT_NEAR(std::abs(b->transform().eulerAngles().z), 180.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(a->transform().eulerAngles().z, -170.0f, 1e-3f);
    EXPECT_NEAR(b->transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(TransformTween, LocalRotateZTurnsInTheParentsFrame) {
    auto* parent = Obj("parent");
    parent->transform().SetEulerAngles(vec3(0, 0, 90));
    auto* child = Obj("child", vec3(0), parent);
    engine::DoLocalRotateZ(child, 45.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(child->transform().localEulerAngles().z, 45.0f, 1e-3f);
    // The parent's 90 degrees are added to the child's own 45.
    EXPECT_NEAR(child->transform().eulerAngles().z, 135.0f, 1e-3f);
}

TEST_F(TransformTween, JumpArcsAboveTheWayAndLandsOnTheTarget) {
    auto* go = Obj("a", vec3(0, 1, 0));
    int done = 0;
    // Two hops in 60 frames make 30 frames each, with the tops at frames 15 and 45. The height is
    // added to the straight way: at frame 15 x = 8 / 4 = 2 and y = 1 + 5 = 6.
    engine::DoJump(go, vec3(8, 1, 0), 5.0f, 2, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(15);  // the top of the first hop
    EXPECT_VEC3_NEAR(Pos(go), vec3(2, 6, 0));
    Frames(15);  // between the hops: back on the straight way
    EXPECT_VEC3_NEAR(Pos(go), vec3(4, 1, 0));
    Frames(15);
    EXPECT_VEC3_NEAR(Pos(go), vec3(6, 6, 0));
    Frames(15);
    EXPECT_EQ(Pos(go), vec3(8, 1, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(TransformTween, JumpInPlaceWithYoyoGoesUpAndBackDown) {
    // The idle hop of a badge: one jump of height 5 in 0.5 s, back and forth.
    auto* go = Obj("badge", vec3(3, 0, 0));
    engine::Tween t = engine::DoLocalJump(go, vec3(3, 0, 0), 5.0f, 1, 0.5f)
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetEase(Ease::InOutQuad);
    float highest = 0.0f;
    // Two seconds are four loops of 30 frames, two up-and-over passes forwards and two backwards.
    // The top is reached at frame 15 of a loop, where InOutQuad is exactly half done.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        highest = std::max(highest, Pos(go).y);
        EXPECT_GE(Pos(go).y, 0.0f);
        EXPECT_EQ(Pos(go).x, 3.0f);
    }
    EXPECT_NEAR(highest, 5.0f, 0.01f);
    EXPECT_TRUE(t.IsActive());
    // Start and target are the same point, so completing ends there whichever way the current loop
    // is running.
    t.Kill(true);  // finishing puts it down where it started
    EXPECT_EQ(Pos(go), vec3(3, 0, 0));
}

TEST_F(TransformTween, RelativeTargetIsAnOffsetFromTheStart) {
    auto* go = Obj("a", vec3(5, 5, 0));
    engine::DoMove(go, vec3(1, -2, 0), 0.5f).SetRelative();
    Frames(30);
    // The offset is added to the start: 5 + 1 = 6 and 5 - 2 = 3.
    EXPECT_VEC3_NEAR(Pos(go), vec3(6, 3, 0));
}

TEST_F(TransformTween, FromPlaysFromTheGivenValueToTheCurrentOne) {
    auto* a = Obj("a", vec3(4, 0, 0));
    auto* b = Obj("b", vec3(4, 0, 0));
    // From swaps the ends: a plays from 0 to its current 4 and has covered 4 / 60 after one frame.
    // For b the value is an offset, 4 - 1 = 3, and one unit is left to travel.
    engine::DoMoveX(a, 0.0f, 1.0f).SetEase(Ease::Linear).From();
    engine::DoMoveX(b, -1.0f, 1.0f).SetEase(Ease::Linear).From().SetRelative();  // from 3
    Frames(1);
    EXPECT_NEAR(Pos(a).x, 4.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Pos(b).x, 3.0f + 1.0f / 60.0f, 1e-4f);
    Frames(59);
    EXPECT_EQ(Pos(a).x, 4.0f);
    EXPECT_EQ(Pos(b).x, 4.0f);
}

TEST_F(TransformTween, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    auto* go = Obj("a");
    int updates = 0;
    engine::DoMoveX(go, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
    Frames(20);
    EXPECT_EQ(Pos(go).x, 0.0f);
    // The start is taken at the end of the delay, so the move runs from 6 to 10 and is at 8
    // halfway. A start read when the tween was made would give 5 there.
    go->transform().SetPosition(vec3(6, 0, 0));  // moved while the tween waits
    Frames(10);
    // The delay ends in frame 30, and that frame already counts as an update, with the tween still
    // at its start. The 30 frames of the move follow, 31 updates in all.
    EXPECT_EQ(updates, 1);
    Frames(15);
    EXPECT_NEAR(Pos(go).x, 8.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(Pos(go).x, 10.0f);
    EXPECT_EQ(updates, 31);
}

TEST_F(TransformTween, RestartLoopsJumpBackToTheStart) {
    auto* go = Obj("a");
    int done = 0;
    engine::DoMoveX(go, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
    Frames(30);
    // The last frame of a loop shows its end value; the jump back to 0 is only seen in the next
    // one.
    EXPECT_NEAR(Pos(go).x, 2.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(Pos(go).x, 1.0f, 1e-3f);  // half-way through the second loop
    Frames(45);
    EXPECT_EQ(Pos(go).x, 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TransformTween, YoyoLoopsGoBackAndForthAndEndWhereTheLastLoopEnds) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    // Both tweens agree for the first two loops, so one table serves for both. After frame 60 only
    // b has a loop left.
    engine::DoMoveX(a, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    engine::DoMoveX(b, 3.0f, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    const float expected[][2] = {
        // frame, x of both while they go the same way
        {15, 1.5f},
        {30, 3.0f},
        {45, 1.5f},
        {60, 0.0f},
    };
    int frame = 0;
    for (auto& e : expected) {
        Frames(static_cast<int>(e[0]) - frame);
        frame = static_cast<int>(e[0]);
        EXPECT_NEAR(Pos(a).x, e[1], 1e-3f) << "frame " << frame;
        EXPECT_NEAR(Pos(b).x, e[1], 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(Pos(a).x, 0.0f);  // an even count of yoyo loops ends at the start
    Frames(30);
    EXPECT_EQ(Pos(a).x, 0.0f);
    EXPECT_EQ(Pos(b).x, 3.0f);  // an odd one at the target
}

TEST_F(TransformTween, EndlessLoopsRunUntilKilled) {
    auto* go = Obj("a");
    int done = 0;
    engine::Tween t =
        engine::DoMoveX(go, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++done;
        });
    for (int loop = 0; loop < 40; ++loop) {
        Frames(15);
        // Each step of 15 frames is one loop, so even loops end at 1 and odd ones at 0. Forty in a
        // row would expose timing errors that add up.
        EXPECT_NEAR(Pos(go).x, loop % 2 == 0 ? 1.0f : 0.0f, 1e-3f) << "loop " << loop;
    }
    // Stops partway through a loop, so that a kill that jumped to either end would be noticed.
    Frames(7);
    EXPECT_TRUE(t.IsPlaying());
    float where = Pos(go).x;
    t.Kill();
    Frames(30);
    EXPECT_EQ(Pos(go).x, where);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TransformTween, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    auto* scaled = Obj("scaled");
    auto* unscaled = Obj("unscaled");
    int done = 0;
    engine::DoMoveX(scaled, 1.0f, 0.5f);
    engine::DoMoveX(unscaled, 1.0f, 0.5f).SetUnscaledTime().OnComplete([&] { ++done; });
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(Pos(scaled).x, 0.0f);
    EXPECT_EQ(Pos(unscaled).x, 1.0f);
    EXPECT_EQ(done, 1);
    engine::Time::SetTimeScale(0.5f);  // half speed: 60 frames for half a second
    // At half speed a frame adds 1/120 second. Nothing was gained while the scale was 0, so the
    // whole 0.5 seconds still takes 60 frames, and after 59 the tween is not there yet.
    Frames(59);
    EXPECT_LT(Pos(scaled).x, 1.0f);
    Frames(1);
    EXPECT_EQ(Pos(scaled).x, 1.0f);
}

TEST_F(TransformTween, PausedTweensHoldAndPlayOnFromWhereTheyWere) {
    auto* go = Obj("a");
    engine::Tween t = engine::DoMoveX(go, 6.0f, 1.0f).SetEase(Ease::Linear);
    Frames(20);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Longer than the 40 frames still to play, so a tween that kept counting time during the pause
    // would have finished. It holds at 6 * 20 / 60 = 2 instead.
    Frames(100);
    EXPECT_NEAR(Pos(go).x, 2.0f, 1e-3f);
    t.Play();
    Frames(20);
    EXPECT_NEAR(Pos(go).x, 4.0f, 1e-3f);
    Frames(20);
    EXPECT_EQ(Pos(go).x, 6.0f);
}

TEST_F(TransformTween, AZeroLengthTweenSetsItsValueInItsFirstFrame) {
    auto* go = Obj("a");
    int done = 0;
    engine::DoMove(go, vec3(1, 2, 3), 0.0f).OnComplete([&] { ++done; });
    // Making the tween writes nothing, even with no length; the value comes with the first frame
    // played.
    EXPECT_EQ(Pos(go), vec3(0));
    Frames(1);
    EXPECT_EQ(Pos(go), vec3(1, 2, 3));
    EXPECT_EQ(done, 1);
}

TEST_F(TransformTween, GenericTweensDriveAnyValue) {
    glm::vec2 anchor(0, 0);
    // The getter and setter refer to local variables, which have to live as long as the tween
    // plays.
    engine::Tween t = runner()
                          .Vector2([&] { return anchor; }, [&](const glm::vec2& v) { anchor = v; },
                                   glm::vec2(10, -10), 0.5f)
                          .SetEase(Ease::Linear);
    glm::vec2 hop(0, 0);
    runner()
        .Jump2D([&] { return hop; }, [&](const glm::vec2& v) { hop = v; }, glm::vec2(0, 0), 5.0f, 1, 0.5f)
        .SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(anchor.x, 5.0f, 1e-3f);
    EXPECT_NEAR(hop.y, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    Frames(15);
    EXPECT_EQ(anchor, glm::vec2(10, -10));
    EXPECT_EQ(hop, glm::vec2(0, 0));
}

}  // namespace
