/*
 * Puts the manager on the bus's default topic at start and throws without a bus.
 */
#include "framework/units/IMgr.h"

#include "engine/core/Debug.h"
#include "framework/bus/EventBus.h"

namespace rf {

void IMgr::Start() {
    if (!EventBus::instance) throw engine::Exception("no EventBus for " + TypeName());
    EventBus::instance->AddEvtListener(this, EventBus::DefaultTopic);
}

}  // namespace rf
