#include "game/furnace/JieShouCtrl.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/furnace/GameMgr.h"
#include "game/furnace/RongLuCtrl.h"

namespace rf {

void JieShouCtrl::OnCollisionEnter2D(const engine::Collision2D& c) {
    AtomCtrl* atom = AtomOf(c.gameObject());
    if (!atom || atom->type != AtomType::Power) return;
    int p = atom->power;
    AtomPowerType kind = atom->powerType;
    atom->SetPower(0);
    if (GameMgr* mgr = GameMgr::instance) mgr->PowGet(p);
    if (atom->power <= 0) atom->Dead(0);
    // The furnace counts the catch in this very step, so its tallies never
    // lag behind the run; the message only tells the screens and feedback.
    auto* furnace = dynamic_cast<RongLuCtrl*>(mRongLuCtrl.get());
    if (furnace) furnace->AddCaught(kind, p);
    if (GameMsg* msg = NewFurnaceMsg(Evts::PowGet, this, transform().position())) {
        WritePowGet(*msg, {p, atom->power, kind, furnace ? furnace->gameObject() : nullptr});
        SendFurnaceMsg(msg);
    }
    PlayAnimOnHit();
}

}  // namespace rf
