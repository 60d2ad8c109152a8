/*
 * Speeds up and strengthens a power atom on contact, then reports the hit.
 */
#include "game/furnace/JiaSuCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"

namespace rf {

void JiaSuCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    AtomCtrl* atom = AtomOf(c.gameObject());
    if (!atom || atom->type != AtomType::Power) return;
    // With the defaults, an atom at speed 4 and power 1 is set to 6 and 2.
    atom->SetSpeed(atom->speed * speedK);
    atom->SetPower(atom->power + AddPower);
    SendFurnaceMsg(NewFurnaceMsg(Evts::AtomJiaSu, this, transform().position()));
    PlayAnimOnHit();
}

}  // namespace rf
