/*
 * Enabling starts an endlessly looping jump tween on the object's rectangle; disabling ends it and
 * puts the rectangle back at initPos.
 */
#include "game/presentation/Ainm_Jump.h"

#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenRunner.h"

namespace rf {

namespace {
constexpr float kHeight = 5.0f;
constexpr float kDuration = 0.5f;
}  // namespace

void Ainm_Jump::OnEnable() {
    rectTransform = GetComponent<engine::RectTransform>();
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) {
        engine::Debug::LogError("Ainm_Jump: " + name() + " has no layout rectangle");
        return;
    }
    // A position of almost zero length counts as not set and is taken from the layout. Otherwise
    // the stored one is applied, so each hop starts from the same spot.
    if (glm::length(initPos) < 0.00001f)
        initPos = rt->anchoredPosition();
    else
        rt->SetAnchoredPosition(initPos);

    // The callbacks hold a Ref and test it, so a tween step after the rectangle is gone does
    // nothing.
    engine::Ref<engine::RectTransform> ref = rt;
    jump_ = scene()
                ->GetSystem<engine::TweenRunner>()
                .Jump2D([ref] { return ref ? ref->anchoredPosition() : glm::vec2(0.0f); },
                        [ref](const glm::vec2& p) {
                            if (ref) ref->SetAnchoredPosition(p);
                        },
                        initPos, kHeight, 1, kDuration)
                .SetTarget(gameObject())
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutQuad);
}

void Ainm_Jump::OnDisable() {
    jump_.Complete();
    jump_ = engine::Tween();
    // Comes after Complete, so that wherever the tween left the rectangle is overwritten.
    if (auto* rt = rectTransform.get()) rt->SetAnchoredPosition(initPos);
}

}  // namespace rf
