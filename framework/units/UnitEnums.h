#pragma once
// Forces, statuses and events of the units.
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace rf {

// A unit's team. The physics layers named after the members must exist where
// a unit is put on its force's layer.
enum class UnitForce : int32_t {
    G1 = 0,
    G2 = 1,
    G3 = 2,
    G4 = 3,
    N = 4,
    Box = 5,
};

enum class UnitFsmEnumStatus : int32_t {
    Inited = 0,
    Stop = 1,
    Moving = 2,
    Uncontrolled = 3,
    Dead = 4,
};

enum class UnitFsmEvt : int32_t {
    Ready = 0,
    Move = 1,
    Stop = 2,
    Recover = 3,
    Paralysis = 4,
    Kill = 5,
    Reset = 6,
};

}  // namespace rf

RF_ENUM_TABLE(rf::UnitForce, "UnitForce", {rf::UnitForce::G1, "G1"}, {rf::UnitForce::G2, "G2"},
              {rf::UnitForce::G3, "G3"}, {rf::UnitForce::G4, "G4"}, {rf::UnitForce::N, "N"},
              {rf::UnitForce::Box, "Box"});

RF_ENUM_TABLE(rf::UnitFsmEnumStatus, "UnitFsmEnumStatus", {rf::UnitFsmEnumStatus::Inited, "Inited"},
              {rf::UnitFsmEnumStatus::Stop, "Stop"}, {rf::UnitFsmEnumStatus::Moving, "Moving"},
              {rf::UnitFsmEnumStatus::Uncontrolled, "Uncontrolled"}, {rf::UnitFsmEnumStatus::Dead, "Dead"});

RF_ENUM_TABLE(rf::UnitFsmEvt, "UnitFsmEvt", {rf::UnitFsmEvt::Ready, "Ready"}, {rf::UnitFsmEvt::Move, "Move"},
              {rf::UnitFsmEvt::Stop, "Stop"}, {rf::UnitFsmEvt::Recover, "Recover"},
              {rf::UnitFsmEvt::Paralysis, "Paralysis"}, {rf::UnitFsmEvt::Kill, "Kill"},
              {rf::UnitFsmEvt::Reset, "Reset"});
