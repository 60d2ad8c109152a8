/*
 * Copies each new status into the unit, where IsDead reads it without the machine.
 */
#include "framework/units/FSM_Unit.h"

#include "framework/units/IUnit.h"

namespace rf {

void FSM_Unit::OnStatusChange(UnitFsmEnumStatus from, UnitFsmEnumStatus to, const FsmMsg<UnitFsmEvt>& evt) {
    (void)from;
    (void)evt;
    if (unit) unit->currFSMStatus = to;
}

}  // namespace rf
