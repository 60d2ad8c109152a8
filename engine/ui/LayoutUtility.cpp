/*
 * Answers what size an object asks for on one axis by polling its enabled layout elements and
 * folding their answers into one number. The size getters pick a property for the axis and hand it
 * to GetLayoutProperty, which settles who wins; IgnoresLayout walks the same components with the
 * same filter. Nothing is cached, so each call reads the components afresh.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rt, Property prop, float fallback) {
    float best = fallback;
    int bestPriority = -1 << 30;
    bool any = false;
    for (auto& c : rt.gameObject()->components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        float v = prop(*e);
        // A negative value means no opinion, so it can't shadow a lower priority: with -1 at
        // priority 1 and 40 and 60 at priority 0, the result is 60.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (!any || p > bestPriority) {
            best = v;
            bestPriority = p;
            any = true;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rt, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    return GetLayoutProperty(
        rt, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = axis == 0 ? GetLayoutProperty(
                                 rt, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : GetLayoutProperty(
                                 rt, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A minimum of 80 with a preferred size of 50 gives 80.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rt, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return GetLayoutProperty(
        rt, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject& go) {
    for (auto& c : go.components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        // One enabled ignorer that says yes is enough.
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
