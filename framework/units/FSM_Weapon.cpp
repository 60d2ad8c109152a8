/*
 * Copies each new status into the weapon's WeaponStatus field; without a weapon nothing is
 * written.
 */
#include "framework/units/FSM_Weapon.h"

#include "framework/units/WeaponBase.h"

namespace rf {

void FSM_Weapon::OnStatusChange(WeaponFsmEnumStatus from, WeaponFsmEnumStatus to,
                                const FsmMsg<WeaponFsmEvt>& evt) {
    (void)from;
    (void)evt;
    if (weapon) weapon->WeaponStatus = to;
}

}  // namespace rf
