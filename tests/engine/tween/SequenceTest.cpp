// Sequences: items laid out with Append, Join, Insert and intervals;
// callbacks firing in order at the right frames; loops (restart and yoyo),
// nesting, completion, kills and refusals.
#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using glm::vec3;

namespace {

// Plays sequences for a set number of frames at 60 a second and compares where the objects stand
// and when callbacks ran. A test lays out its items, steps the clock with Frames, and reads
// positions at frames worked out from the item lengths. Mark supplies callbacks that add their
// name and the current frame to the shared marks list, so one comparison at the end covers order,
// timing and stray calls. Items have to be added before the first frame is played, since a
// sequence that is already playing refuses more.
class SequenceTween : public tweentest::TweenFixture {
protected:
    // Records which callback fired in which frame.
    std::function<void()> Mark(const std::string& name) {
        // The name is captured by copy because the callback runs long after Mark has returned. The
        // frame count is read when the callback fires, not when it is made.
        return [this, name] { marks.emplace_back(name, engine::Time::frameCount()); };
    }
    using Marks = std::vector<std::pair<std::string, int64_t>>;
    // In firing order. Tests compare the whole list, so a callback that fires twice, late or out
    // of turn fails them.
    Marks marks;
};

TEST_F(SequenceTween, CallbacksAndIntervalsFireInOrderAtTheirFrames) {
    // A banner flying in, staying a second and flying out.
    auto* banner = Obj("banner", vec3(-540, 100, 0));
    engine::Sequence s = engine::NewSequence(scene());
    // The items start at 0, 0, 0.5, 0.5, 1.5 and 1.5 seconds, and the end is at 2.0. Time 0 is
    // passed in the first frame played, so "shown" is marked in frame 1, not 0.
    s.AppendCallback(Mark("shown"))
        .Append(engine::DoLocalMove(banner, vec3(0, 100, 0), 0.5f))
        .AppendCallback(Mark("arrived"))
        .AppendInterval(1.0f)
        .AppendCallback(Mark("leaving"))
        .Append(engine::DoLocalMove(banner, vec3(540, 100, 0), 0.5f))
        .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    EXPECT_EQ(runner().ActiveCount(), 1);  // the moves belong to the sequence now

    Frames(30);
    EXPECT_EQ(Pos(banner), vec3(0, 100, 0));
    // Frame 89, the last one before "leaving" at frame 90: the banner must still stand still.
    Frames(59);
    EXPECT_EQ(Pos(banner), vec3(0, 100, 0));
    Frames(16);
    // Frame 105 is 15 frames into a 30-frame move, and OutQuad gives 1 - 0.5 * 0.5 = 0.75 there:
    // 0.75 * 540 = 405.
    EXPECT_NEAR(Pos(banner).x, 405.0f, 0.01f);  // OutQuad, the default, half-way
    Frames(15);
    EXPECT_EQ(Pos(banner), vec3(540, 100, 0));
    // Thirty frames past the end, so that a second "done" would show up in the marks.
    Frames(30);
    EXPECT_EQ(marks, (Marks{{"shown", 1}, {"arrived", 30}, {"leaving", 90}, {"done", 120}}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTween, JoinedTweensPlayTogetherAndTheGroupEndsWithTheLongest) {
    auto* boss = Obj("boss", vec3(2, 0, 0));
    auto* hero1 = Obj("hero1", vec3(4, 0, 0));
    auto* hero2 = Obj("hero2", vec3(6, 0, 0));
    engine::Sequence s = engine::NewSequence(scene());
    // Join starts an item together with the one appended before it. The moves are relative, so
    // they end at 2 - 3 = -1, 4 - 3 = 1 and 6 - 3 = 3.
    s.Append(engine::DoLocalMoveX(boss, -3.0f, 1.0f).SetRelative().SetEase(Ease::Linear))
        .Join(engine::DoLocalMoveX(hero1, -3.0f, 1.0f).SetRelative().SetEase(Ease::Linear))
        .Join(engine::DoLocalMoveX(hero2, -3.0f, 1.5f).SetRelative().SetEase(Ease::Linear))
        .OnComplete(Mark("next"));
    Frames(30);
    EXPECT_VEC3_NEAR(Pos(boss), vec3(0.5f, 0, 0));
    EXPECT_VEC3_NEAR(Pos(hero1), vec3(2.5f, 0, 0));
    // The third move lasts 90 frames, so after 30 it has gone a third of its way: 6 - 1 = 5.
    EXPECT_VEC3_NEAR(Pos(hero2), vec3(5, 0, 0));
    Frames(30);
    EXPECT_EQ(Pos(boss).x, -1.0f);
    EXPECT_EQ(Pos(hero1).x, 1.0f);
    // Two of the three moves are over at frame 60, but completion waits for the longest one at
    // frame 90.
    EXPECT_TRUE(marks.empty());
    Frames(30);
    EXPECT_EQ(Pos(hero2).x, 3.0f);
    EXPECT_EQ(marks, (Marks{{"next", 90}}));
}

TEST_F(SequenceTween, InsertPlacesItemsAtATime) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Sequence s = engine::NewSequence(scene());
    // Inserted items are placed by their time, not by the order of the calls: "start" is added
    // last and still fires first. The move of b runs from 0.25 to 0.75 seconds, frames 15 to 45,
    // and so is halfway, at y = 1, in frame 30.
    s.Append(engine::DoMoveX(a, 1.0f, 1.0f))
        .Insert(0.25f, engine::DoMoveY(b, 2.0f, 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0.75f, Mark("three quarters"))
        .InsertCallback(0.0f, Mark("start"));
    Frames(15);
    EXPECT_NEAR(Pos(b).y, 0.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(Pos(b).y, 1.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(Pos(b).y, 2.0f);
    EXPECT_EQ(marks, (Marks{{"start", 1}, {"three quarters", 45}}));
}

TEST_F(SequenceTween, AChildsDelayIsAGapBeforeItAndTheSequencesDelayWaitsBeforeAll) {
    auto* a = Obj("a");
    engine::Sequence s = engine::NewSequence(scene());
    // The child's delay counts towards the length, 0.5 + 0.5 = 1.0, while the sequence's own 0.25
    // does not. The move therefore runs from 0.75 to 1.25 seconds, frames 45 to 75.
    s.Append(engine::DoMoveX(a, 1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear)).SetDelay(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(45);
    EXPECT_NEAR(Pos(a).x, 0.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(Pos(a).x, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTween, EndlessRestartingHeartbeatRepeatsItsFirstLoop) {
    auto* heart = Obj("heart");
    engine::Sequence s = engine::NewSequence(scene());
    s.Append(engine::DoScale(heart, 2.0f, 0.2f))
        .Append(engine::DoScale(heart, 1.0f, 0.2f))
        .Append(engine::DoScale(heart, 2.0f, 0.2f))
        .Append(engine::DoScale(heart, 1.0f, 0.2f))
        .AppendInterval(0.5f)
        .SetLoops(-1);
    // Four scalings of 0.2 and the pause of 0.5 make 1.3 seconds, which is 78 frames.
    ASSERT_FLOAT_EQ(s.Duration(), 1.3f);
    // Frames into a loop (78 frames long) and the scale there.
    const std::pair<int, float> samples[] = {{6, 1.75f}, {12, 2.0f}, {18, 1.25f}, {24, 1.0f},
                                             {36, 2.0f}, {48, 1.0f}, {70, 1.0f}};
    int frame = 0;
    for (int loop = 0; loop < 4; ++loop) {
        for (auto [at, scale] : samples) {
            // Frames takes a number of steps, so the frames already played are subtracted from the
            // wanted one. From frame 70 of the first loop to frame 6 of the second that is 78 + 6
            // - 70 = 14.
            Frames(loop * 78 + at - frame);
            frame = loop * 78 + at;
            // With the default OutQuad a scaling is 0.75 done after 6 of its 12 frames: 1.75 on
            // the way up, 1.25 on the way down. Using the same samples in later loops shows that
            // neither the start values nor the timing drift.
            EXPECT_NEAR(heart->transform().localScale().x, scale, 1e-3f)
                << "loop " << loop << " frame " << at;
        }
    }
    EXPECT_TRUE(s.IsPlaying());
    s.Kill();
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTween, YoyoSequencePlaysBackwardsAndCallbacksFireOnlyGoingForwards) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Sequence s = engine::NewSequence(scene());
    // One loop is 60 frames with "middle" at its frame 30. Loops 0 and 2 run forwards and mark
    // frames 30 and 120 + 30 = 150; loop 1 passes the same point backwards in frame 90 and marks
    // nothing.
    s.Append(engine::DoMoveX(a, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Mark("middle"))
        .Append(engine::DoMoveX(b, 2.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Yoyo)
        .OnComplete(Mark("done"));
    // frame, x of a, x of b
    const float expected[][3] = {{15, 1, 0},  {30, 2, 0},  {45, 2, 1},  {60, 2, 2},
                                 {75, 2, 1},  {90, 2, 0},  {105, 1, 0}, {120, 0, 0},
                                 {135, 1, 0}, {150, 2, 0}, {165, 2, 1}, {180, 2, 2}};
    int frame = 0;
    for (auto& e : expected) {
        Frames(static_cast<int>(e[0]) - frame);
        frame = static_cast<int>(e[0]);
        EXPECT_NEAR(Pos(a).x, e[1], 1e-3f) << "frame " << frame;
        EXPECT_NEAR(Pos(b).x, e[2], 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(Pos(b).x, 2.0f);
    EXPECT_EQ(marks, (Marks{{"middle", 30}, {"middle", 150}, {"done", 180}}));
}

TEST_F(SequenceTween, RestartingSequenceFiresItsCallbacksEveryLoop) {
    auto* a = Obj("a");
    engine::Sequence s = engine::NewSequence(scene());
    s.AppendCallback(Mark("begin"))
        .Append(engine::DoMoveX(a, 1.0f, 0.25f))
        .AppendCallback(Mark("end"))
        .SetLoops(3)
        .OnComplete(Mark("done"));
    Frames(60);
    // A loop is 15 frames long. Its last frame still belongs to it, so "end" comes in frame 15 and
    // the next "begin" in frame 16. In frame 45 the last "end" comes before "done".
    EXPECT_EQ(marks, (Marks{{"begin", 1},
                            {"end", 15},
                            {"begin", 16},
                            {"end", 30},
                            {"begin", 31},
                            {"end", 45},
                            {"done", 45}}));
    EXPECT_EQ(Pos(a).x, 1.0f);
}

TEST_F(SequenceTween, SequencesNestAndTheInnerOneIsSteeredByTheOuter) {
    rftest::LogCapture logs;
    auto* a = Obj("a");
    engine::Sequence inner = engine::NewSequence(scene());
    inner.Append(engine::DoMoveX(a, 1.0f, 0.5f)).AppendCallback(Mark("inner"));
    engine::Sequence outer = engine::NewSequence(scene());
    outer.AppendInterval(0.5f).Append(inner).Append(engine::DoMoveY(a, 1.0f, 0.5f)).OnComplete(Mark("outer"));
    // The handle of a nested sequence stays active but no longer controls it: the call only logs a
    // message, and the inner part plays on at its place, frames 30 to 60.
    inner.Kill();  // steered through the outer one: ignored
    EXPECT_TRUE(logs.Contains("inside a sequence"));
    EXPECT_TRUE(inner.IsActive());
    Frames(30);
    EXPECT_NEAR(Pos(a).x, 0.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(Pos(a).x, 1.0f);
    Frames(30);
    EXPECT_EQ(Pos(a).y, 1.0f);
    EXPECT_EQ(marks, (Marks{{"inner", 60}, {"outer", 90}}));
    // The inner handle goes inactive along with the outer sequence, although its own items were
    // over 30 frames earlier.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTween, CompletingASequenceRunsTheRestInOrder) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Sequence s = engine::NewSequence(scene());
    s.Append(engine::DoMoveX(a, 1.0f, 1.0f).OnComplete(Mark("a done")))
        .AppendCallback(Mark("between"))
        .Append(engine::DoMoveX(b, 2.0f, 1.0f))
        .AppendCallback(Mark("last"))
        .SetTarget(a)
        .OnComplete(Mark("done"));
    Frames(10);
    // The sequence is found through SetTarget and counts as one, its child moves not being counted
    // separately. Completing it puts both objects at their ends and fires the child's callback,
    // the remaining ones and "done", all in frame 10.
    EXPECT_EQ(engine::KillTweens(a, true), 1);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_EQ(Pos(b).x, 2.0f);
    EXPECT_EQ(marks, (Marks{{"a done", 10}, {"between", 10}, {"last", 10}, {"done", 10}}));
}

TEST_F(SequenceTween, KilledByItsTargetWithoutCompletingItStopsWhereItIs) {
    auto* a = Obj("a");
    engine::Sequence s = engine::NewSequence(scene());
    s.Append(engine::DoMoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear)).OnComplete(Mark("done")).SetTarget(a);
    Frames(30);
    // Without the second argument nothing is completed: a stays at 30 / 60 = 0.5 and "done" is not
    // called.
    EXPECT_EQ(engine::KillTweens(a), 1);
    Frames(60);
    EXPECT_NEAR(Pos(a).x, 0.5f, 1e-3f);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SequenceTween, ASequenceDiesWithTheObjectOfAnyOfItsTweens) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Sequence s = engine::NewSequence(scene());
    s.Append(engine::DoMoveX(a, 1.0f, 0.5f))
        .Append(engine::DoMoveX(b, 1.0f, 0.5f))
        .AppendCallback(Mark("never"))
        .OnComplete(Mark("never either"))
        .SetLoops(-1);
    Frames(10);
    // At frame 10 only the move of a is under way. Losing b ends the sequence even though its part
    // has not begun. The 100 frames that follow go past frame 60, where "never" would have fired.
    scene().Destroy(b);
    Frames(100);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(SequenceTween, ACallbackThatKillsItsSequenceStopsTheRest) {
    auto* a = Obj("a");
    engine::Sequence s = engine::NewSequence(scene());
    // The first three callbacks all lie at time 0 and are due in the same frame. The kill must
    // take effect between them, so the third one is skipped and the move never starts.
    s.AppendCallback(Mark("first"))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Mark("same time, after the kill"))
        .Append(engine::DoMoveX(a, 1.0f, 0.5f))
        .OnComplete(Mark("done"));
    Frames(60);
    EXPECT_EQ(marks, (Marks{{"first", 1}}));
    EXPECT_EQ(Pos(a).x, 0.0f);
}

TEST_F(SequenceTween, AChildsOnCompleteMayKillTheSequence) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Sequence s = engine::NewSequence(scene());
    // This kill arrives while the sequence is in the middle of playing its child. The child has
    // already written its end value, so a stays at 1, and the move of b does not begin.
    s.Append(engine::DoMoveX(a, 1.0f, 0.25f).OnComplete([&] { engine::KillTweens(a); }))
        .Append(engine::DoMoveX(b, 1.0f, 0.25f))
        .SetTarget(a)
        .OnComplete(Mark("done"));
    Frames(60);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_EQ(Pos(b).x, 0.0f);
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTween, RefusesTweensThatCannotJoinAndTheyPlayOnTheirOwn) {
    rftest::LogCapture logs;
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Tween running = engine::DoMoveX(a, 1.0f, 0.5f);
    Frames(1);
    engine::Sequence s = engine::NewSequence(scene());
    // The refused tween is left on the runner and reaches its own end, as the last checks show.
    // The log counts add up over the whole test, so each refusal raises the number by one.
    s.Append(running);  // already playing
    EXPECT_EQ(logs.Count("refused"), 1);

    engine::Tween moveB = engine::DoMoveX(b, 1.0f, 0.5f);
    s.Append(moveB);
    engine::Sequence other = engine::NewSequence(scene());
    other.Append(moveB);  // already in a sequence
    EXPECT_EQ(logs.Count("refused"), 2);
    s.Append(s);  // itself
    EXPECT_EQ(logs.Count("refused"), 3);

    Frames(1);
    engine::Tween late = engine::DoMoveY(b, 1.0f, 0.5f);
    s.Append(late);  // the sequence is playing
    EXPECT_EQ(logs.Count("refused"), 4);
    // Only moveB was taken in, so the length is its 0.5 seconds; the refused items added nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);

    // Just enough for the tween made last: its 0.5 seconds take 30 frames.
    Frames(30);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_EQ(Pos(b), vec3(1, 1, 0));
}

TEST_F(SequenceTween, UnscaledSequenceRunsWhileTheGameIsPaused) {
    auto* a = Obj("a");
    engine::Sequence s = engine::NewSequence(scene());
    // A quarter second of pause and a quarter of movement end in frame 30. The interval must
    // ignore the time scale as well, or the move would never be reached.
    s.AppendInterval(0.25f)
        .Append(engine::DoMoveX(a, 1.0f, 0.25f))
        .SetUnscaledTime()
        .OnComplete(Mark("done"));
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(Pos(a).x, 1.0f);
    EXPECT_EQ(marks, (Marks{{"done", 30}}));
}

TEST_F(SequenceTween, AnEmptySequenceCompletesInItsFirstFrame) {
    engine::Sequence s = engine::NewSequence(scene());
    // With no length there is no loop to repeat, so even an endless count ends after a single
    // completion.
    s.OnComplete(Mark("done")).SetLoops(-1);
    Frames(3);
    EXPECT_EQ(marks, (Marks{{"done", 1}}));
}

}  // namespace
