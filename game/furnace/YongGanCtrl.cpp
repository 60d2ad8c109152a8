#include "game/furnace/YongGanCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/furnace/AtomCtrl.h"

namespace rf {

void YongGanCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
    AtomCtrl* atom = other ? AtomOf(other->gameObject()) : nullptr;
    if (!atom) return;
    float now = engine::Time::realtimeSinceStartup();
    int key = atom->GetInstanceID();
    auto it = lastMultiplyTime.find(key);
    if (it != lastMultiplyTime.end() && now - it->second < 1.0f) return;
    if (atom->power % 2 != 0) {
        atom->Dead(0);
        return;
    }
    atom->SetPower(atom->power * 2);
    lastMultiplyTime[key] = now;
}

}  // namespace rf
