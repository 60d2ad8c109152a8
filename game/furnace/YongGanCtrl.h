#pragma once
// The multiplier: a trigger that doubles an atom of even power and destroys
// one of odd power. An atom it doubled is left alone for a second after.
#include <string>
#include <unordered_map>

#include "game/furnace/IRongLuObjBase.h"

namespace rf {

class YongGanCtrl : public IRongLuObjBase {
public:
    // Atom (by the identity it got at its last reset) -> run-clock time it was
    // last doubled. A pooled atom that comes back is a new atom here.
    std::unordered_map<std::string, float> lastMultiplyTime;

    void ResetForRun() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace rf
