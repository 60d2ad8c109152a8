#pragma once
// The states of a weapon: standby, charge, shooting, cooldown, damaged.
// The charge and cooldown waits run on the game clock.
#include "framework/fsm/IFsmStatus.h"
#include "framework/units/WeaponEnums.h"

namespace rf {

class WeaponBase;
class FSM_Weapon;

class WeaponFsmBase : public IFsmStatus<WeaponFsmEnumStatus, WeaponFsmEvt> {
public:
    // Both own this state (through the machine), so they outlive it.
    WeaponBase* mWeapon;
    FSM_Weapon* fsm;

    WeaponFsmBase(WeaponFsmEnumStatus statsId, engine::GameObject* rootObj, WeaponBase* weapon,
                  FSM_Weapon* machine)
        : IFsmStatus(statsId, rootObj), mWeapon(weapon), fsm(machine) {}

    std::optional<FsmMsg<WeaponFsmEvt>> OnEnter(WeaponFsmEnumStatus from, WeaponFsmEvt evt,
                                                EvtParamPtr evtParams, Machine& m) override;
    void OnQuit(WeaponFsmEnumStatus to, WeaponFsmEvt evt, EvtParamPtr evtParams, Machine& m) override;
    void OnErr(const std::exception& e) override { (void)e; }

protected:
    // Sends evt with params to the weapon's machine once the clock has moved
    // seconds on, if the weapon is still there then.
    void SendLater(float seconds, WeaponFsmEvt evt, EvtParamPtr params);
};

class WeaponFsm_Standby : public WeaponFsmBase {
public:
    WeaponFsm_Standby(engine::GameObject* root, WeaponBase* w, FSM_Weapon* m)
        : WeaponFsmBase(WeaponFsmEnumStatus::Standby, root, w, m) {}
};

class WeaponFsm_Charge : public WeaponFsmBase {
public:
    WeaponFsm_Charge(engine::GameObject* root, WeaponBase* w, FSM_Weapon* m)
        : WeaponFsmBase(WeaponFsmEnumStatus::Charge, root, w, m) {}
    std::optional<FsmMsg<WeaponFsmEvt>> OnEnter(WeaponFsmEnumStatus from, WeaponFsmEvt evt,
                                                EvtParamPtr evtParams, Machine& m) override;
};

class WeaponFsm_Shooting : public WeaponFsmBase {
public:
    WeaponFsm_Shooting(engine::GameObject* root, WeaponBase* w, FSM_Weapon* m)
        : WeaponFsmBase(WeaponFsmEnumStatus::Shooting, root, w, m) {}
    // Passes straight on to the cooldown.
    std::optional<FsmMsg<WeaponFsmEvt>> OnEnter(WeaponFsmEnumStatus from, WeaponFsmEvt evt,
                                                EvtParamPtr evtParams, Machine& m) override;
};

class WeaponFsm_CD : public WeaponFsmBase {
public:
    WeaponFsm_CD(engine::GameObject* root, WeaponBase* w, FSM_Weapon* m)
        : WeaponFsmBase(WeaponFsmEnumStatus::CD, root, w, m) {}
    std::optional<FsmMsg<WeaponFsmEvt>> OnEnter(WeaponFsmEnumStatus from, WeaponFsmEvt evt,
                                                EvtParamPtr evtParams, Machine& m) override;
};

class WeaponFsm_Damage : public WeaponFsmBase {
public:
    WeaponFsm_Damage(engine::GameObject* root, WeaponBase* w, FSM_Weapon* m)
        : WeaponFsmBase(WeaponFsmEnumStatus::Damage, root, w, m) {}
};

}  // namespace rf
