#pragma once
// A weapon on a unit: charge, shot and cooldown on its own small state
// machine, the waits measured on the game clock. What a shot produces is up
// to derived weapons (a derived state, or watching WeaponStatus).
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/units/FSM_Weapon.h"
#include "framework/units/IOnUpdateable.h"
#include "framework/units/IUnitComponent.h"
#include "framework/units/UnitHandle.h"
#include "framework/units/WeaponEnums.h"

namespace rf {

class IUnit;

class WeaponBase : public engine::Component, public IOnUpdateable, public IUnitComponent, public IEvtHandle {
public:
    std::unique_ptr<FSM_Weapon> fsm;
    bool isInit = false;
    float cdtime = 0;      // cooldown, seconds of game time
    float chargeTime = 0;  // charge, seconds of game time
    WeaponFsmEnumStatus WeaponStatus = WeaponFsmEnumStatus::Standby;
    UnitRef<IUnit> srcZd;  // the projectile unit it shoots
    bool CanLoockAt = true;
    UnitRef<IUnit> unit;  // the owner

    WeaponBase();
    ~WeaponBase() override;

    void OnUpdate() override;
    void SetUnit(IUnit* u) override;
    // Builds the machine once; it waits in Standby for its first event.
    virtual void Init();
    // Sends Fire with "src", "target" and "zd"; refused unless in Standby.
    virtual void Fire(IUnit* src, IUnit* target);
    void OnUpdatePerSecond() override {}
    void OnEvt(GameMsg* msg) override { (void)msg; }
    bool Enable() override { return isActiveAndEnabled(); }
    virtual engine::GameObject* GetObj() { return gameObject(); }

    // Turns the weapon's x axis along dir, if it may turn.
    void LookAt(const glm::vec3& dir);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rf
