#include "game/scene/MainScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/platform/CommonPlatInterfaceMgr.h"
#include "framework/platform/DeviceInfo.h"
#include "framework/platform/IAAMgr.h"
#include "framework/platform/LoginMgr.h"
#include "framework/platform/ProfileMgr.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIUpdateRuner.h"
#include "framework/ui/URIExecor.h"
#include "framework/util/ActionRunner.h"
#include "game/flow/RunReplay.h"
#include "game/flow/T_FsmMgr.h"
#include "game/furnace/AtomFeedback.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/furnace/FurnaceTemplates.h"
#include "game/furnace/GameMgr.h"
#include "game/scene/boards/FurnaceBoards.h"
#include "game/scene/screens/DialogsKit.h"
#include "game/scene/screens/Screens.h"
#include "game/screens/BackKey.h"

namespace rf {

namespace {

void BuildSound(engine::Scene& scene) {
    auto* go = scene.CreateObject("SoundMgr");
    auto* music = go->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    auto* mgr = go->AddComponent<SoundMgr>();
    auto mixer = engine::AudioMixer::CreateStandard("SoundSettings");
    mgr->mAMSettings = mixer;
    mgr->mAMG_Sound = mixer->FindGroup("Sound");
    mgr->mAMG_Music = mixer->FindGroup("Music");
    mgr->musicAudioSource = music;
    // Buttons and dialogs; the furnace's feedback, which can burst.
    mgr->soundGroups.push_back(std::make_shared<SoundMgr::SoundGroup>("UI", 3));
    mgr->soundGroups.push_back(std::make_shared<SoundMgr::SoundGroup>("Feedback", 6));
}

void BuildPlatform(engine::Scene& scene) {
    scene.CreateObject("CommonPlatInterfaceMgr")->AddComponent<CommonPlatInterfaceMgr>();
    scene.CreateObject("LoginMgr")->AddComponent<LoginMgr>();
    scene.CreateObject("IAAMgr")->AddComponent<IAAMgr>();
    scene.CreateObject("ProfileMgr")->AddComponent<ProfileMgr>();
}

// The interface canvas and every screen, back to front: the screens, then
// what is shown over them (counters, comments, dialogs, the banner).
void BuildInterface(engine::Scene& scene) {
    scene.CreateObject("URIExecor")->AddComponent<URIExecor>();
    scene.CreateObject("UIUpdateRuner")->AddComponent<UIUpdateRuner>();
    engine::GameObject* canvas = engine::CreateUIObject("UIRoot", nullptr);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<UIMgr>();
    canvas->AddComponent<BackKey>();
    BuildUI_Loading(canvas);
    BuildUI_Welcome(canvas);
    BuildUI_Heros(canvas);
    BuildUI_MissionInfo(canvas);
    // The scrolling comments fly beneath the editor's and the run's bands and
    // buttons (over the board, between them), never over a button.
    BuildUICtrl_BulletComments(canvas);
    BuildUI_Editor(canvas);
    BuildUI_Runing(canvas);
    BuildUI_Away(canvas);
    BuildUICtrl_ResGold(canvas);
    BuildUICtrl_FPS(canvas);
    // Windows that cover the screens and the counters (which draw as a layer
    // of their own at 20; the dialogs and the banner stay above at 30 and up).
    for (engine::GameObject* window : {BuildUI_Settlement(canvas), BuildUI_Sell(canvas), BuildUI_Shop(canvas),
                                       BuildUI_HeroStory(canvas)}) {
        auto* layer = window->GetComponent<engine::Canvas>();
        if (!layer) layer = window->AddComponent<engine::Canvas>();
        layer->SetOverrideSorting(true);
        layer->SetSortingOrder(dialogs::WindowLayer);
    }
    BuildUICtrl_ItemGet(canvas);
    BuildUI_Tipes(canvas);
    BuildUICtlr_BigTipes(canvas);
    auto* device = engine::CreateUIObject("DeviceInfo", canvas);
    device->AddComponent<DeviceInfo>();
}

}  // namespace

std::unique_ptr<engine::Scene> BuildMainScene() {
    auto scene = std::make_unique<engine::Scene>("Main");
    engine::Scene::SetActive(scene.get());
    // One physics step per frame, as in the furnace simulation, so atoms fly at their full speed.
    engine::Time::SetFixedDeltaTime(kPhysicsStep);
    RegisterFurnaceTemplates();
    engine::Scene::BuildScope build(*scene);

    // The bus comes first: everything after it registers with it on creation.
    scene->CreateObject("EventBus")->AddComponent<EventBus>();

    auto* cam = scene->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kMainCameraHalfHeight;
    cam->AddComponent<engine::PixelPerfectCamera>()->SetEnabled(false);
    cam->AddComponent<engine::AudioListener>();

    auto* root = scene->CreateObject("GameRoot");
    root->AddComponent<T_FsmMgr>();
    root->AddComponent<GameMgr>();
    scene->CreateObject("ActionRunner")->AddComponent<ActionRunner>();
    scene->CreateObject("RunReplay")->AddComponent<RunReplay>();
    BuildSound(*scene);
    scene->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    BuildPlatform(*scene);
    BuildFurnaceGroup(nullptr)->AddComponent<AtomFeedback>();
    BuildInterface(*scene);
    return scene;
}

}  // namespace rf
