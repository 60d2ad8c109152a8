#include "game/furnace/JieShouCtrl.h"

#include <cstdint>

#include "engine/physics/Collision2D.h"
#include "framework/bus/GameMsg.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/GameMgr.h"

namespace rf {

void JieShouCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    AtomCtrl* atom = AtomOf(c.gameObject());
    if (!atom || atom->type != AtomType::Power) return;
    int p = atom->power;
    atom->SetPower(0);
    if (GameMgr* mgr = GameMgr::instance) mgr->PowerHolder += p;
    if (atom->power <= 0) atom->Dead(0);
    if (GameMsg* msg = NewFurnaceMsg(Evts::PowGet, this, transform().position())) {
        msg->intP1 = p;
        msg->dataObj_0 = int32_t{p};
        msg->dataObj_1 = int32_t{atom->power};
        msg->dataObj_2 = atom->powerType;
        msg->feedback_value = int32_t{p};
        SendFurnaceMsg(msg);
    }
    PlayAnimOnHit();
}

}  // namespace rf
