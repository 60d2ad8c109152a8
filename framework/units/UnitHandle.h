#pragma once
// A unit as a message payload: a weak handle of one machine word, so that
// std::any keeps it in place (an engine::Ref is two words and would cost a
// heap block in every hit message). It reads as null once the unit has been
// destroyed, however long the message waits.
//
// Behind it is one table of slots, each naming a unit and counting how often
// it has been handed back; a handle holds the slot and the count it saw. A
// unit takes its slot when it is first boxed and gives it back when it goes.
// Single-threaded, like the bus.
#include <cstdint>

namespace rf {

class IUnit;

class UnitHandle {
public:
    UnitHandle() noexcept = default;
    explicit UnitHandle(IUnit* u);

    // The unit, or null for none, for one that is destroyed and for one whose
    // memory is already gone.
    IUnit* get() const noexcept;
    bool operator==(const UnitHandle&) const noexcept = default;

    // Called by the unit as it goes: every handle of it reads as null from now on.
    static void Release(IUnit* u) noexcept;
    // Slots that name a unit now (diagnostics and tests).
    static uint32_t LiveCount() noexcept;

private:
    uint32_t slot_ = 0;  // index + 1; 0 is no unit
    uint32_t gen_ = 0;
};

static_assert(sizeof(UnitHandle) <= sizeof(void*), "UnitHandle must fit std::any's in-place buffer");

}  // namespace rf
