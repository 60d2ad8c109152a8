/*
 * Builds the scenes that driver tests play scripts on and runs those scripts. SetUp gives
 * BuildScene to the headless engine and registers BuildSecondScene under the name that btnSwitch
 * loads. Button callbacks and components leave their traces in counters and lists, which tests
 * read after Run. Each Run parses its script and plays it with a new ScriptDriver, while the
 * scene, the counters and the state machine carry on from one Run to the next within a test.
 * TearDown destroys the engine first, because the scene's callbacks point into the fixture.
 */
#include "DriverScene.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/PlayerData.h"
#include "game/driver/ScriptParser.h"

namespace drivertest {

// The press is handled before the move, so the crate can follow from the very frame it is grabbed.
// Once held, it follows until the button goes up, even if the pointer leaves the collider.
void Dragger::Update() {
    using engine::Input;
    engine::Camera* cam = engine::Camera::main();
    auto world = [&] { return glm::vec2(cam->ScreenToWorldPoint(Input::mousePosition())); };
    if (Input::GetMouseButtonDown(0) &&
        engine::Physics2D::OverlapPoint(world()) == GetComponent<engine::Collider2D>()) {
        ++presses;
        held_ = true;
    }
    // The centre goes straight to the pointer with no grab offset, so a drag to (-1, -2.5) ends
    // with the crate at that point. z is set to 0 to drop the depth of the camera's world point.
    if (held_ && Input::GetMouseButton(0)) transform().SetPosition(glm::vec3(world(), 0.0f));
    if (Input::GetMouseButtonUp(0)) held_ = false;
}

void LoadTimer::Update() {
    rf::T_FsmMgr* m = rf::T_FsmMgr::instance;
    if (!m || m->GetCurrStatus() != rf::FsmEnumStatus::Load) return;
    // The test for equality sends the event once, on the 30th frame counted in Load. SetUp already
    // runs one frame, so a test sees 29 more.
    if (++frames_ == 30) m->SendEvt(rf::FsmMsg<rf::FsmEvt>(rf::FsmEvt::LoadCfgFinish, rf::NewEvtParam()));
}

// The paths form a chain with no way back, so a machine can go through it once, and an event only
// has a path from the state just before its target.
std::unique_ptr<rf::FSM_Tessary_2D> QuietMachine(engine::GameObject* root) {
    using S = rf::FsmEnumStatus;
    using E = rf::FsmEvt;
    auto fsm = std::make_unique<rf::FSM_Tessary_2D>(S::Load);
    for (S s : {S::Load, S::Login, S::Hero, S::MissionInfo}) fsm->Bind(std::make_shared<QuietState>(s, root));
    fsm->SetPath(S::Load, S::Login, E::LoadCfgFinish);
    fsm->SetPath(S::Login, S::Hero, E::LoginSuccess);
    fsm->SetPath(S::Hero, S::MissionInfo, E::SelectHero);
    return fsm;
}

engine::GameObject* UiNode(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                           glm::vec2 size) {
    auto* go = engine::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<engine::RectTransform>();
    // With anchors and pivot all at the bottom left, the size delta is the size itself and the
    // position is the distance between the two bottom left corners.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

engine::GameObject* UiLabel(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                            glm::vec2 size, const std::string& text) {
    auto* go = UiNode(name, parent, pos, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    // A button's label covers the whole button, so it leaves the pointer to the Image beneath.
    t->raycastTarget = false;
    return go;
}

engine::GameObject* UiButton(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                             glm::vec2 size, const std::string& label, std::function<void()> onClick) {
    auto* go = UiNode(name, parent, pos, size);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    // An empty label creates no child at all; the check that btnQuit has no active label relies on
    // this.
    if (!label.empty()) UiLabel("Text", go, {0, 0}, size, label);
    return go;
}

std::unique_ptr<engine::Scene> DriverTest::BuildScene() {
    auto scene = std::make_unique<engine::Scene>("Driver");
    // CreateUIObject takes no scene argument, so the new scene is made active before anything is
    // built.
    engine::Scene::SetActive(scene.get());
    engine::Scene::BuildScope build(*scene);

    auto* camGo = scene->CreateObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0, -10});
    // A half-height of 9.6 shows 19.2 units on 960 pixels, or 50 pixels a unit: the crate at (2,
    // 3) appears at pixel (370, 630) from the bottom left.
    camGo->AddComponent<engine::Camera>()->orthographicSize = 9.6f;

    auto* canvas = engine::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto* menu = UiNode("Menu", canvas, {0, 0}, {1080, 1920});
    // Positions count from the bottom: 1620 to 1820 of 1920 is 100 to 300 from the top, as scripts
    // count it.
    UiButton("btnPlay", menu, {100, 1620}, {400, 200}, "开始", [this] {
        ++plays;
        engine::Debug::Log("play pressed");
        // While the machine is in Load it has no path for LoginSuccess, so a press then is counted
        // and logged but the state stays.
        if (rf::T_FsmMgr::instance)
            rf::T_FsmMgr::instance->SendEvt(
                rf::FsmMsg<rf::FsmEvt>(rf::FsmEvt::LoginSuccess, rf::NewEvtParam()));
    });
    UiButton("btnQuit", menu, {600, 1620}, {400, 200}, "", [] { engine::Application::Quit(); });
    UiButton("btnSwitch", menu, {100, 1300}, {400, 200}, "",
             [] { engine::Application::RequestLoadScene("Second"); });
    auto* list = UiNode("List", canvas, {0, 200}, {1080, 800});
    for (int i = 0; i < 3; ++i) {
        // Rows sit at y 550, 300 and 50 inside the list, so Row[0] is the top one, with gaps of 50
        // between them.
        auto* row = UiNode("Row", list, {0, 550.0f - 250.0f * static_cast<float>(i)}, {1080, 200});
        UiLabel("txtName", row, {0, 0}, {500, 200}, "Row " + std::to_string(i));
        UiButton("btnGo", row, {700, 0}, {300, 200}, "", [this, i] {
            ++rowClicks[i];
            engine::Debug::Log("row " + std::to_string(i) + " pressed");
        });
    }
    UiNode("UI_Main", canvas, {0, 0}, {10, 10})->AddComponent<TestScreen>();
    auto* shop = UiNode("UI_Shop", canvas, {0, 0}, {10, 10});
    shop->AddComponent<TestScreen>();
    UiLabel("txtHidden", shop, {0, 0}, {10, 10}, "hidden");
    shop->SetActive(false);
    UiNode("TestScreen", canvas, {0, 0}, {10, 10})->AddComponent<TestScreen>();
    // Popup carries the same controller as TestScreen, yet the dump test expects only TestScreen
    // among the screens.
    UiNode("Popup", canvas, {0, 0}, {10, 10})->AddComponent<TestScreen>();

    crate = scene->CreateObject("Crate");
    crate->transform().SetPosition({2, 3, 0});
    crate->AddComponent<engine::BoxCollider2D>(glm::vec2(1, 1));
    dragger = crate->AddComponent<Dragger>();
    inbox = scene->CreateObject("Receiver")->AddComponent<HostInbox>();

    // Disabled, so it never builds the game's own machine; the test gives it a quiet one.
    auto* root = scene->CreateObject("GameRoot");
    fsmMgr = root->AddComponent<rf::T_FsmMgr>();
    fsmMgr->SetEnabled(false);
    fsmMgr->fsm = QuietMachine(root);
    root->AddComponent<LoadTimer>();
    return scene;
}

std::unique_ptr<engine::Scene> DriverTest::BuildSecondScene() {
    auto scene = std::make_unique<engine::Scene>("Second");
    engine::Scene::SetActive(scene.get());
    engine::Scene::BuildScope build(*scene);
    auto* canvas = engine::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    UiButton("btnNext", canvas, {100, 100}, {400, 200}, "", [this] { ++secondClicks; });
    return scene;
}

void DriverTest::SetUp() {
    engine::Input::Reset();
    // Each test has its own folder, emptied first so that no file of an earlier run is read. A
    // parameterised test's name contains a slash, so its folder lies one level deeper.
    out = std::filesystem::path(engine::Application::persistentDataPath()) /
          ("driver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(out);
    h = std::make_unique<rftest::Headless>([this] { return BuildScene(); });
    h->engine().RegisterScene("Second", [this] { return BuildSecondScene(); });
    h->Frames(1);
}

void DriverTest::TearDown() {
    h.reset();
    engine::Input::Reset();
    rf::PlayerData::ResetForTests();
    std::filesystem::remove_all(out);
}

rf::ScriptDriver::Result DriverTest::Run(const std::string& script) {
    rf::ScriptParser::Result parsed = rf::ScriptParser::Parse(script);
    // ASSERT_TRUE can't be used in a function that returns a value, so after a parse error the
    // test is marked failed but the parsed commands still run.
    EXPECT_TRUE(parsed.ok()) << script;
    rf::ScriptDriver driver(h->engine(), {"test.rf", out.string()});
    rf::ScriptDriver::Result r = driver.Run(parsed.commands);
    quitCalled = driver.quitCalled();
    log = driver.log();
    return r;
}

}  // namespace drivertest
