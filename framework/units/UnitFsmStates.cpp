/*
 * Gives the unit's states their side effects on the unit. Entering Dead hides the model and sets
 * canDestroy, which UnitContaner::Update looks for; leaving Inited undoes both for the next life.
 * Moving, Uncontrolled and Dead also run the unit's optional callbacks, and Stop keeps the empty
 * base hooks.
 */
#include "framework/units/UnitFsmStates.h"

#include "engine/core/GameObject.h"
#include "framework/units/IUnit.h"

namespace rf {

std::optional<FsmMsg<UnitFsmEvt>> UnitFsmBase::OnEnter(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr, Machine&) {
    return std::nullopt;
}

void UnitFsmBase::OnQuit(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr, Machine&) {}

void UnitFsm_Init::OnQuit(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr, Machine&) {
    ResetUnit();
}

void UnitFsm_Init::ResetUnit() {
    unit->time2Dead = 0;
    // Without this, a reused unit would still be marked recyclable from its previous death.
    unit->canDestroy = false;
    unit->ShowModel(true);
}

void UnitFsm_Moving::OnIng(float now) {
    UnitFsmBase::OnIng(now);
    if (unit->OnMove) unit->OnMove(unit);
}

void UnitFsm_Uncontrolled::OnQuit(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr, Machine&) {
    if (unit->OnRevive) unit->OnRevive(unit);
}

std::optional<FsmMsg<UnitFsmEvt>> UnitFsm_Dead::OnEnter(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr,
                                                        Machine&) {
    unit->ShowModel(false);
    unit->canDestroy = true;
    return std::nullopt;
}

void UnitFsm_Dead::OnQuit(UnitFsmEnumStatus, UnitFsmEvt, EvtParamPtr, Machine&) {
    if (unit->OnRevive) unit->OnRevive(unit);
}

}  // namespace rf
