/*
 * Keeps the registry that a unit hands over while building its companions.
 */
#include "framework/units/Bufferable.h"

#include "engine/core/GameObject.h"
#include "framework/units/UnitContaner.h"

namespace rf {

void Bufferable::Init(UnitContaner* registry) {
    unitContaner = registry;
}

}  // namespace rf
