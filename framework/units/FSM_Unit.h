#pragma once
// A unit's state machine; it mirrors its status into the unit.
#include "framework/fsm/FSM.h"
#include "framework/units/UnitEnums.h"

namespace rf {

class IUnit;

class FSM_Unit : public FSM<UnitFsmEnumStatus, UnitFsmEvt> {
public:
    IUnit* unit;

    FSM_Unit(UnitFsmEnumStatus initial, IUnit* owner) : FSM(initial), unit(owner) {}

protected:
    void OnStatusChange(UnitFsmEnumStatus from, UnitFsmEnumStatus to, const FsmMsg<UnitFsmEvt>& evt) override;
};

}  // namespace rf
