#pragma once
// A handle on a sequence: tweens, pauses and callbacks laid out on one
// timeline and played as one tween. Build it right after creating it; once it
// has started playing it takes nothing more. A tween placed in a sequence is
// played (and steered) by the sequence from then on.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(const Tween& t);            // after everything placed so far
    Sequence& Join(const Tween& t);              // together with the item placed last
    Sequence& Insert(float at, const Tween& t);  // at a time on the timeline
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The common settings, returning the sequence for chaining.
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
    Sequence& SetEase(Ease e);
    Sequence& SetDelay(float seconds);
    Sequence& SetUnscaledTime(bool on = true);
    Sequence& SetTarget(Object* target);
    Sequence& OnComplete(std::function<void()> fn);
    Sequence& OnUpdate(std::function<void()> fn);
    Sequence& SetAutoKill(bool on);

private:
    friend class TweenRunner;
    explicit Sequence(std::weak_ptr<TweenNode> node) : Tween(std::move(node)) {}
};

}  // namespace engine
