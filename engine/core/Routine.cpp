/*
 * Each awaitable records in the coroutine's promise what it waits for and the frame it suspended
 * in. RoutineScheduler::Ready later reads that record to decide on resuming. Awaiting another
 * routine runs its first step at once and hands the rest to the scheduler.
 */
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Swallowing the error lets the coroutine reach its final suspend, so the scheduler marks it done
// and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("routine failed with an unknown error");
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Frame;
    p.frame = Time::frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::GameTime;
    p.frame = Time::frameCount();
    p.until = static_cast<double>(Time::time()) + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::RealTime;
    p.frame = Time::frameCount();
    p.until = Time::realtimeSinceStartupAsDouble() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::Wait::Until;
    p.frame = Time::frameCount();
    p.pred = std::move(pred);
}

Routine::ChildAwaiter Routine::operator co_await() && {
    auto st = std::make_shared<RoutineState>();
    // Takes the frame from the temporary Routine, whose destructor would otherwise destroy it; the
    // shared state owns it now.
    st->handle = Release();
    if (!st->handle) {
        st->done = true;
        return ChildAwaiter{st};
    }
    RoutineScheduler::Step(*st);
    if (!st->done) RoutineScheduler::AdoptChild(st);
    return ChildAwaiter{st};
}

void Routine::ChildAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Child;
    p.frame = Time::frameCount();
    p.child = child;
}

}  // namespace engine
