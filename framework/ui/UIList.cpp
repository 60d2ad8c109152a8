/*
 * Implements the row-independent half of a horizontal list; the UIList template supplies the items
 * through TemplateObject, ItemCount and ItemObject. SetData there copies the template once per row
 * with CopyTemplateItem and ends with SetPos, which places the copies and sizes the content. Init
 * gives the scroll view the item centres to settle on. Bus reports handled by OnEvt choose the
 * target that OnClickPOIJumper later scrolls to.
 */
#include "framework/ui/UIList.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"

namespace rf {

void UIListBase::Init() {
    UIIniter::Init();
    if (!scrollRect) scrollRect = gameObject()->GetComponentInChildren<engine::ScrollRect>(false);
    engine::ScrollRect* sr = scrollRect.get();
    // Snap points that are already set stay, which also keeps a repeated Init from replacing them.
    if (sr && snapToItems && !sr->snapPoints) {
        // The scroll view holds on to this callback and may outlive the list, so it captures a
        // checked reference instead of this; once the list is gone it yields no points.
        engine::Ref<UIListBase> self(this);
        sr->snapPoints = [self] {
            const UIListBase* list = self.get();
            return list ? list->ItemCentres() : std::vector<glm::vec2>();
        };
    }
}

std::vector<glm::vec2> UIListBase::ItemCentres() const {
    std::vector<glm::vec2> out;
    for (size_t i = 0; i < ItemCount(); ++i) {
        engine::GameObject* go = ItemObject(i);
        // Skipped items leave no gap in the result, so after one of them an index into the centres
        // no longer equals the item's index in the list.
        if (!go || !go->activeSelf()) continue;
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        const engine::Rect r = rt->rect();
        const glm::vec3 p = go->transform().localPosition();
        // The rect is measured from the item's own origin. At x 300 with a rect from -50 and width
        // 100 the centre is 300; with a rect from 0 it is 350.
        out.emplace_back(p.x + r.x + r.width / 2, p.y + r.y + r.height / 2);
    }
    return out;
}

void UIListBase::StepItems(int steps) {
    if (engine::ScrollRect* sr = scrollRect.get()) sr->StepSnap(steps);
}

int UIListBase::CurrentItem() {
    engine::ScrollRect* sr = scrollRect.get();
    return sr ? sr->NearestSnap() : -1;
}


void UIListBase::Start() {
    UIIniter::Start();
    engine::Debug::Log("UIList Start:" + gameObject()->name());
    HideTemplate();
}

void UIListBase::Show(bool isShow) {
    HideTemplate();
    UIIniter::Show(isShow);
}

void UIListBase::HideTemplate() {
    // The template sits beside its copies under the same parent, so left active it would appear as
    // an extra item.
    if (engine::GameObject* t = TemplateObject()) t->SetActive(false);
}

void UIListBase::FindContentIfMissing() {
    if (rectContent) return;
    if (auto* sr = gameObject()->GetComponentInChildren<engine::ScrollRect>(false))
        rectContent = sr->content();
}

float UIListBase::TemplateWidth() const {
    engine::GameObject* t = TemplateObject();
    if (!t) return 0;
    auto* rt = t->GetComponent<engine::RectTransform>();
    return rt ? rt->rect().width : 0;
}

engine::GameObject* UIListBase::CopyTemplateItem(engine::Component* tmpl) {
    engine::GameObject* copy = engine::Templates::Instantiate(tmpl->gameObject(), tmpl->gameObject()->parent());
    if (!copy) {
        engine::Debug::LogWarning("UIList: the template item has no recipe: " + tmpl->gameObject()->name());
        return nullptr;
    }
    // The template is normally hidden, so the copy is switched on explicitly.
    copy->SetActive(true);
    // A copy made after the screen's set-up clicks like the rest of it.
    AddClickSounds(copy);
    return copy;
}

void UIListBase::DestroyObject(engine::GameObject* go) {
    if (go && go->scene()) go->scene()->Destroy(go);
}

// w is the width used for the content size, while ItemW is the step between items and may be
// negative to run leftwards. With Offset 10, both widths 100 and three items, they sit 0, 110 and
// 220 from the template's position, and the content becomes startOffsetLen + 330 wide.
void UIListBase::SetPos(float w, float ItemW) {
    engine::RectTransform* content = rectContent.get();
    if (!content) return;
    if (computContentSize) {
        engine::GameObject* t = TemplateObject();
        const glm::vec3 p = t ? t->transform().localPosition() : glm::vec3(0.0f);
        const size_t n = ItemCount();
        // An item that is gone keeps its slot, because positions follow the index.
        for (size_t i = 0; i < n; ++i)
            if (engine::GameObject* go = ItemObject(i))
                go->transform().SetLocalPosition(p +
                                                 glm::vec3((Offset + ItemW) * static_cast<float>(i), 0, 0));
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           startOffsetLen + (Offset + w) * static_cast<float>(n));
    } else if (UseContentSizeFitterOnNoComput && !content->GetComponent<engine::ContentSizeFitter>()) {
        auto* f = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
        f->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    }
}

void UIListBase::OnEvt(GameMsg* msg) {
    // Without a jump button the reports are ignored and POIObj stays unchanged.
    engine::GameObject* jumper = POIJumper.get();
    if (!jumper) return;
    auto seen = ReadListItemSeen(*msg);
    if (!seen) return;
    POIObj = seen->item ? seen->item->GetComponent<engine::RectTransform>() : nullptr;
    // The button shows only while the reported item is out of view.
    jumper->SetActive(!seen->visible);
}

void UIListBase::OnClickPOIJumper(bool isAni) {
    engine::RectTransform* poi = POIObj.get();
    engine::RectTransform* content = rectContent.get();
    if (!poi || !content) return;
    const float width = content->rect().width;
    // Guards the division below. An item at x 600 in content 2400 wide gives a target of 0.25.
    if (width == 0) return;
    const float t = poi->transform().localPosition().x / width;
    if (isAni) {
        StartRoutine(SmoothScrollTo(t, JumpSeconds));
    } else if (engine::ScrollRect* sr = scrollRect.get()) {
        sr->SetNormalizedPosition({t, 0.0f});
    }
}

// Moves linearly from the current position: from 0.2 to 0.8, half the duration gives 0.5. A
// duration of zero or less skips the loop and jumps straight to the target.
engine::Routine UIListBase::SmoothScrollTo(float targetNormalizedPosX, float duration) {
    engine::Ref<engine::ScrollRect> view = scrollRect;
    if (!view) co_return;
    const float start = view->horizontalNormalizedPosition();
    float elapsed = 0;
    while (elapsed < duration) {
        // Looked up again on each pass because the view can be destroyed while the routine waits
        // for the next frame.
        engine::ScrollRect* sr = view.get();
        if (!sr) co_return;
        const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
        sr->SetNormalizedPosition({start + k * (targetNormalizedPosX - start), 0.0f});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends before its factor reaches 1, so this last step lands exactly on the target.
    if (engine::ScrollRect* sr = view.get()) sr->SetNormalizedPosition({targetNormalizedPosX, 0.0f});
}

void UIListBase::OnDestroy() {
    UIIniter::OnDestroy();
}

}  // namespace rf
