/*
 * Kills the atom found on the other object of a contact; others are ignored.
 */
#include "game/furnace/EatPowerCtrl.h"

#include "engine/physics/Collision2D.h"
#include "game/furnace/AtomCtrl.h"

namespace rf {

void EatPowerCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (AtomCtrl* atom = AtomOf(c.gameObject())) atom->Dead(0);
}

}  // namespace rf
