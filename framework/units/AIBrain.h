#pragma once
// Base of a unit's behaviour: a state number of its own, stepped each frame.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/units/IOnUpdateable.h"
#include "framework/units/IUnitComponent.h"
#include "framework/units/UnitEnums.h"
#include "framework/units/UnitHandle.h"

namespace rf {

class AIBrain : public engine::Component, public IOnUpdateable, public IEvtHandle, public IUnitComponent {
public:
    int32_t status = 0;
    UnitForce teamForce = UnitForce::G1;
    UnitRef<IUnit> unit;

    bool Enable() override { return isActiveAndEnabled(); }
    // Stores the unit and takes over its force.
    void SetUnit(IUnit* u) override;
    virtual void OnAIStatusChange(int status) = 0;
    virtual engine::GameObject* GetObj() { return gameObject(); }
    void OnEvt(GameMsg* msg) override { (void)msg; }
    void OnUpdate() override { OnStatusUpdate(status); }
    virtual void OnStatusUpdate(int status) = 0;
    void OnUpdatePerSecond() override = 0;

    void SetAIStatus(int s);
};

}  // namespace rf
