#pragma once
// The states of a unit: just initialised, stopped (alive), moving,
// uncontrolled, dead.
#include "framework/fsm/IFsmStatus.h"
#include "framework/units/UnitEnums.h"

namespace rf {

class IUnit;

class UnitFsmBase : public IFsmStatus<UnitFsmEnumStatus, UnitFsmEvt> {
public:
    // Owned by the unit's machine, which the unit owns.
    IUnit* unit;

    UnitFsmBase(UnitFsmEnumStatus statsId, engine::GameObject* rootObj, IUnit* owner)
        : IFsmStatus(statsId, rootObj), unit(owner) {}

    std::optional<FsmMsg<UnitFsmEvt>> OnEnter(UnitFsmEnumStatus from, UnitFsmEvt evt, EvtParamPtr evtParams,
                                              Machine& m) override;
    void OnQuit(UnitFsmEnumStatus to, UnitFsmEvt evt, EvtParamPtr evtParams, Machine& m) override;
    // The machine has logged the error already.
    void OnErr(const std::exception& e) override { (void)e; }
};

class UnitFsm_Init : public UnitFsmBase {
public:
    UnitFsm_Init(engine::GameObject* rootObj, IUnit* owner)
        : UnitFsmBase(UnitFsmEnumStatus::Inited, rootObj, owner) {}
    // Leaving the initial state readies the unit for a new life.
    void OnQuit(UnitFsmEnumStatus to, UnitFsmEvt evt, EvtParamPtr evtParams, Machine& m) override;
    // No death scheduled, not recyclable, model shown.
    virtual void ResetUnit();
};

class UnitFsm_Stop : public UnitFsmBase {
public:
    UnitFsm_Stop(engine::GameObject* rootObj, IUnit* owner)
        : UnitFsmBase(UnitFsmEnumStatus::Stop, rootObj, owner) {}
};

class UnitFsm_Moving : public UnitFsmBase {
public:
    UnitFsm_Moving(engine::GameObject* rootObj, IUnit* owner)
        : UnitFsmBase(UnitFsmEnumStatus::Moving, rootObj, owner) {}
    void OnIng(float now) override;
};

class UnitFsm_Uncontrolled : public UnitFsmBase {
public:
    UnitFsm_Uncontrolled(engine::GameObject* rootObj, IUnit* owner)
        : UnitFsmBase(UnitFsmEnumStatus::Uncontrolled, rootObj, owner) {}
    void OnQuit(UnitFsmEnumStatus to, UnitFsmEvt evt, EvtParamPtr evtParams, Machine& m) override;
};

class UnitFsm_Dead : public UnitFsmBase {
public:
    UnitFsm_Dead(engine::GameObject* rootObj, IUnit* owner)
        : UnitFsmBase(UnitFsmEnumStatus::Dead, rootObj, owner) {}
    // Hides the model and lets the registry recycle the unit.
    std::optional<FsmMsg<UnitFsmEvt>> OnEnter(UnitFsmEnumStatus from, UnitFsmEvt evt, EvtParamPtr evtParams,
                                              Machine& m) override;
    void OnQuit(UnitFsmEnumStatus to, UnitFsmEvt evt, EvtParamPtr evtParams, Machine& m) override;
};

}  // namespace rf
