#pragma once
// A unit as a message payload: a weak handle of two 32-bit numbers, so that
// std::any keeps it in place (an engine::Ref is two words and would cost a
// heap block in every hit message). It reads as null once the unit has been
// destroyed, however long the message waits.
//
// Behind it is one table of slots, each naming a unit and counting how often
// it has been handed back; a handle holds the slot and the count it saw. A
// unit takes its slot when it is first boxed and gives it back when it goes.
// Single-threaded, like the bus.
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// std::any keeps a value in place when it fits its buffer: one machine word in
// GNU's library, three in LLVM's (the browser build's).
#if defined(_LIBCPP_VERSION)
inline constexpr size_t kAnyInPlaceBytes = 3 * sizeof(void*);
#else
inline constexpr size_t kAnyInPlaceBytes = sizeof(void*);
#endif
static_assert(sizeof(UnitHandle) <= kAnyInPlaceBytes && std::is_nothrow_move_constructible_v<UnitHandle>,
              "UnitHandle must fit std::any's in-place buffer");

// The same handle, typed: how a component or a container holds a unit of a
// known kind (an atom, a part). It reads as null exactly when an
// engine::Ref to the unit would: once the unit is destroyed.
template <class T>
class UnitRef {
public:
    UnitRef() noexcept = default;
    UnitRef(std::nullptr_t) noexcept {}
    UnitRef(T* p) : h_(p ? static_cast<IUnit*>(p) : nullptr) {}  // NOLINT: implicit like a pointer
    template <class U>
        requires std::is_convertible_v<U*, T*>
    UnitRef(const UnitRef<U>& o) : h_(o.handle()) {}

    // Made only from a T, so the unit behind a live handle is one.
    T* get() const noexcept { return static_cast<T*>(h_.get()); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    bool operator==(const UnitRef& o) const noexcept { return get() == o.get(); }
    bool operator==(const T* p) const noexcept { return get() == p; }
    bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }
    void reset() noexcept { h_ = UnitHandle(); }
    const UnitHandle& handle() const noexcept { return h_; }

private:
    UnitHandle h_;
};

}  // namespace rf
