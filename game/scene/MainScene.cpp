#include "game/scene/MainScene.h"

#include "engine/render/Camera.h"
#include "framework/bus/EventBus.h"
#include "framework/util/ActionRunner.h"
#include "game/flow/T_FsmMgr.h"

namespace rf {

std::unique_ptr<engine::Scene> BuildMainScene() {
    auto scene = std::make_unique<engine::Scene>("Main");
    engine::Scene::SetActive(scene.get());
    engine::Scene::BuildScope build(*scene);

    // The bus comes first: everything after it registers with it on creation.
    scene->CreateObject("EventBus")->AddComponent<EventBus>();

    auto* cam = scene->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::PixelPerfectCamera>()->SetEnabled(false);

    scene->CreateObject("GameRoot")->AddComponent<T_FsmMgr>();
    scene->CreateObject("ActionRunner")->AddComponent<ActionRunner>();
    return scene;
}

}  // namespace rf
