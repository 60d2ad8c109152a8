/*
 * Keeps suspended routines in one list and resumes those whose wait is over. Start runs a
 * routine's first step and lists it only if it suspended; Tick then asks Ready about each live
 * entry and calls Step. While a step runs, thread-local variables name its scheduler and owner,
 * which AdoptChild needs to list an awaited child. Stopping only sets a flag, and Tick drops the
 * flagged entries after its loop.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// The routine being stepped, so that a child it awaits joins the same owner.
thread_local RoutineScheduler* currentScheduler = nullptr;
thread_local Component* currentOwner = nullptr;

// Restores the previous values because steps nest: a routine's body may itself call Start.
struct StepContext {
    RoutineScheduler* prevS;
    Component* prevO;
    StepContext(RoutineScheduler* s, Component* o) : prevS(currentScheduler), prevO(currentOwner) {
        currentScheduler = s;
        currentOwner = o;
    }
    ~StepContext() {
        currentScheduler = prevS;
        currentOwner = prevO;
    }
};
}  // namespace

void RoutineScheduler::Step(RoutineState& st) {
    if (!st.handle || st.done) return;
    auto& p = st.handle.promise();
    // The old wait is cleared before resuming, since the body records its next one during
    // resume().
    p.wait = Routine::Wait::None;
    p.pred = nullptr;
    p.child.reset();
    st.handle.resume();
    if (st.handle.done()) st.done = true;
}

void RoutineScheduler::AdoptChild(std::shared_ptr<RoutineState> child) {
    if (!currentScheduler) return;
    currentScheduler->entries_.push_back(Entry{std::move(child), Ref<Component>(currentOwner), currentOwner});
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
    auto st = std::make_shared<RoutineState>();
    st->handle = r.Release();
    if (!st->handle) return {};
    if (owner && !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("A routine cannot start on the inactive object " + owner->gameObject()->name());
        return {};
    }
    {
        StepContext ctx(this, owner);
        Step(*st);
    }
    RoutineHandle h{st};
    // Listed after its first step, so a child adopted in that step stands earlier and both can
    // finish in one Tick.
    if (!st->done) entries_.push_back(Entry{st, Ref<Component>(owner), owner});
    return h;
}

bool RoutineScheduler::Ready(RoutineState& st) const {
    auto& p = st.handle.promise();
    // Every wait lasts at least until the next frame.
    if (Time::frameCount() <= p.frame) return false;
    switch (p.wait) {
        case Routine::Wait::None:
        case Routine::Wait::Frame: return true;
        case Routine::Wait::GameTime: return Time::time() >= p.until;
        case Routine::Wait::RealTime: return Time::realtimeSinceStartupAsDouble() >= p.until;
        case Routine::Wait::Until: return !p.pred || p.pred();
        // A stopped child also releases its parent, which would otherwise wait forever.
        case Routine::Wait::Child: return !p.child || p.child->done || p.child->stopped;
    }
    return true;
}

void RoutineScheduler::Tick() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The loop works by index and on a copied pointer because a step may append entries and
        // reallocate the vector.
        auto st = entries_[i].state;
        if (st->done || st->stopped) continue;
        Component* owner = entries_[i].owner.get();
        // ownerRaw tells a routine started without an owner, which runs on, from one whose owner
        // is gone.
        bool ownerGone = entries_[i].ownerRaw && (!owner || !owner->gameObject()->activeInHierarchy());
        if (ownerGone) {
            st->stopped = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*st);
        } catch (const std::exception& e) {
            Debug::LogException(e);
            st->stopped = true;
            continue;
        }
        if (!ready) continue;
        StepContext ctx(this, owner);
        Step(*st);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.state->done || e.state->stopped; });
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e.ownerRaw == owner) e.state->stopped = true;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
    if (auto s = h.state.lock()) s->stopped = true;
}

void RoutineScheduler::Clear() { entries_.clear(); }

}  // namespace engine
