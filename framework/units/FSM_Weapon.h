#pragma once
// A weapon's state machine; it mirrors its status into the weapon.
#include "framework/fsm/FSM.h"
#include "framework/units/WeaponEnums.h"

namespace rf {

class WeaponBase;

class FSM_Weapon : public FSM<WeaponFsmEnumStatus, WeaponFsmEvt> {
public:
    WeaponBase* weapon;

    FSM_Weapon(WeaponFsmEnumStatus initial, WeaponBase* owner) : FSM(initial), weapon(owner) {}

protected:
    void OnStatusChange(WeaponFsmEnumStatus from, WeaponFsmEnumStatus to,
                        const FsmMsg<WeaponFsmEvt>& evt) override;
};

}  // namespace rf
