/*
 * Reacts to power atoms entering the lens: depending on its type, it raises the atom's power or
 * replaces its light, then sends a furnace message and plays the hit animation. Start must find
 * the sprite before a hit can recolour it.
 */
#include "game/furnace/TouJing.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"

namespace rf {

// Channels run from 0 to 1, so the yellow is 255, 235, 4 in bytes. A null renderer is accepted,
// which covers a lens without a sprite.
void TouJing::SetColorByType(engine::SpriteRenderer* sr, AtomPowerType t) {
    if (!sr) return;
    if (t == AtomPowerType::TuLong)
        sr->color = glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    else if (t == AtomPowerType::FengMo)
        sr->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void TouJing::Start() {
    spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    SetColorByType(spriteRenderer.get(), mAtomPowerType);
}

void TouJing::OnTriggerEnter2D(engine::Collider2D* other) {
    AtomCtrl* atom = other ? AtomOf(other->gameObject()) : nullptr;
    // Other colliders, and atoms of other types, pass without any effect.
    if (!atom || atom->type != AtomType::Power) return;
    glm::vec3 here = transform().position();
    switch (type) {
        case TouJingType::ZengQiang:
            // With cd at 0.1, an atom of power 3 is set to 4 on entry; entering again 0.05 seconds
            // later changes nothing.
            if (!atom->IsCD(ZengQiangKey, cd)) {
                atom->SetPower(atom->power + 1);
                SendFurnaceMsg(NewFurnaceMsg(Evts::TouJing_ZQ, this, here));
                atom->SetTigger(ZengQiangKey);
            }
            // Outside the cooldown check, so the lens still animates when no power is added.
            PlayAnimOnHit();
            break;
        case TouJingType::FengMo:
            atom->SetPowerType(AtomPowerType::FengMo);
            SetColorByType(spriteRenderer.get(), AtomPowerType::FengMo);
            SendFurnaceMsg(NewFurnaceMsg(Evts::TouJing_FM, this, here));
            PlayAnimOnHit();
            break;
        case TouJingType::TuLong:
            atom->SetPowerType(AtomPowerType::TuLong);
            SetColorByType(spriteRenderer.get(), AtomPowerType::TuLong);
            SendFurnaceMsg(NewFurnaceMsg(Evts::TouJing_TJ, this, here));
            PlayAnimOnHit();
            break;
    }
}

}  // namespace rf
