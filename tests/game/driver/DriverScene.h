#pragma once
// A small scene for the driver, on a 540 x 960 headless screen:
//   Main Camera                orthographic, half-height 9.6, tagged MainCamera
//   Canvas/Menu/btnPlay        reference (100, 100)-(500, 300) from the top left; label "Text" 开始
//   Canvas/Menu/btnQuit        quits the game;  Canvas/Menu/btnSwitch loads the scene "Second"
//   Canvas/List/Row x3         each with btnGo and a label txtName ("Row 0" ...)
//   Canvas/UI_Main, UI_Shop (hidden, with a label), TestScreen, Popup: screen controllers
//   Crate                      a world object at (2, 3) with a 1 x 1 collider that follows drags
//   Receiver                   takes host messages
//   GameRoot                   a T_FsmMgr with a quiet machine that stays in Load for 30 frames
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "framework/ui/UIIniter.h"
#include "game/driver/ScriptDriver.h"
#include "game/flow/T_FsmMgr.h"
#include "support/Headless.h"

namespace drivertest {

// A screen controller that does nothing.
class TestScreen : public rf::UIIniter {
public:
    void OnEvt(rf::GameMsg*) override {}
};

// Follows the pointer while pressed on its collider.
class Dragger : public engine::Component {
public:
    int presses = 0;
    void Update() override;

private:
    bool held_ = false;
};

class HostInbox : public engine::Component, public engine::IHostReceiver {
public:
    std::vector<std::pair<std::string, std::string>> got;
    bool OnHostMessage(const std::string& method, const std::string& text) override {
        if (method != "OnLogin" && method != "OnAdDone") return false;
        got.emplace_back(method, text);
        return true;
    }
};

// Moves the quiet machine from Load to Login after 30 frames.
class LoadTimer : public engine::Component {
public:
    void Update() override;

private:
    int frames_ = 0;
};

// A state that only counts its visits.
class QuietState : public rf::GameFsmStatus {
public:
    QuietState(rf::FsmEnumStatus id, engine::GameObject* root) : rf::GameFsmStatus(id, root) {}
    int enters = 0;
    std::optional<rf::FsmMsg<rf::FsmEvt>> OnEnter(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr,
                                                  Machine&) override {
        ++enters;
        return std::nullopt;
    }
    void OnQuit(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}
};

// A quiet machine starting in Load: Load -LoadCfgFinish-> Login -LoginSuccess-> Hero
// -SelectHero-> MissionInfo.
std::unique_ptr<rf::FSM_Tessary_2D> QuietMachine(engine::GameObject* root);

// UI helpers: a node placed by its rectangle in the parent, from the
// parent's bottom left in reference units.
engine::GameObject* UiNode(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                           glm::vec2 size);
engine::GameObject* UiButton(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                             glm::vec2 size, const std::string& label, std::function<void()> onClick);
engine::GameObject* UiLabel(const std::string& name, engine::GameObject* parent, glm::vec2 pos,
                            glm::vec2 size, const std::string& text);

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Checks the script (it must be valid) and plays it on the scene.
    rf::ScriptDriver::Result Run(const std::string& script);
    engine::Scene& scene() { return h->scene(); }

    std::unique_ptr<rftest::Headless> h;
    std::filesystem::path out;
    int plays = 0;
    int rowClicks[3] = {0, 0, 0};
    int secondClicks = 0;
    engine::GameObject* crate = nullptr;
    Dragger* dragger = nullptr;
    HostInbox* inbox = nullptr;
    rf::T_FsmMgr* fsmMgr = nullptr;
    bool quitCalled = false;
    std::vector<std::string> log;

private:
    std::unique_ptr<engine::Scene> BuildScene();
    std::unique_ptr<engine::Scene> BuildSecondScene();
};

}  // namespace drivertest
