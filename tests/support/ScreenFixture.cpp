/*
 * Sets up everything a screen needs to run in a test: store, configuration, player record,
 * services and a small scene with a canvas that the derived test fills through Build(). Data is
 * loaded before the scene is built, and the UI manager is initialised after the first frame. Tests
 * then drive the screen by broadcasting addresses or tapping objects, each of which steps the
 * engine so that the effects can be seen on return.
 */
#include "support/ScreenFixture.h"

#include "engine/core/GameObject.h"
#include "support/ContentTexts.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/Evts.h"
#include "framework/data/GameConfig.h"
#include "framework/data/GameConfigDB.h"
#include "framework/data/PlayerData.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/URIExecor.h"
#include "game/services/BCommitService.h"
#include "game/services/FuBenService.h"
#include "game/services/HeroService.h"
#include "game/services/ModelService.h"
#include "game/services/OnceService.h"
#include "game/services/RingService.h"

namespace rftest {

void ScreenFixture::SetUp() {
    dir = std::filesystem::path(engine::Application::persistentDataPath()) /
          ("screen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string())) << engine::PlayerPrefs::lastError();
    engine::Screen::SetSize(540, 960);
    auto cfg = std::make_unique<rf::GameConfig>();
    rf::GameConfigDB(*cfg).LoadByRes("Cfg/{0}", nullptr);
    // The texts go in before the configuration becomes current, so the services below load the
    // finished ones.
    PutContentTexts(*cfg, language);
    rf::GameConfig::SetCurr(std::move(cfg));
    // Taken only after SetCurr, because cfg has been moved from by then.
    const rf::GameConfig& c = *rf::GameConfig::curr();
    // Drops any record left in memory by an earlier test, so Load reads from the fresh store.
    rf::PlayerData::ResetForTests();
    rf::PlayerData::Load("Editor");
    rf::HeroService::Create().LoadData(c.hero, c.heroTalk, c.heroStory);
    rf::RingService::Create().LoadData(c.ring, c.ringIcon, c.ringFengmoSkill, c.ringTolongSkill);
    rf::FuBenService::Create().LoadData(c.fuben);
    rf::ModelService::Create().LoadData(c.model);
    rf::BCommitService::Create().LoadData(c.BC);
    rf::OnceService::Create().LoadData();
    // Filled in by the scene factory below, which captures it by reference; it is used only within
    // SetUp.
    rf::UIMgr* mgr = nullptr;
    headless_ = std::make_unique<Headless>([this, &mgr] {
        auto scene = std::make_unique<engine::Scene>("ScreenTest");
        // The scene is made active and opened for building before objects are made, since
        // CreateUIObject below is given neither a scene nor a parent.
        engine::Scene::SetActive(scene.get());
        engine::Scene::BuildScope build(*scene);
        scene->CreateObject("EventBus")->AddComponent<rf::EventBus>();
        scene->CreateObject("URIExecor")->AddComponent<rf::URIExecor>();
        // Chinese runs without a manager. Other languages get one with its tables read at once and
        // marked as ready by hand, so no frames are spent on loading.
        if (language != rf::Lang::Chinese) {
            auto* tables = scene->CreateObject("LocalizationManager")->AddComponent<rf::LocalizationManager>();
            ReadPackagedTables(*tables);
            tables->inited = true;
            tables->CurrLanguage = language;
            tables->playerChoice = language;  // whatever the machine's region says
        }
        mgr = scene->CreateObject("UIMgr")->AddComponent<rf::UIMgr>();
        canvas_ = engine::CreateUIObject("Canvas", nullptr);
        canvas_->AddComponent<engine::Canvas>();
        Build(canvas_);
        return scene;
    });
    Frames(1);
    // Needs the pointer the factory has set, so it comes after the engine was made and stepped
    // once.
    mgr->Init();
    Frames(1);
}

void ScreenFixture::TearDown() {
    // The scene is destroyed while the player record and the store still exist; only then are
    // those dropped and the folder removed.
    headless_.reset();
    rf::PlayerData::ResetForTests();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

void ScreenFixture::Exec(const std::string& uri, int frames) {
    // The bus belongs to the scene, so this works only between SetUp and TearDown.
    rf::EventBus* bus = rf::EventBus::instance;
    bus->broadcast(bus->GetNewMsg(rf::Evts::ExecUrl, uri));
    Frames(frames);
}

std::string ScreenFixture::Screenshot(const std::string& name) {
    std::filesystem::path out = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    std::string path = (out / (name + ".png")).string();
    // Returns the path of the picture, or an empty string when saving failed.
    return engine::RenderSystem::For(scene()).SaveScreenshot(path) ? path : std::string();
}

void ScreenFixture::Tap(engine::GameObject* target) {
    // The target must have a RectTransform. The tap lands on the centre of its rect wherever the
    // pivot is, and on whatever lies on top at that point.
    auto* rt = target->GetComponent<engine::RectTransform>();
    engine::Rect r = rt->rect();
    glm::vec3 p = target->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    engine::Input::InjectMouseMove(p.x, p.y);
    engine::Input::InjectMouseDown(p.x, p.y);
    Frames(1);
    engine::Input::InjectMouseUp(p.x, p.y);
    Frames(1);
}

}  // namespace rftest
