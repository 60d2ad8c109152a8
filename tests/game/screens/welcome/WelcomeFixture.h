#pragma once
// The welcome screen and the scrolling comments on the screen fixture, with
// a stand-in flow machine sitting in Login (so a tap can be seen leading to
// the roster) and a recorder of the addresses and comment lines sent.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "game/flow/T_FsmMgr.h"
#include "game/scene/screens/Screens.h"
#include "support/ScreenFixture.h"

namespace welcometest {

// A state that only counts how it was entered.
class CountingState : public rf::GameFsmStatus {
public:
    CountingState(rf::FsmEnumStatus s, engine::GameObject* root) : rf::GameFsmStatus(s, root) {}
    std::optional<rf::FsmMsg<rf::FsmEvt>> OnEnter(rf::FsmEnumStatus, rf::FsmEvt evt, rf::EvtParamPtr p,
                                                  Machine&) override {
        ++entered;
        lastEvt = evt;
        lastParams = p;
        return std::nullopt;
    }
    void OnQuit(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}
    int entered = 0;
    std::optional<rf::FsmEvt> lastEvt;
    rf::EvtParamPtr lastParams;
};

// What went over the bus: addresses, and comment lines with the time they arrived.
class BusRecorder : public rf::IEvtHandle {
public:
    std::vector<std::string> urls;
    std::vector<std::pair<float, std::string>> sent;
    void OnEvt(rf::GameMsg* m) override {
        if (auto url = rf::ReadExecUrl(*m)) urls.push_back(*url);
        if (auto line = rf::ReadBulletComment(*m)) sent.emplace_back(engine::Time::time(), *line);
    }
    bool Enable() override { return true; }
};

class WelcomeFixture : public rftest::ScreenFixture {
protected:
    void Build(engine::GameObject* canvas) override {
        welcome = rf::BuildUI_Welcome(canvas);
        comments = rf::BuildUICtrl_BulletComments(canvas);
        // The real machine would start loading; this one stays switched off
        // and gets a stand-in machine instead.
        flowMgr = engine::Scene::Active()->CreateObject("GameRoot")->AddComponent<rf::T_FsmMgr>();
        flowMgr->SetEnabled(false);
    }
    void SetUp() override {
        ScreenFixture::SetUp();
        auto fsm = std::make_unique<rf::FSM_Tessary_2D>(rf::FsmEnumStatus::Login);
        fsm->SetPath(rf::FsmEnumStatus::Login, rf::FsmEnumStatus::Hero, rf::FsmEvt::LoginSuccess);
        login = std::make_shared<CountingState>(rf::FsmEnumStatus::Login, flowMgr->gameObject());
        hero = std::make_shared<CountingState>(rf::FsmEnumStatus::Hero, flowMgr->gameObject());
        fsm->Bind(login);
        fsm->Bind(hero);
        flowMgr->fsm = std::move(fsm);
        rf::EventBus::instance->AddEvtListener(&recorder, rf::EventBus::DefaultTopic);
    }
    void TearDown() override {
        if (rf::EventBus::instance) rf::EventBus::instance->RemoveEvtListenerAtAllTopic(&recorder);
        ScreenFixture::TearDown();
    }
    // Runs frames until the virtual clock has moved on by `seconds`.
    void Seconds(float seconds) {
        const float until = engine::Time::time() + seconds;
        while (engine::Time::time() + 1e-4f < until) Frames(1);
    }
    engine::GameObject* Find(const std::string& name) { return scene().FindIncludingInactive(name); }

    engine::GameObject* welcome = nullptr;
    engine::GameObject* comments = nullptr;
    rf::T_FsmMgr* flowMgr = nullptr;
    std::shared_ptr<CountingState> login, hero;
    BusRecorder recorder;
};

}  // namespace welcometest
