/*
 * Plays child tweens from one timeline. While building, Insert, Append and Join check a child and
 * Place takes it over into the ordered slots; this must happen before the outermost sequence is
 * entered. While playing, Draw splits the elapsed span into loops, TimelineAt maps loop time to
 * timeline time with yoyo and easing, and MoveItems sends each item to its local position. Items
 * may run user functions, so Aborted is checked after moves before playing goes on.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// A sequence item without length that runs a function when the playhead
// passes it going forwards.
class CallbackNode : public TweenNode {
public:
    CallbackNode(TweenRunner* runner, std::function<void()> fn) : TweenNode(runner), fn_(std::move(fn)) {}
    double LoopDuration() const override { return 0.0; }

protected:
    // Only a draw flagged as the first one runs the function, so later draws of the same pass do
    // not repeat it.
    void Draw(double, double, bool first) override {
        if (first && fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

// Ever so many loops passed in one frame (tiny loops, a huge frame) are not
// all played out: the ones in the middle are skipped.
constexpr int64_t kMaxLoopsPerFrame = 64;

}  // namespace

SequenceNode::SequenceNode(TweenRunner* runner) : TweenNode(runner) {
    ease = Ease::Linear;
}

bool SequenceNode::CanTake(const std::shared_ptr<TweenNode>& child, std::string& why) const {
    if (!child) {
        why = "an empty tween";
        return false;
    }
    // The root is asked, so a nested sequence also closes once the outermost one has started.
    if (Root()->entered_ || !IsActive()) {
        why = "the sequence has started or is gone";
        return false;
    }
    if (child->runner_ != runner()) {
        why = "the tween belongs to another scene";
        return false;
    }
    if (child->parent_) {
        why = "the tween is in a sequence already";
        return false;
    }
    if (child->entered_ || child->killed_) {
        why = "the tween has started or is gone";
        return false;
    }
    // Walks from this sequence up through its parents. Putting an outer sequence into its own
    // inner one would close a ring, and LoopDuration would recurse without end.
    for (const TweenNode* n = this; n; n = n->parent_)
        if (n == child.get()) {
            why = "a sequence cannot hold itself";
            return false;
        }
    return true;
}

void SequenceNode::Place(double at, std::shared_ptr<TweenNode> child) {
    if (at < 0.0) at = 0.0;
    child->parent_ = this;
    // Pause and Play on a handle are ignored once the tween has a parent, so an earlier pause
    // could not be lifted any more.
    child->paused_ = false;
    // The runner drops it from its own list; from now on this sequence plays it.
    runner()->MarkDirty();
    // upper_bound places a new item behind those with an equal time, so items at the same time
    // play in the order they were added.
    auto pos =
        std::upper_bound(slots_.begin(), slots_.end(), at, [](double t, const Slot& s) { return t < s.at; });
    slots_.insert(pos, Slot{std::move(child), at});
}

bool SequenceNode::Insert(double at, const std::shared_ptr<TweenNode>& child) {
    std::string why;
    if (!CanTake(child, why)) {
        Debug::LogWarning("a sequence refused a tween: " + why);
        return false;
    }
    if (child->loops < 0) {
        // An endless item would make the sequence endless from the inside.
        Debug::LogWarning("an endless tween in a sequence plays one loop");
        child->loops = 1;
    }
    // Clamped as in Place, so that a later Join uses the same time. The child's delay is not part
    // of it.
    lastStart_ = at < 0.0 ? 0.0 : at;
    Place(at, child);
    return true;
}

// The end counts delays: an item at 0 with delay 0.5 and full length 2 puts the next one at 2.5.
bool SequenceNode::Append(const std::shared_ptr<TweenNode>& child) {
    return Insert(LoopDuration(), child);
}

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& child) {
    return Insert(lastStart_, child);
}

// An interval takes no slot; it only pushes the end out. On a 2 second timeline, an interval of 1
// sets lastStart_ to 2 and intervalEnd_ to 3, so Join starts with the pause and Append after it.
void SequenceNode::AppendInterval(double seconds) {
    if (Root()->entered_) {
        Debug::LogWarning("a sequence that has started takes no interval");
        return;
    }
    double end = LoopDuration();
    lastStart_ = end;
    intervalEnd_ = end + (seconds > 0.0 ? seconds : 0.0);
}

// Leaves lastStart_ alone, so a Join after a callback still lines up with the tween or interval
// placed before it.
void SequenceNode::InsertCallback(double at, std::function<void()> fn) {
    if (Root()->entered_) {
        Debug::LogWarning("a sequence that has started takes no callback");
        return;
    }
    Place(at, std::make_shared<CallbackNode>(runner(), std::move(fn)));
}

void SequenceNode::AppendCallback(std::function<void()> fn) {
    InsertCallback(LoopDuration(), std::move(fn));
}

// Worked out afresh on each call, so changes to an item's delay or length count at once.
double SequenceNode::LoopDuration() const {
    double d = intervalEnd_;
    for (const Slot& s : slots_) d = std::max(d, s.Start() + s.node->FullDuration());
    return d;
}

// One item with a dead target makes the whole sequence report false.
bool SequenceNode::TargetsAlive() const {
    if (!TweenNode::TargetsAlive()) return false;
    for (const Slot& s : slots_)
        if (!s.node->TargetsAlive()) return false;
    return true;
}

void SequenceNode::Rewind() {
    TweenNode::Rewind();
    for (Slot& s : slots_) s.node->Rewind();
}

double SequenceNode::TimelineAt(int64_t loop, double local) const {
    double d = LoopDuration();
    if (d <= 0.0) return 0.0;
    double u = local / d;
    // Odd loops run backwards: with d = 4, one second into loop 1 gives u = 0.25, turned to 0.75,
    // which is timeline time 3.
    if (loopType == LoopType::Yoyo && (loop & 1)) u = 1.0 - u;
    // Linear stays in double so that item ends on the timeline are met exactly.
    if (ease == Ease::Linear) return std::clamp(u, 0.0, 1.0) * d;
    // Not clamped: a Back curve can give a time below 0 or past d, which MoveItems limits for each
    // item.
    return static_cast<double>(EaseValue(ease, static_cast<float>(u))) * d;
}

void SequenceNode::MoveItems(double from, double to) {
    if (to >= from) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            TweenNode* c = slots_[i].node.get();
            double start = slots_[i].Start();
            // Skips instead of stopping, because slots are ordered by `at` while Start adds the
            // delay: a later slot may start earlier.
            if (to < start) continue;
            double full = c->FullDuration();
            double local = std::min(to - start, full);
            // Snaps to the exact end, so rounding in the subtraction cannot leave an item just
            // short of finishing.
            if (full - local < kTweenEndSlack) local = full;
            // An item not yet entered must still get its Goto even when its position already
            // matches, or a callback without length would never run.
            if (c->entered_ && c->pos_ == local) continue;
            c->Goto(local);
            if (Aborted()) return;
        }
        return;
    }
    // Reverse order gives the earlier item the last word when two items drive the same value.
    for (size_t i = slots_.size(); i-- > 0;) {
        TweenNode* c = slots_[i].node.get();
        if (!c->entered_) continue;
        double start = slots_[i].Start();
        if (to < start) {
            // Played back past its start: it shows its start and counts as not reached.
            if (c->pos_ != 0.0) c->Goto(0.0);
            if (Aborted()) return;
            c->Rewind();
            continue;
        }
        double local = std::min(to - start, c->FullDuration());
        if (c->pos_ != local) c->Goto(local);
        if (Aborted()) return;
    }
}

// With moves 0 to 5 and then 5 to 9 on one value, the second writes 5 first and the first then
// writes 0, the true start.
void SequenceNode::RestartItems() {
    for (size_t i = slots_.size(); i-- > 0;) {
        TweenNode* c = slots_[i].node.get();
        if (!c->entered_) continue;
        if (c->pos_ != 0.0) c->Goto(0.0);
        if (Aborted()) return;
        c->Rewind();
    }
}

void SequenceNode::Draw(double prev, double pos, bool) {
    double d = LoopDuration();
    if (d <= 0.0) {
        MoveItems(0.0, 0.0);  // only callbacks at 0 (or nothing)
        return;
    }
    int64_t k0, k1;
    double l0, l1;
    LoopPoint(prev, k0, l0);
    LoopPoint(pos, k1, l1);
    if (pos >= prev) {
        for (int64_t k = k0; k <= k1; ++k) {
            // The jump is an even number of loops: from loop 0 to 100, k goes from 1 straight to
            // 99. Callbacks in the skipped loops do not run.
            if (k == k0 + 1 && k1 - k0 > kMaxLoopsPerFrame) {
                // Skip ahead, keeping the yoyo's direction in step.
                k = k0 + 1 + 2 * ((k1 - k0 - 2) / 2);
            }
            // The first loop starts where the last frame stopped and the last one ends at the new
            // position; loops between them run in full.
            double a = k == k0 ? l0 : 0.0;
            double b = k == k1 ? l1 : d;
            // A yoyo needs no reset, since each loop begins where the one before ended.
            if (k > k0 && loopType == LoopType::Restart) {
                RestartItems();
                if (Aborted()) return;
            }
            MoveItems(TimelineAt(k, a), TimelineAt(k, b));
            if (Aborted()) return;
        }
        return;
    }
    // Backwards: only a sequence inside a yoyo sequence is played this way.
    for (int64_t k = k0; k >= k1; --k) {
        double a = k == k0 ? l0 : d;
        double b = k == k1 ? l1 : 0.0;
        if (k < k0 && loopType == LoopType::Restart) {
            // The items stand at the start of the later loop, so they are first run to the end of
            // this one to have something to play back from.
            MoveItems(TimelineAt(k, 0.0), TimelineAt(k, d));
            if (Aborted()) return;
        }
        MoveItems(TimelineAt(k, a), TimelineAt(k, b));
        if (Aborted()) return;
    }
}

}  // namespace engine
