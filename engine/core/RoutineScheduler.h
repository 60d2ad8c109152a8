#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// An id for stopping one routine.
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool running() const {
        auto s = state.lock();
        return s && !s->done && !s->stopped;
    }
};

class RoutineScheduler {
public:
    RoutineHandle Start(Component* owner, Routine r);
    // Runs every routine whose wait is over; called once per frame.
    void Tick();
    void StopAll(const Component* owner);
    void Stop(const RoutineHandle& h);
    void Clear();
    size_t count() const { return entries_.size(); }

    // Resumes a routine once; if it suspends again it stays scheduled.
    static void Step(RoutineState& st);
    // A child awaited by a running routine joins the schedule under its parent's owner.
    static void AdoptChild(std::shared_ptr<RoutineState> child);

private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        Ref<Component> owner;
        const Component* ownerRaw;
    };
    bool Ready(RoutineState& st) const;
    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    bool ticking_ = false;
    friend struct Routine::ChildAwaiter;
};

}  // namespace engine
