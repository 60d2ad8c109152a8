#pragma once
// The multiplier: a trigger that doubles an atom of even power and destroys
// one of odd power. An atom it doubled is left alone for a second after.
#include <unordered_map>

#include "game/furnace/IRongLuObjBase.h"

namespace rf {

class YongGanCtrl : public IRongLuObjBase {
public:
    // Atom (by its unique instance number) -> real time it was last doubled.
    // Entries are never removed: pooled atoms come back under the same number.
    std::unordered_map<int, float> lastMultiplyTime;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace rf
