/*
 * ResetPlay restores the object and hands over to Play, whose delayed fade deactivates it on
 * completion.
 */
#include "game/presentation/HideOnSeconds.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace rf {

void HideOnSeconds::ResetPlay() {
    canvasGroup = GetComponent<engine::CanvasGroup>();
    gameObject()->SetActive(true);
    if (auto* g = canvasGroup.get()) {
        g->SetAlpha(1.0f);
        // Done before Play adds its fade, so that tweens from an earlier count do not run beside
        // the new one.
        engine::KillTweens(g);
    }
    Play();
}

void HideOnSeconds::Play() {
    if (!canvasGroup) canvasGroup = engine::Try2AddComponent<engine::CanvasGroup>(gameObject());
    engine::Ref<engine::GameObject> self = gameObject();
    engine::DoFade(canvasGroup.get(), 0.0f, 1.0f).SetDelay(seconds).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace rf
