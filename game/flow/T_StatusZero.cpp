/*
 * Applies the frame pacing, physics query and camera settings as the start status is left, then
 * opens the loading screen.
 */
#include "game/flow/T_StatusZero.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "framework/bus/EventBus.h"
#include "game/flow/GameFlowUtil.h"

namespace rf {

void T_StatusZero::OnQuit(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    // Vsync goes off so that the target rate of 60 sets the pace.
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    // A query that begins inside a collider then does not report that collider.
    engine::Physics2D::SetQueriesStartInColliders(false);
    if (engine::Scene* s = engine::Scene::Active()) {
        for (auto* cam : s->FindObjectsOfType<engine::PixelPerfectCamera>()) {
            cam->SetEnabled(true);
            cam->refResolutionX = engine::Screen::width();
            cam->refResolutionY = engine::Screen::height();
        }
    }
    ExecUrl("UI://Loading/Open");
}

}  // namespace rf
