#include "framework/ui/URIExecor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"

namespace rf {

void URIExecor::Start() {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    // Screens made after this point are never driven by addresses.
    uRIables.clear();
    owners_.clear();
    for (engine::Component* c : scene()->FindObjectsOfType<engine::Component>(true))
        if (auto* u = dynamic_cast<IURIable*>(c)) {
            uRIables.push_back(u);
            owners_.emplace_back(c);
        }
}

void URIExecor::OnEvt(GameMsg* msg) {
    // Copied: the record may be handed back to the bus's stock by a screen's reaction.
    const auto read = ReadExecUrl(*msg);
    if (!read) return;
    const std::string uri = *read;
    for (size_t i = 0; i < uRIables.size(); ++i)
        if (i >= owners_.size() || owners_[i]) uRIables[i]->ExecByUrl(uri);
}

}  // namespace rf
