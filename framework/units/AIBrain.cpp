/*
 * Copies the unit's force once, when bound, and stores a new status before announcing it.
 */
#include "framework/units/AIBrain.h"

#include "framework/units/IUnit.h"

namespace rf {

void AIBrain::SetUnit(IUnit* u) {
    unit = u;
    if (u) teamForce = u->Force;
}

void AIBrain::SetAIStatus(int s) {
    status = s;
    OnAIStatusChange(s);
}

}  // namespace rf
