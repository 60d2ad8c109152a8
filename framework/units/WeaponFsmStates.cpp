/*
 * Moves a weapon through its cycle by answering each entry with the next event. Charge and CD
 * leave theirs with WarTimer, Shooting returns its own at once, and the base returns none, so
 * Standby and Damage wait for an outside event.
 */
#include "framework/units/WeaponFsmStates.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/units/FSM_Weapon.h"
#include "framework/units/WarTimer.h"
#include "framework/units/WeaponBase.h"

namespace rf {

std::optional<FsmMsg<WeaponFsmEvt>> WeaponFsmBase::OnEnter(WeaponFsmEnumStatus, WeaponFsmEvt, EvtParamPtr,
                                                           Machine&) {
    return std::nullopt;
}

void WeaponFsmBase::OnQuit(WeaponFsmEnumStatus, WeaponFsmEvt, EvtParamPtr, Machine&) {}

void WeaponFsmBase::SendLater(float seconds, WeaponFsmEvt evt, EvtParamPtr params) {
    // Without a clock the completion event would never come and the weapon would stay stuck in its
    // wait, hence the throw.
    if (!WarTimer::instance) throw engine::Exception("no WarTimer to time the weapon " + mWeapon->name());
    // The call can outlive the weapon and this state, so it captures a Ref and not this.
    engine::Ref<WeaponBase> weapon(mWeapon);
    // A late event meets whatever status the weapon has by then, which may refuse it.
    WarTimer::instance->DeferredExecution(seconds, [weapon, evt, params] {
        WeaponBase* w = weapon.get();
        if (w && w->fsm) w->fsm->SendEvt(FsmMsg<WeaponFsmEvt>(evt, params));
    });
}

std::optional<FsmMsg<WeaponFsmEvt>> WeaponFsm_Charge::OnEnter(WeaponFsmEnumStatus, WeaponFsmEvt,
                                                              EvtParamPtr evtParams, Machine&) {
    // The length is read on entry, so changing chargeTime affects the next charge only. Even 0
    // waits for a WarTimer::Update.
    SendLater(mWeapon->chargeTime, WeaponFsmEvt::ChargeComplete, evtParams);
    return std::nullopt;
}

std::optional<FsmMsg<WeaponFsmEvt>> WeaponFsm_Shooting::OnEnter(WeaponFsmEnumStatus, WeaponFsmEvt,
                                                                EvtParamPtr evtParams, Machine&) {
    // An override that produces the shot must still lead to ShootComplete, or the cooldown never
    // starts.
    return FsmMsg<WeaponFsmEvt>(WeaponFsmEvt::ShootComplete, evtParams);
}

std::optional<FsmMsg<WeaponFsmEvt>> WeaponFsm_CD::OnEnter(WeaponFsmEnumStatus, WeaponFsmEvt,
                                                          EvtParamPtr evtParams, Machine&) {
    SendLater(mWeapon->cdtime, WeaponFsmEvt::CDComplete, evtParams);
    return std::nullopt;
}

}  // namespace rf
