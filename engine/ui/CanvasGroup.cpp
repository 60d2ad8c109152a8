/*
 * Works out what the canvas groups at and above an object mean for it, with one upward walk shared
 * by three queries.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Values outside the range are clamped, so 1.5 is stored as 1.
void CanvasGroup::SetAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
}

namespace {

// Calls fn on each enabled group from go upward until one ignores its parents
// or fn says stop.
template <class F>
void WalkGroups(const GameObject* go, F&& fn) {
    for (const GameObject* g = go; g; g = g->parent()) {
        for (auto& c : g->components()) {
            auto* cg = dynamic_cast<CanvasGroup*>(c.get());
            if (!cg || !cg->enabled() || cg->IsDestroyPending()) continue;
            // Leaves the whole walk, including any further groups on the same object.
            if (!fn(*cg) || cg->ignoreParentGroups) return;
        }
    }
}

}  // namespace

// Groups of 0.5 and 0.4 on the way up give 0.2.
float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    WalkGroups(go, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

// The callback returns the flag itself, so the first group that refuses ends the walk with false.
bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        on = g.blocksRaycasts;
        return on;
    });
    return on;
}

}  // namespace engine
