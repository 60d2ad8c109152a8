/*
 * Forwards timeline building to the SequenceNode behind the handle and the common settings to
 * Tween. Each building call locks the node first and does nothing if it is gone, so a chain on a
 * dead handle still runs through. Refusals are decided and logged by the node, not reported to the
 * caller.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace engine {

namespace {
// The cast is unchecked: the handle must hold a SequenceNode. A null pointer stays null, which the
// callers test for.
std::shared_ptr<SequenceNode> AsSequence(const std::shared_ptr<TweenNode>& n) {
    return std::static_pointer_cast<SequenceNode>(n);
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    // If t's own node is gone, a null pointer is passed on and the node refuses it with a warning.
    if (auto s = AsSequence(Lock())) s->Append(t.Lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (auto s = AsSequence(Lock())) s->Join(t.Lock());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (auto s = AsSequence(Lock())) s->Insert(at, t.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = AsSequence(Lock())) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = AsSequence(Lock())) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = AsSequence(Lock())) s->InsertCallback(at, std::move(fn));
    return *this;
}

// Repeated here only for the return type: after Tween's version the chain could not go on with
// Append or Join.
Sequence& Sequence::SetLoops(int count, LoopType type) {
    Tween::SetLoops(count, type);
    return *this;
}

Sequence& Sequence::SetEase(Ease e) {
    Tween::SetEase(e);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetUnscaledTime(bool on) {
    Tween::SetUnscaledTime(on);
    return *this;
}

Sequence& Sequence::SetTarget(Object* target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
    Tween::OnComplete(std::move(fn));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> fn) {
    Tween::OnUpdate(std::move(fn));
    return *this;
}

Sequence& Sequence::SetAutoKill(bool on) {
    Tween::SetAutoKill(on);
    return *this;
}

}  // namespace engine
