#pragma once
// Timed routines as C++20 coroutines. A routine started on a component runs
// its first step at once, then resumes on the scene's routine pass (after the
// frame's updates) when what it waits for has come; it stops with its
// component's object.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Frame, GameTime, RealTime, Until, Child };

    struct promise_type {
        Wait wait = Wait::None;
        int64_t frame = 0;   // the frame it suspended in (Frame)
        double until = 0;    // game or real time to resume at
        std::function<bool()> pred;
        std::shared_ptr<RoutineState> child;
        std::shared_ptr<RoutineState> self;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it as a child: the parent goes on when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle h_;
};

// Shared between the scheduler and whoever waits on the routine.
struct RoutineState {
    Routine::Handle handle;
    bool done = false;
    bool stopped = false;
    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

// --- awaitables -------------------------------------------------------------

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume after this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume after this many seconds of real time (pausing does not stop it).
struct WaitRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resume in the first frame in which the condition holds. Always name it:
//     engine::WaitUntil done{[req] { return req->isDone(); }};
//     co_await done;
// GCC 12 destroys temporaries of a co_await expression twice, so a
// predicate written inside the co_await (with captures that own something)
// is freed under our feet.
struct WaitUntil {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
    std::shared_ptr<RoutineState> child;
    bool await_ready() const noexcept { return !child || child->done; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
