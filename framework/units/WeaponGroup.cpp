/*
 * Turns a skill id into shots: UseSkill checks that the id is listed, then FireBySkill aims and
 * fires its weapons for the owner set by SetUnit. Init must run first, since it builds the
 * machines the weapons fire with.
 */
#include "framework/units/WeaponGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/units/IUnit.h"
#include "framework/units/WeaponBase.h"

namespace rf {

void WeaponGroup::SetUnit(IUnit* unit) {
    src = unit;
}

void WeaponGroup::Init() {
    for (auto& cfg : skill2WeaponCfgs)
        for (auto& w : cfg.weapon)
            if (WeaponBase* weapon = w.get()) weapon->Init();
}

bool WeaponGroup::CanTigerrSkillId(SkillId id) {
    // An entry with no weapons still counts, so UseSkill can return true without a shot.
    for (auto& cfg : skill2WeaponCfgs)
        if (cfg.skillId == id) return true;
    return false;
}

bool WeaponGroup::UseSkill(SkillId id, IUnit* srcArg, IUnit* target) {
    (void)srcArg;
    if (!CanTigerrSkillId(id)) return false;
    FireBySkill(id, target);
    return true;
}

void WeaponGroup::FireBySkill(SkillId skillId, IUnit* target) {
    IUnit* owner = src.get();
    for (auto& cfg : skill2WeaponCfgs) {
        if (cfg.skillId != skillId) continue;
        for (auto& w : cfg.weapon) {
            WeaponBase* weapon = w.get();
            if (!weapon || !weapon->isActiveAndEnabled()) continue;
            if (target) {
                glm::vec3 d = target->transform().position() - weapon->transform().position();
                float len = std::sqrt(glm::dot(d, d));
                // An offset of (3, 4, 0) has length 5 and gives (0.6, 0.8, 0); a near-zero length
                // must not be divided by.
                weapon->LookAt(len < 1e-5f ? glm::vec3(0.0f) : d / len);
            } else if (owner) {
                weapon->LookAt(owner->transform().right());
            }
            weapon->Fire(owner, target);
        }
    }
}

}  // namespace rf
