#pragma once
// A timeline of tweens, intervals and callbacks played as one tween: each
// item has a start time on the timeline; the sequence has its own loops,
// delay and easing (linear unless told otherwise).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class SequenceNode : public TweenNode {
public:
    explicit SequenceNode(TweenRunner* runner);

    // False (with a warning) when the tween cannot be placed: it is already
    // running, already in a sequence, made by another scene's runner, or this
    // sequence has started playing.
    bool Insert(double at, const std::shared_ptr<TweenNode>& child);
    bool Append(const std::shared_ptr<TweenNode>& child);
    bool Join(const std::shared_ptr<TweenNode>& child);  // starts with the item placed last
    void AppendInterval(double seconds);
    void InsertCallback(double at, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn);

    double LoopDuration() const override;
    bool TargetsAlive() const override;

protected:
    void Draw(double prev, double pos, bool first) override;
    void Rewind() override;
    void ShowStart() override { RestartItems(); }

private:
    struct Slot {
        std::shared_ptr<TweenNode> node;
        double at;
        double Start() const { return at + node->delay; }
    };
    bool CanTake(const std::shared_ptr<TweenNode>& child, std::string& why) const;
    void Place(double at, std::shared_ptr<TweenNode> child);
    // The time on this sequence's own timeline at `local` seconds into loop k.
    double TimelineAt(int64_t loop, double local) const;
    // Moves every item from timeline time `from` to `to`, in timeline order
    // forwards, in reverse order backwards.
    void MoveItems(double from, double to);
    // Puts every reached item back to its start, last one first.
    void RestartItems();

    std::vector<Slot> slots_;  // ordered by `at`
    double lastStart_ = 0.0;
    double intervalEnd_ = 0.0;
};

}  // namespace engine
