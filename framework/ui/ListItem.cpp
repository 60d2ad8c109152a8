/*
 * Lets a list row tell the bus whether it is in view. Start finds the enclosing clipping mask,
 * FixedUpdate tests the row's position against that mask's box, and the two visibility methods
 * broadcast the outcome with the row's object attached. Rows without IsPOI send nothing.
 */
#include "framework/ui/ListItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/ui/UIIniter.h"

namespace rf {

void ListItemBase::Start() {
    for (engine::TextGraphic* t : PlainLabelFields())
        if (t) UIIniter::SetNoLocalText(t);
    mask = nullptr;
    // The search starts at the parent, so a mask on the row itself is not taken for the list's
    // mask.
    if (engine::GameObject* p = gameObject()->parent()) mask = p->GetComponentInParent<engine::RectMask2D>();
}

void ListItemBase::FixedUpdate() {
    if (!IsPOI) return;
    engine::RectMask2D* m = mask.get();
    if (!m || !gameObject()->activeInHierarchy()) return;
    // Only this one point is tested, not the row's extent: a row that is partly visible counts as
    // outside once its position leaves the box.
    glm::vec3 p = transform().position();
    if (InBox(m->GetComponent<engine::RectTransform>(), glm::vec2(p.x, p.y)))
        OnBecameVisible();
    else
        OnBecameInvisible();
}

void ListItemBase::OnBecameVisible() {
    if (!IsPOI) return;
    if (EventBus* bus = EventBus::instance) {
        GameMsg* m = bus->GetNewMsg(Evts::MsgStr_UI_POI_CanSee);
        WriteListItemSeen(*m, {gameObject(), true});
        bus->broadcast(m);
    }
}

void ListItemBase::OnBecameInvisible() {
    if (!IsPOI) return;
    if (EventBus* bus = EventBus::instance) {
        GameMsg* m = bus->GetNewMsg(Evts::MsgStr_UI_POI_InCanSee);
        WriteListItemSeen(*m, {gameObject(), false});
        bus->broadcast(m);
    }
}

bool ListItemBase::InBox(const engine::RectTransform* rectTransform, const glm::vec2& sp) {
    if (!rectTransform) return false;
    glm::vec3 c[4];
    rectTransform->GetWorldCorners(c);
    // Taking the minimum and maximum over all corners makes their order irrelevant. The box
    // follows the axes, so for a rotated mask it is larger than the mask itself.
    glm::vec3 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    const glm::vec3 q(sp.x, sp.y, 0.0f);
    // The edges belong to the box. That matters for depth: a flat mask at z = 0 has lo.z and hi.z
    // both 0 and passes, while one lying wholly at z = 5 contains no point.
    return q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y && q.z >= lo.z && q.z <= hi.z;
}

}  // namespace rf
