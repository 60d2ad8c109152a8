/*
 * Keeps a unit's hit points between damage and regaining, and reports each step through optional
 * callbacks.
 */
#include "framework/units/Killable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/units/IUnit.h"
#include "framework/units/UnitContaner.h"

namespace rf {

void Killable::ResetKillable() {
    hp = attrib.maxHp;
    isDead = false;
}

void Killable::Init(IUnit* src, UnitContaner* registry) {
    unit = src;
    unitContaner = registry;
}

void Killable::SetHp(int newHp, int change) {
    (void)change;
    hp = std::min(newHp, attrib.maxHp);
    if (OnHpChange) OnHpChange(this, newHp, attrib.maxHp);
}

bool Killable::Damage(int damage) {
    hp -= damage;
    if (hp < 0) hp = 0;
    if (OnHpChange) OnHpChange(this, hp, attrib.maxHp);
    if (OnDamage) OnDamage(damage, hp);
    // Read again after the callbacks, so a listener that raises hp there prevents the death. With
    // hp 5, a damage of 8 has by then been reported as 0 left.
    if (hp > 0) return false;
    hp = 0;
    isDead = true;
    if (OnDead) OnDead();
    return true;
}

void Killable::OnUpdatePerSecond() {
    hp = std::min(hp + attrib.hpUpperSercond, attrib.maxHp);
    if (OnHpChange) OnHpChange(this, hp, attrib.maxHp);
}

// Leaves hp as it is and calls OnDead only.
void Killable::ForceDead() {
    isDead = true;
    if (OnDead) OnDead();
}

}  // namespace rf
