/*
 * Implements the handle through which callers set up and steer a tween. The handle does not own
 * the node: each call locks it, and on a node that is gone setters do nothing and queries give
 * false or 0. Settings reach a tween inside a sequence too, while steering goes through
 * LockSteerable, which turns such a tween away.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/TweenNode.h"

namespace engine {

Tween& Tween::SetEase(Ease e) {
    if (auto n = Lock()) n->ease = e;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto n = Lock()) {
        if (count < 0 && n->parent()) {
            // An endless item would make its sequence endless from the inside.
            Debug::LogWarning("a tween inside a sequence cannot loop endlessly; it plays once");
            count = 1;
        }
        // Any negative count is stored as -1 for endless, and 0 as 1: -3 gives -1.
        n->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay or NaN fails the comparison and becomes 0.
    if (auto n = Lock()) n->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool on) {
    if (auto n = Lock()) n->unscaledTime = on;
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    if (auto n = Lock(); n && !n->SetRelative(on)) Debug::LogWarning("a sequence cannot be relative");
    return *this;
}

Tween& Tween::From() {
    if (auto n = Lock(); n && !n->SetFrom()) Debug::LogWarning("a sequence cannot play from a value");
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto n = Lock()) n->SetTarget(target);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto n = Lock()) n->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto n = Lock()) n->onUpdate = std::move(fn);
    return *this;
}

// Null means either a dead handle or a tween held by a sequence; only the second is logged.
// Callers treat both as nothing to do.
std::shared_ptr<TweenNode> Tween::LockSteerable(const char* what) const {
    auto n = Lock();
    if (n && n->parent()) {
        Debug::LogWarning(std::string("a tween inside a sequence ignores ") + what +
                          "; steer the sequence instead");
        return nullptr;
    }
    return n;
}

void Tween::Kill(bool complete) {
    if (auto n = LockSteerable("Kill")) {
        // Completing comes first, while the tween is not yet killed; the locked pointer keeps the
        // node alive through both calls.
        if (complete) n->Complete();
        n->Kill();
    }
}

bool Tween::Restart() {
    auto n = LockSteerable("Restart");
    return n && n->Restart();
}

Tween& Tween::SetAutoKill(bool on) {
    if (auto n = Lock()) n->autoKill = on;
    return *this;
}

void Tween::Complete() {
    if (auto n = LockSteerable("Complete")) n->Complete();
}

void Tween::Pause() {
    if (auto n = LockSteerable("Pause")) n->SetPaused(true);
}

void Tween::Play() {
    if (auto n = LockSteerable("Play")) n->SetPaused(false);
}

bool Tween::IsActive() const {
    auto n = Lock();
    return n && n->IsActive();
}

bool Tween::IsPlaying() const {
    auto n = Lock();
    // Pause and completion are read from the root, because a tween in a sequence moves only when
    // the outermost sequence does.
    return n && n->IsActive() && !n->Root()->paused() && !n->Root()->done();
}

float Tween::Duration() const {
    auto n = Lock();
    // The length of one loop, not of all loops together.
    return n ? static_cast<float>(n->LoopDuration()) : 0.0f;
}

}  // namespace engine
