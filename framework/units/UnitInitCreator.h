#pragma once
// A spawn marker of a level: one unit of src's pool, of a force, right here.
#include "engine/core/Component.h"
#include "framework/units/UnitEnums.h"

namespace rf {

class IUnit;
class UnitContaner;

class UnitInitCreator : public engine::Component {
public:
    engine::Ref<IUnit> src;  // its object's name is the pool to spawn from
    UnitForce force = UnitForce::G1;

    // Faces along x; the whole unit goes onto its force's layer.
    IUnit* CreateOnThisPos(UnitContaner* registry);
};

}  // namespace rf
