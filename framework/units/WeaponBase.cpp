/*
 * Runs a weapon through a state machine: Fire takes it from Standby to Charge, and completion
 * events carry it through Shooting and CD back to Standby. Init must come before Fire and
 * OnUpdate, which do nothing without a machine. While enabled, the weapon also listens on the
 * bus's default topic.
 */
#include "framework/units/WeaponBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/units/Facing.h"
#include "framework/units/IUnit.h"
#include "framework/units/WeaponFsmStates.h"

namespace rf {

WeaponBase::WeaponBase() = default;
WeaponBase::~WeaponBase() = default;

void WeaponBase::OnEnable() {
    if (!EventBus::instance) throw engine::Exception("no EventBus for the weapon " + name());
    EventBus::instance->AddEvtListener(this, EventBus::DefaultTopic);
}

void WeaponBase::OnDisable() {
    // The bus may already be gone at teardown, so unlike OnEnable this does not insist on one.
    if (EventBus::instance) EventBus::instance->RemoveEvtListenerAtAllTopic(this, false);
}

void WeaponBase::Init() {
    // A second call keeps the running machine and its current status.
    if (fsm) return;
    engine::GameObject* root = gameObject();
    fsm = std::make_unique<FSM_Weapon>(WeaponFsmEnumStatus::Standby, this);
    FSM_Weapon* m = fsm.get();
    fsm->Bind(std::make_shared<WeaponFsm_Standby>(root, this, m));
    fsm->Bind(std::make_shared<WeaponFsm_Charge>(root, this, m));
    fsm->Bind(std::make_shared<WeaponFsm_Shooting>(root, this, m));
    fsm->Bind(std::make_shared<WeaponFsm_CD>(root, this, m));
    fsm->Bind(std::make_shared<WeaponFsm_Damage>(root, this, m));
    using S = WeaponFsmEnumStatus;
    using E = WeaponFsmEvt;
    // With chargeTime 0.5 and cdtime 2, a Fire at clock 10 shoots at about 10.5 and returns to
    // Standby at about 12.5.
    fsm->SetPath(S::Standby, S::Charge, E::Fire);
    fsm->SetPath(S::Charge, S::Shooting, E::ChargeComplete);
    fsm->SetPath(S::Shooting, S::CD, E::ShootComplete);
    fsm->SetPath(S::CD, S::Standby, E::CDComplete);
    // Every other status can fall to Damage, and only Repair leads out, to Standby, so an
    // interrupted charge is not resumed.
    fsm->SetPath(S::Standby, S::Damage, E::Destroy);
    fsm->SetPath(S::Charge, S::Damage, E::Destroy);
    fsm->SetPath(S::Shooting, S::Damage, E::Destroy);
    fsm->SetPath(S::CD, S::Damage, E::Destroy);
    fsm->SetPath(S::Damage, S::Standby, E::Repair);
    isInit = true;
}

void WeaponBase::Fire(IUnit* src, IUnit* target) {
    if (!srcZd) {
        engine::Debug::LogWarning("srcZd is null.weapon:" + name());
        return;
    }
    if (!fsm) return;
    // The states pass these parameters on with each completion event, so a derived state can still
    // read them when the shot happens.
    auto params = NewEvtParam();
    (*params)["src"] = UnitRef<IUnit>(src);
    (*params)["target"] = UnitRef<IUnit>(target);
    (*params)["zd"] = srcZd;
    fsm->SendEvt(FsmMsg<WeaponFsmEvt>(WeaponFsmEvt::Fire, params));
}

void WeaponBase::OnUpdate() {
    if (fsm) fsm->OnUpdate();
}

void WeaponBase::SetUnit(IUnit* u) {
    unit = u;
}

void WeaponBase::LookAt(const glm::vec3& dir) {
    if (CanLoockAt) PointXAxisAlong(transform(), dir);
}

}  // namespace rf
