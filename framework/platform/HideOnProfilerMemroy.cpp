/*
 * Switches its own object on or off at start; a memory class equal to HideMemoryStatus keeps it
 * active.
 */
#include "framework/platform/HideOnProfilerMemroy.h"

#include "engine/core/GameObject.h"
#include "framework/platform/ProfileMgr.h"

namespace rf {

void HideOnProfilerMemroy::Start() {
    gameObject()->SetActive(static_cast<int>(ProfileMgr::mMemoryStatus) >=
                            static_cast<int>(HideMemoryStatus));
}

}  // namespace rf
