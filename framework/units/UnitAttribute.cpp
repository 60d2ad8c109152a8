/*
 * Sums combat values in place; a field new to the struct needs its own line here.
 */
#include "framework/units/UnitAttribute.h"

namespace rf {

void UnitAttribute::Add(const UnitAttribute& o) {
    attack += o.attack;
    hp += o.hp;
    moveSpeed += o.moveSpeed;
    attackSpeed += o.attackSpeed;
    critRate += o.critRate;
    critDamage += o.critDamage;
    dodgeRate += o.dodgeRate;
    hitRate += o.hitRate;
    skillCD += o.skillCD;
}

}  // namespace rf
