/*
 * Plays a text banner as one tween sequence across the screen, with isPlaying held from the start
 * until the sequence completes.
 */
#include "game/screens/UIItem_BigTipes.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"

namespace rf {

float UIItem_BigTipes::ScreenWidth() const {
    // For example, 1920 pixels at a scale factor of 1.5 make 1280 units.
    float w = static_cast<float>(engine::Screen::width());
    // On a scaling canvas a screen pixel is less (or more) than one unit.
    if (auto* c = gameObject()->GetComponentInParent<engine::Canvas>())
        if (float s = c->scaleFactor(); s > 0) w /= s;
    return w;
}

void UIItem_BigTipes::PlayAinm(const std::string& dataStr) {
    engine::GameObject* go = gameObject();
    go->SetActive(true);
    if (isPlaying) return;
    if (txtTitle) txtTitle->SetText(dataStr);
    isPlaying = true;
    const float w = ScreenWidth();
    const float y = go->transform().localPosition().y;
    // Starts one full screen width left of centre; x = 0 is the resting place and +w the exit. The
    // height stays as laid out.
    go->transform().SetLocalPosition({-w, y, 0});
    // The callback runs about two seconds later, so it goes through a Ref and checks that the
    // banner still exists.
    engine::Ref<UIItem_BigTipes> self = this;
    engine::NewSequence(*go->scene())
        .Append(engine::DoLocalMove(go, {0, y, 0}, SlideSeconds))
        .AppendInterval(RestSeconds)
        .Append(engine::DoLocalMove(go, {w, y, 0}, SlideSeconds))
        .SetTarget(go)
        .OnComplete([self] {
            if (UIItem_BigTipes* b = self.get()) {
                b->isPlaying = false;
                b->gameObject()->SetActive(false);
            }
        });
}

}  // namespace rf
