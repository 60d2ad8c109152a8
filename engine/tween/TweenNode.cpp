#include "engine/tween/TweenNode.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
// A throwing callback or setter stops its own tween, never the others.
template <class F>
bool Guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return false;
    }
}
}  // namespace

void TweenNode::SetTarget(Object* t) {
    target_ = Ref<Object>(t);
    hasTarget_ = t != nullptr;
}

bool TweenNode::Endless() const {
    return loops < 0 && LoopDuration() > 0.0;
}

double TweenNode::FullDuration() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    double d = LoopDuration();
    if (d <= 0.0) return 0.0;
    return d * static_cast<double>(loops < 1 ? 1 : loops);
}

bool TweenNode::TargetsAlive() const {
    // A tween made without an object has nothing to lose.
    return !hasTarget_ || target_.get() != nullptr;
}

const TweenNode* TweenNode::Root() const {
    const TweenNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

bool TweenNode::IsActive() const {
    return !Root()->killed_;
}

void TweenNode::LoopPoint(double pos, int64_t& loop, double& local) const {
    double d = LoopDuration();
    loop = 0;
    local = 0.0;
    if (d <= 0.0 || pos <= 0.0) return;
    double k = std::ceil(pos / d) - 1.0;
    if (k < 0.0) k = 0.0;
    if (!Endless() && k > loops - 1) k = loops < 1 ? 0.0 : loops - 1;
    local = pos - k * d;
    if (k > 0.0 && local < kTweenEndSlack) {
        // A frame that lands on a loop's end (give or take rounding) shows
        // that loop's end; the next frame moves into the next loop.
        k -= 1.0;
        local = d;
    }
    loop = static_cast<int64_t>(k);
    if (local < 0.0) local = 0.0;
    if (local > d) local = d;
}

float TweenNode::Progress(double pos) const {
    double d = LoopDuration();
    if (d <= 0.0) return 1.0f;  // a zero-length tween is at its end as soon as it is reached
    int64_t k;
    double local;
    LoopPoint(pos, k, local);
    double u = local / d;
    if (loopType == LoopType::Yoyo && (k & 1)) u = 1.0 - u;
    return EaseValue(ease, static_cast<float>(u));
}

void TweenNode::Rewind() {
    entered_ = false;
    pos_ = 0.0;
}

void TweenNode::Goto(double pos) {
    bool first = !entered_;
    if (first) {
        entered_ = true;
        pos_ = 0.0;
        OnEnter();
        if (Aborted()) return;
    }
    double prev = pos_;
    pos_ = pos;
    Draw(prev, pos, first);
    if (Aborted()) return;
    if (onUpdate) onUpdate();
    if (Aborted()) return;
    double full = FullDuration();
    if (onComplete && pos >= full && (first || prev < full)) onComplete();
}

void TweenNode::Finish() {
    if (killed_) return;
    killed_ = true;
    runner_->MarkDirty();
}

void TweenNode::Reached() {
    if (autoKill)
        Finish();
    else if (!killed_)
        done_ = true;
}

void TweenNode::Step(double dt) {
    if (killed_ || paused_ || parent_ || done_) return;
    elapsed_ += dt;
    if (elapsed_ < delay) return;
    double p = elapsed_ - delay;
    bool ends = !Endless() && p >= FullDuration() - kTweenEndSlack;
    if (ends) completing_ = true;
    bool ok = Guarded([&] { Goto(ends ? FullDuration() : p); });
    if (!ok)
        Finish();
    else if (ends)
        Reached();
}

double TweenNode::CompletionPoint() const {
    if (!Endless()) return FullDuration();
    // An endless tween completes at the end of the loop it is in (the next
    // one if that loop plays backwards), so that it shows its end value.
    int64_t k = 0;
    double local;
    if (entered_) LoopPoint(pos_, k, local);
    if (loopType == LoopType::Yoyo && (k & 1)) ++k;
    return static_cast<double>(k + 1) * LoopDuration();
}

void TweenNode::Complete() {
    if (killed_ || completing_ || parent_) return;
    if (!TargetsAlive()) {
        Finish();
        return;
    }
    completing_ = true;
    if (elapsed_ < delay) elapsed_ = delay;
    double end = CompletionPoint();
    bool ok = Guarded([&] {
        bool endless = Endless();
        Goto(end);
        // Goto fires the completion when the last loop's end is passed; an
        // endless tween has no such end.
        if (endless && !Aborted() && onComplete) onComplete();
    });
    if (ok)
        Reached();
    else
        Finish();
}

void TweenNode::Kill() {
    if (parent_) return;
    Finish();
}

bool TweenNode::Restart() {
    if (killed_ || parent_) return false;
    if (!TargetsAlive()) {
        Finish();
        return false;
    }
    bool ok = !entered_ || Guarded([&] { ShowStart(); });
    if (!ok || killed_) {
        Finish();
        return false;
    }
    Rewind();
    elapsed_ = 0.0;
    paused_ = false;
    completing_ = false;
    done_ = false;
    // Restarted by a callback during the runner's frame pass: it starts on
    // the next frame, as a tween made at that moment would.
    heldPass_ = runner_->FramePass();
    return true;
}

}  // namespace engine
