/*
 * Splits atoms by the parity of their power: 6 becomes 12, while 7 ends in Dead(0). The times that
 * enforce the one-second pause belong to one run and are emptied by ResetForRun.
 */
#include "game/furnace/YongGanCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceRun.h"

namespace rf {

void YongGanCtrl::ResetForRun() {
    lastMultiplyTime.clear();
}

void YongGanCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
    AtomCtrl* atom = other ? AtomOf(other->gameObject()) : nullptr;
    if (!atom) return;
    float now = FurnaceRun::Now();
    const std::string& key = atom->uuid;
    auto it = lastMultiplyTime.find(key);
    // Tested before parity, so an atom still in its pause is neither doubled nor destroyed.
    if (it != lastMultiplyTime.end() && now - it->second < 1.0f) return;
    if (atom->power % 2 != 0) {
        atom->Dead(0);
        return;
    }
    atom->SetPower(atom->power * 2);
    lastMultiplyTime[key] = now;
}

}  // namespace rf
