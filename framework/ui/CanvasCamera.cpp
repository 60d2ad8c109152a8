/*
 * Switches the canvas on its own object to rendering through a camera, the first one found on an
 * object tagged UICameraTag. Awake runs Init once; with InUse off or no canvas, nothing on the
 * canvas changes.
 */
#include "framework/ui/CanvasCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace rf {

void CanvasCamera::Init() {
    if (!InUse) return;
    canvas = GetComponent<engine::Canvas>();
    auto* c = canvas.get();
    if (!c) return;
    uiCam = nullptr;
    if (auto* s = scene())
        for (auto* go : s->FindGameObjectsWithTag(UICameraTag))
            if (auto* cam = go->GetComponent<engine::Camera>()) {
                uiCam = cam;
                break;
            }
    c->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    // Null when no tagged object has a camera; the render mode is switched all the same.
    c->worldCamera = uiCam;
    c->pixelPerfect = true;
    c->planeDistance = 0;
}

void CanvasCamera::Awake() {
    Init();
}

}  // namespace rf
