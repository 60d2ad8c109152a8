#pragma once
// The timed state behind a tween handle: its settings, its playhead, its loops
// and callbacks. Value tweeners, sequences and sequence callbacks derive from
// it; game code only ever holds the Tween and Sequence handles.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenRunner;

class TweenNode {
public:
    explicit TweenNode(TweenRunner* runner) : runner_(runner) {}
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings, changed through the handles (best before the tween starts).
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float delay = 0.0f;         // seconds before the start; inside a sequence, a gap before its slot
    bool unscaledTime = false;  // runs on the unscaled frame time (keeps going while the game is paused)
    // Off: at its end the tween stays, finished, on the runner until it is
    // restarted or killed (or its object dies), so that it can play again
    // without being made anew.
    bool autoKill = true;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // The object the tween belongs to: killing by object finds it, and the
    // tween dies without a word once that object is destroyed.
    void SetTarget(Object* t);
    Object* target() const { return target_.get(); }

    // Value tweens only; false where the setting means nothing (sequences).
    virtual bool SetRelative(bool) { return false; }
    virtual bool SetFrom() { return false; }

    // One loop's length, and all loops together (infinite when endless).
    virtual double LoopDuration() const = 0;
    bool Endless() const;
    double FullDuration() const;

    // False once something it animates has been destroyed.
    virtual bool TargetsAlive() const;

    TweenNode* parent() const { return parent_; }
    const TweenNode* Root() const;
    bool IsActive() const;               // not killed and not finished (judged on the outermost sequence)
    bool done() const { return done_; }  // at its end and kept (autoKill off)
    bool paused() const { return paused_; }
    void SetPaused(bool p) { paused_ = p; }

    // Driving a node at the top (not inside a sequence).
    void Step(double dt);  // one frame of time
    void Complete();       // to the end at once, with the callbacks on the way
    void Kill();           // stops where it is, no callbacks
    // Back to the start values at once, then plays again from the start, its
    // delay included, with the values it took the first time. False when the
    // tween is gone (killed, finished with autoKill on) or inside a sequence.
    bool Restart();

protected:
    // Called the first time the playhead reaches the node (tweeners read
    // their start values here).
    virtual void OnEnter() {}
    // Shows the node at playhead pos, coming from prev.
    virtual void Draw(double prev, double pos, bool first) = 0;
    // Back to "not reached yet", for a sequence that restarts.
    virtual void Rewind();
    // Shows the start values of a node that has been reached (a restart).
    virtual void ShowStart() { Draw(pos_, 0.0, false); }

    // The loop the playhead is in and the time inside that loop; a loop's
    // end belongs to that loop, not to the next one.
    void LoopPoint(double pos, int64_t& loop, double& local) const;
    // The share of the way from start to end at pos: loops, yoyo and easing applied.
    float Progress(double pos) const;
    // Moves the playhead, drawing and firing the callbacks passed on the way.
    void Goto(double pos);
    bool Aborted() const { return Root()->killed_; }
    TweenRunner* runner() const { return runner_; }

    bool entered_ = false;
    double pos_ = 0.0;

private:
    friend class SequenceNode;
    friend class TweenRunner;
    void Finish();
    // The end is reached: dropped, or kept finished when autoKill is off.
    void Reached();
    double CompletionPoint() const;

    TweenRunner* runner_;
    TweenNode* parent_ = nullptr;
    Ref<Object> target_;
    bool hasTarget_ = false;
    double elapsed_ = 0.0;  // top-level time, delay included
    bool paused_ = false;
    bool killed_ = false;      // killed or finished: the runner drops it
    bool completing_ = false;  // on its way to the end; a second Complete is ignored
    bool done_ = false;        // at its end and kept, waiting for a restart
    uint64_t heldPass_ = 0;    // restarted during this frame pass of the runner: it waits for the next
};

// Ends closer than this (seconds) count as reached, so that a run of frame
// times that adds up to a duration reaches it despite rounding.
inline constexpr double kTweenEndSlack = 1e-5;

}  // namespace engine
