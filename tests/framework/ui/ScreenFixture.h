/*
 * Builds a scene with a bus and a canvas for interface tests, and records what screens and topics
 * receive. Screens made by NewScreen hang under the canvas unless a parent is given, and two
 * recorders listen on the global and the default topic from the start. What is sent on the bus
 * shows up in them after frames have been run.
 */
#pragma once
// A headless scene with the bus and a canvas, and small screens built in code.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/ui/UIIniter.h"
#include "support/Headless.h"

namespace screentest {

// A screen that remembers what reached it.
class ProbeScreen : public rf::UIIniter {
public:
    int inits = 0;
    std::vector<ParamMap> opens;
    std::vector<rf::Evts> heard;
    void Init() override {
        // The real initialisation still runs, including that of nested screens, so inits counts
        // calls without replacing what they do.
        rf::UIIniter::Init();
        ++inits;
    }
    void OnUriOpen(const ParamMap& p) override { opens.push_back(p); }
    void OnEvt(rf::GameMsg* m) override { heard.push_back(m->name); }
};

// Keeps copies of what one topic carried.
class Recorder : public rf::IEvtHandle {
public:
    // Both payloads are optional and stay empty when the message carries no such data, so a test
    // has to check one before reading it.
    struct Heard {
        rf::Evts code;
        std::optional<rf::UIShowData> show;          // MsgStr_UI_Show
        std::optional<rf::ListItemSeenData> item;    // MsgStr_UI_POI_CanSee / _InCanSee
    };
    std::vector<Heard> heard;
    // The contents are copied during delivery, so tests can look at them frames later without
    // keeping the message pointer.
    void OnEvt(rf::GameMsg* m) override { heard.push_back({m->name, rf::ReadUIShow(*m), rf::ReadListItemSeen(*m)}); }
    bool Enable() override { return true; }
    std::vector<Heard> Of(rf::Evts code) const {
        std::vector<Heard> out;
        for (auto& h : heard)
            if (h.code == code) out.push_back(h);
        return out;
    }
};

class ScreenTest : public ::testing::Test {
protected:
    std::unique_ptr<rftest::Headless> h;
    rf::EventBus* bus = nullptr;
    engine::GameObject* canvas = nullptr;
    Recorder global;
    Recorder local;

    void SetUp() override {
        h = std::make_unique<rftest::Headless>();
        bus = engine::GameObject::Create("EventBus")->AddComponent<rf::EventBus>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        bus->AddEvtListener(&global, rf::EventBus::GlobalTopic);
        bus->AddEvtListener(&local, rf::EventBus::DefaultTopic);
    }
    void TearDown() override {
        // The recorders are members of the fixture, known to the bus by pointer, so they are taken
        // off before the scene goes. The check covers a test that ends without a bus.
        if (rf::EventBus::instance)
            rf::EventBus::instance->RemoveEvtListenerAtAllTopic(
                std::vector<rf::IEvtHandle*>{&global, &local});
        h.reset();
        // The screen size is not part of the scene, so a size set by one test would otherwise
        // remain for the next.
        engine::Screen::SetSize(540, 960);
    }

    template <class T = ProbeScreen>
    T* NewScreen(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        engine::GameObject* go = engine::CreateUIObject(name, parent ? parent : canvas);
        // The component is added while the object is active and the object is switched off
        // afterwards, so even a hidden screen starts from an active object.
        T* s = go->AddComponent<T>();
        go->SetActive(active);
        return s;
    }
    // Only puts the address on the bus; the caller has to run frames before a screen can react.
    void Send(const std::string& uri) { bus->broadcast(bus->GetNewMsg(rf::Evts::ExecUrl, uri)); }
    void Frames(int n = 1) { h->Frames(n); }
};

}  // namespace screentest
