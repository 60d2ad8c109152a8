#pragma once
// A spawn marker of a level: one unit of src's pool, of a force, right here.
#include "engine/core/Component.h"
#include "framework/units/UnitEnums.h"
#include "framework/units/UnitHandle.h"

namespace rf {

class IUnit;
class UnitContaner;

class UnitInitCreator : public engine::Component {
public:
    UnitRef<IUnit> src;  // its object's name is the pool to spawn from
    UnitForce force = UnitForce::G1;

    // Faces along x; the whole unit goes onto its force's layer.
    IUnit* CreateOnThisPos(UnitContaner* registry);
};

}  // namespace rf
