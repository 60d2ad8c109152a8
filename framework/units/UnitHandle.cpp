#include "framework/units/UnitHandle.h"

#include <vector>

#include "framework/units/IUnit.h"

namespace rf {

namespace {

struct Slot {
    IUnit* unit = nullptr;
    uint32_t gen = 1;       // bumped at every release, so old handles stop matching
    uint32_t nextFree = 0;  // index + 1 of the next free slot; 0 ends the list
};

struct Table {
    std::vector<Slot> slots;
    uint32_t firstFree = 0;  // index + 1
    uint32_t live = 0;
};

// Never destroyed: a unit may go after the statics of this file.
Table& TheTable() {
    static Table* t = new Table();
    return *t;
}

}  // namespace

UnitHandle::UnitHandle(IUnit* u) {
    if (!u) return;
    Table& t = TheTable();
    if (u->handleSlot_ == 0) {
        uint32_t s = t.firstFree;
        if (s != 0) {
            t.firstFree = t.slots[s - 1].nextFree;
        } else {
            t.slots.emplace_back();
            s = static_cast<uint32_t>(t.slots.size());
        }
        t.slots[s - 1].unit = u;
        t.slots[s - 1].nextFree = 0;
        u->handleSlot_ = s;
        ++t.live;
    }
    slot_ = u->handleSlot_;
    gen_ = t.slots[slot_ - 1].gen;
}

IUnit* UnitHandle::get() const noexcept {
    if (slot_ == 0) return nullptr;
    const Slot& s = TheTable().slots[slot_ - 1];
    if (s.gen != gen_ || !s.unit || !s.unit->IsAlive()) return nullptr;
    return s.unit;
}

void UnitHandle::Release(IUnit* u) noexcept {
    if (!u || u->handleSlot_ == 0) return;
    Table& t = TheTable();
    Slot& s = t.slots[u->handleSlot_ - 1];
    s.unit = nullptr;
    ++s.gen;
    s.nextFree = t.firstFree;
    t.firstFree = u->handleSlot_;
    u->handleSlot_ = 0;
    --t.live;
}

uint32_t UnitHandle::LiveCount() noexcept {
    return TheTable().live;
}

}  // namespace rf
