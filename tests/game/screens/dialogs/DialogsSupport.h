#pragma once
// What the dialog tests share: a bus listener that keeps what it hears, and a
// stand-in for the game's flow machine that records the events screens send.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/fsm/IFsmStatus.h"
#include "game/flow/FSM_Tessary_2D.h"
#include "game/flow/T_FsmMgr.h"

namespace dialogstest {

// Keeps the code and text of every message of one topic.
class BusRecorder : public engine::Component, public rf::IEvtHandle {
public:
    struct Heard {
        rf::Evts code;
        std::string text;
    };
    std::vector<Heard> heard;

    void Awake() override { rf::EventBus::instance->AddEvtListener(this, rf::EventBus::DefaultTopic); }
    void OnDestroy() override {
        if (rf::EventBus::instance) rf::EventBus::instance->RemoveEvtListenerAtAllTopic(this);
    }
    // The banners' texts; other codes are heard with no text.
    void OnEvt(rf::GameMsg* msg) override { heard.push_back({msg->name, rf::ReadBigTipes(*msg).value_or("")}); }
    bool Enable() override { return true; }

    std::vector<std::string> Texts(rf::Evts code) const {
        std::vector<std::string> out;
        for (const Heard& h : heard)
            if (h.code == code) out.push_back(h.text);
        return out;
    }
};

// A state that only remembers how it was entered.
class RecordingState : public rf::GameFsmStatus {
public:
    RecordingState(rf::FsmEnumStatus id, engine::GameObject* root) : rf::GameFsmStatus(id, root) {}
    int entered = 0;
    std::optional<rf::FsmEvt> lastEvt;
    rf::EvtParamPtr lastParams;

    std::optional<rf::FsmMsg<rf::FsmEvt>> OnEnter(rf::FsmEnumStatus, rf::FsmEvt evt, rf::EvtParamPtr p,
                                                  Machine&) override {
        ++entered;
        lastEvt = evt;
        lastParams = p;
        return std::nullopt;
    }
    void OnQuit(rf::FsmEnumStatus, rf::FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}
};

// A flow owner that never starts (so no start-up runs) with a machine that
// sits in `from` and records where `evt` leads.
struct FlowStandIn {
    rf::T_FsmMgr* mgr = nullptr;
    std::shared_ptr<RecordingState> target;

    FlowStandIn(engine::Scene& scene, rf::FsmEnumStatus from, rf::FsmEvt evt, rf::FsmEnumStatus to) {
        engine::GameObject* root = scene.CreateObject("GameRoot");
        root->SetActive(false);
        mgr = root->AddComponent<rf::T_FsmMgr>();
        rf::T_FsmMgr::instance = mgr;
        rf::FlowPort::instance = mgr;
        mgr->fsm = std::make_unique<rf::FSM_Tessary_2D>(from);
        mgr->fsm->SetPath(from, to, evt);
        target = std::make_shared<RecordingState>(to, root);
        mgr->fsm->Bind(target);
    }
    ~FlowStandIn() {
        if (rf::T_FsmMgr::instance == mgr) rf::T_FsmMgr::instance = nullptr;
        if (rf::FlowPort::instance == mgr) rf::FlowPort::instance = nullptr;
    }
};

}  // namespace dialogstest
