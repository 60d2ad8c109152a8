/*
 * Finds the controllers that implement IOnUpdateable once, at start, then calls them every frame
 * and after each wfs1 wait. The two lists run in parallel: owners_[i] tells whether
 * onUpdateables[i] still exists, so they must be filled and cleared together.
 */
#include "framework/ui/UIUpdateRuner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ui/UIIniter.h"

namespace rf {

void UIUpdateRuner::Start() {
    onUpdateables.clear();
    owners_.clear();
    for (UIIniter* u : scene()->FindObjectsOfType<UIIniter>(true))
        if (auto* up = dynamic_cast<IOnUpdateable*>(u)) {
            onUpdateables.push_back(up);
            owners_.emplace_back(u);
        }
    StartRoutine(PerSecond());
}

void UIUpdateRuner::Update() {
    for (size_t i = 0; i < onUpdateables.size(); ++i)
        if (owners_[i]) onUpdateables[i]->OnUpdate();
}

engine::Routine UIUpdateRuner::PerSecond() {
    for (;;) {
        co_await wfs1;
        for (size_t i = 0; i < onUpdateables.size(); ++i)
            if (owners_[i]) onUpdateables[i]->OnUpdatePerSecond();
    }
}

}  // namespace rf
