/*
 * Switches the listed objects by a strict comparison, so a class equal to HideProfileStatus hides
 * them; empty references are skipped.
 */
#include "framework/platform/HideOnProfiler.h"

#include "engine/core/GameObject.h"
#include "framework/platform/ProfileMgr.h"

namespace rf {

void HideOnProfiler::Chk2Hide() {
    const bool show = static_cast<int>(HideProfileStatus) < static_cast<int>(ProfileMgr::mProfileStatus);
    for (auto& o : HideOnLow)
        if (o) o->SetActive(show);
}

}  // namespace rf
