/*
 * Spawns a marker's unit by passing the source object's name to GetNewUnit as the pool name.
 */
#include "framework/units/UnitInitCreator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/units/IUnit.h"
#include "framework/units/UnitContaner.h"

namespace rf {

IUnit* UnitInitCreator::CreateOnThisPos(UnitContaner* registry) {
    IUnit* s = src.get();
    if (!s) throw engine::Exception("the spawn marker " + name() + " has no unit to spawn");
    if (!registry) throw engine::Exception("the spawn marker " + name() + " has no registry");
    // The source only lends its name; the unit itself is a clone from that pool, spawned without a
    // parent.
    return registry->GetNewUnit(s->gameObject()->name(), force, nullptr, transform().position(),
                                glm::vec3(1, 0, 0), true);
}

}  // namespace rf
