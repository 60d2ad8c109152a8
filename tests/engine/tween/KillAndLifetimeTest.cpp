// Stopping tweens: by object and by handle, with and without completing;
// objects destroyed under a running tween; callbacks that kill or start
// tweens while the runner is walking its list; handles kept too long.
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "support/LogCapture.h"

using engine::Ease;
using engine::LoopType;
using glm::vec3;
using tweentest::FadeBox;

namespace {

class KillTween : public tweentest::TweenFixture {};

TEST_F(KillTween, KillByObjectStopsOnlyThatObjectsTweensWhereTheyAre) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    int doneA = 0, doneB = 0;
    engine::DoMoveX(a, 6.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    engine::DoScale(a, 2.0f, 1.0f).OnComplete([&] { ++doneA; });
    engine::DoMoveX(b, 6.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
    Frames(20);
    EXPECT_TRUE(runner().IsTweening(a));
    EXPECT_EQ(engine::KillTweens(a), 2);
    EXPECT_FALSE(runner().IsTweening(a));
    Frames(60);
    EXPECT_NEAR(Pos(a).x, 2.0f, 1e-3f);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(Pos(b).x, 6.0f);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(engine::KillTweens(a), 0);
}

TEST_F(KillTween, KillWithCompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    auto* a = Obj("a");
    int done = 0;
    engine::DoMove(a, vec3(3, 4, 0), 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++done; });
    Frames(10);
    EXPECT_EQ(runner().Kill(a, true), 1);
    EXPECT_EQ(Pos(a), vec3(3, 4, 0));  // three yoyo loops end at the target
    EXPECT_EQ(done, 1);
    Frames(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Pos(a), vec3(3, 4, 0));
}

TEST_F(KillTween, CompletingATweenThatHasNotStartedYetReadsItsStartThen) {
    auto* a = Obj("a", vec3(1, 0, 0));
    int done = 0;
    engine::Tween t = engine::DoMoveX(a, 2.0f, 1.0f).SetDelay(5.0f).SetRelative().OnComplete([&] { ++done; });
    Frames(3);
    t.Complete();
    EXPECT_EQ(Pos(a).x, 3.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(KillTween, CompletingAnEndlessTweenShowsItsTargetAndFiresOnComplete) {
    auto* a = Obj("a");
    int done = 0;
    engine::Tween t = engine::DoMoveX(a, 5.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    Frames(40);  // on the way back
    t.Kill(true);
    EXPECT_EQ(Pos(a).x, 5.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(KillTween, AHandleOutlivingItsTweenIsHarmless) {
    auto* a = Obj("a");
    engine::Tween t = engine::DoMoveX(a, 1.0f, 0.1f);
    engine::Tween copy = t;
    Frames(30);  // finished and dropped by the runner
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(copy.IsPlaying());
    EXPECT_EQ(t.Duration(), 0.0f);
    t.Kill(true);
    t.Complete();
    t.Pause();
    t.Play();
    t.SetEase(Ease::OutBack).SetLoops(3).OnComplete([] { FAIL() << "a finished tween completed again"; });
    Frames(10);
    EXPECT_EQ(Pos(a).x, 1.0f);

    engine::Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill();
}

TEST_F(KillTween, ATweenWhoseObjectIsDestroyedDiesSilently) {
    auto* a = Obj("a");
    auto* child = Obj("child", vec3(0), a);
    int updates = 0, done = 0;
    engine::Tween t =
        engine::DoMoveX(child, 5.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++done; });
    Frames(10);
    scene().Destroy(a);  // the parent: the whole tree goes at the end of the frame
    Frames(1);
    int updatesAtDeath = updates;
    Frames(60);
    EXPECT_EQ(updates, updatesAtDeath);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // the object is gone: nothing to complete
    EXPECT_EQ(done, 0);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(KillTween, DestroyingTheObjectFromItsOwnOnUpdateIsSafe) {
    auto* a = Obj("a");
    int updates = 0;
    engine::DoMoveX(a, 5.0f, 1.0f).OnUpdate([&] {
        if (++updates == 5) scene().DestroyImmediate(a);
    });
    Frames(30);
    EXPECT_EQ(updates, 5);
}

TEST_F(KillTween, FadesReachTheirAlphaAndDieWithTheirComponent) {
    auto* go = Obj("sprite");
    auto* box = go->AddComponent<FadeBox>();
    int done = 0;
    engine::DoFade(box, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frames(30);
    EXPECT_NEAR(box->a, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(box->a, 0.0f);
    EXPECT_EQ(done, 1);

    box->a = 1.0f;
    engine::DoFade(box, 0.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(10);
    EXPECT_TRUE(runner().IsTweening(box));  // a fade's target is the fadeable itself
    EXPECT_FALSE(runner().IsTweening(go));
    scene().Destroy(box);
    Frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(KillTween, FadesOfPlainObjectsAndKillByFadeable) {
    // A fadeable that is no scene object plays on the active scene.
    struct Plain : engine::IFadeable {
        float alpha() const override { return a; }
        void SetAlpha(float v) override { a = v; }
        float a = 0.0f;
    } plain;
    engine::DoFade(&plain, 1.0f, 0.5f);
    auto* box = Obj("group")->AddComponent<FadeBox>();
    engine::DoFade(box, 0.0f, 3.0f);
    Frames(30);
    EXPECT_EQ(plain.a, 1.0f);
    EXPECT_EQ(engine::KillTweens(box), 1);  // the canvas group's "stop any fade on it"
    float at = box->a;
    Frames(30);
    EXPECT_EQ(box->a, at);
}

TEST_F(KillTween, KillingFromInsideOnCompleteIsSafe) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    auto* c = Obj("c");
    int doneA = 0, doneB = 0, doneC = 0;
    engine::Tween tb = engine::DoMoveX(b, 9.0f, 1.0f).OnComplete([&] { ++doneB; });
    engine::DoMoveX(a, 1.0f, 0.5f).OnComplete([&] {
        ++doneA;
        engine::KillTweens(a, true);  // itself, while it completes: ignored
        tb.Kill();                    // a later one in the list
        engine::KillTweens(c, true);  // completes c at once
    });
    engine::DoMoveX(c, 4.0f, 1.0f).OnComplete([&] { ++doneC; });
    Frames(30);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneC, 1);
    EXPECT_EQ(Pos(c).x, 4.0f);
    float bAt = Pos(b).x;
    Frames(60);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 0);
    EXPECT_EQ(doneC, 1);
    EXPECT_EQ(Pos(b).x, bAt);
    EXPECT_EQ(runner().ActiveCount(), 0);
}

TEST_F(KillTween, OnCompleteCanChainTheNextTweenOnTheSameObject) {
    // The hit pulse of a furnace part: up to 1.15 and, when that ends, back down.
    auto* part = Obj("part");
    std::vector<int64_t> frames;
    engine::DoScale(part, 1.15f, 0.1f).OnComplete([&] {
        frames.push_back(engine::Time::frameCount());
        engine::DoScale(part, 1.0f, 0.1f).OnComplete([&] { frames.push_back(engine::Time::frameCount()); });
    });
    Frames(6);
    EXPECT_VEC3_NEAR(part->transform().localScale(), vec3(1.15f));
    Frames(6);
    EXPECT_EQ(part->transform().localScale(), vec3(1.0f));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], 6);
    EXPECT_EQ(frames[1], 12);  // the new tween plays from the next frame on
}

TEST_F(KillTween, KillAndRestartInOnePassFromAnotherTweensCallback) {
    // A part that wanders: each interval it stops the running move and starts a new one.
    auto* part = Obj("part");
    auto* clock = Obj("clock");
    engine::DoMoveX(part, 100.0f, 10.0f);
    int restarts = 0;
    engine::DoMoveY(clock, 1.0f, 0.25f).SetLoops(4).OnUpdate([&] {
        if (engine::Time::frameCount() % 15 != 0) return;
        ++restarts;
        engine::KillTweens(part);
        engine::DoMoveX(part, static_cast<float>(restarts), 0.1f);
    });
    Frames(70);
    EXPECT_EQ(restarts, 4);
    EXPECT_EQ(runner().ActiveCount(), 0);
    EXPECT_EQ(Pos(part).x, 4.0f);
}

TEST_F(KillTween, AThrowingCallbackStopsOnlyItsOwnTween) {
    rftest::LogCapture logs;
    auto* a = Obj("a");
    auto* b = Obj("b");
    engine::Tween bad =
        engine::DoMoveX(a, 5.0f, 1.0f).OnUpdate([] { throw std::runtime_error("bad update"); });
    engine::DoMoveX(b, 5.0f, 0.5f);
    Frames(30);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(logs.Contains("bad update"));
    EXPECT_EQ(Pos(b).x, 5.0f);
}

TEST_F(KillTween, KillAllWithAndWithoutComplete) {
    auto* a = Obj("a");
    auto* b = Obj("b");
    int done = 0;
    engine::DoMoveX(a, 2.0f, 1.0f).OnComplete([&] { ++done; });
    engine::DoMoveX(b, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(5);
    runner().KillAll(true);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Pos(a).x, 2.0f);
    engine::DoMoveX(a, 0.0f, 1.0f).OnComplete([&] { ++done; });
    Frames(5);
    runner().KillAll();
    Frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_GT(Pos(a).x, 0.0f);
}

}  // namespace
