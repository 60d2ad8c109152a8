#pragma once
// The running and settlement screens in the screen fixture, with what they
// talk to: a stand-in for the furnace board under the running screen, a flow
// manager whose machine is a set of recording states (so the events a button
// sends can be seen where the game would take them), a recorder of bus
// messages, and a sound manager with the "UI" group.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "game/flow/T_FsmMgr.h"
#include "game/presentation/ScreenKit.h"
#include "game/scene/screens/Screens.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/screens/UICtrl_Runing.h"
#include "game/screens/UICtrl_Settlement.h"
#include "support/ScreenFixture.h"

namespace runscreens {

using rf::AtomPowerType;
using rf::FsmEnumStatus;
using rf::FsmEvt;

// One state the machine entered, with the event and the parameters that led there.
struct Entered {
    FsmEnumStatus status;
    FsmEvt evt;
    rf::EvtParamPtr params;
};

class RecordingState : public rf::GameFsmStatus {
public:
    RecordingState(FsmEnumStatus s, std::vector<Entered>* log) : rf::GameFsmStatus(s, nullptr), log_(log) {}
    std::optional<rf::FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt evt, rf::EvtParamPtr p,
                                              Machine&) override {
        log_->push_back({statsId, evt, p});
        return std::nullopt;
    }
    void OnQuit(FsmEnumStatus, FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}

private:
    std::vector<Entered>* log_;
};

// Copies of the bus messages the screens send.
class MsgRecorder : public rf::IEvtHandle {
public:
    struct Seen {
        rf::Evts code;
        std::string banner;                    // a banner's text, as its reader reads it
        std::optional<rf::RingResCfgVo> ring;  // a ring result's ring, as its reader reads it
    };
    std::vector<Seen> seen;
    void OnEvt(rf::GameMsg* m) override {
        if (m->name == rf::Evts::BigTipes || m->name == rf::Evts::RingResultChange)
            seen.push_back({m->name, rf::ReadBigTipes(*m).value_or(""), rf::ReadRingResult(*m).value_or(std::nullopt)});
    }
    bool Enable() override { return true; }
    std::vector<Seen> Of(rf::Evts code) const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.code == code) out.push_back(s);
        return out;
    }
};

class RunScreensFixture : public rftest::ScreenFixture {
protected:
    // Tests of the development environment set this before SetUp.
    bool editor = false;

    void SetUp() override {
        engine::Application::SetPlatform(editor ? engine::RuntimePlatform::LinuxEditor
                                                : engine::RuntimePlatform::LinuxPlayer);
        engine::AudioRecorder::Clear();
        rftest::ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        runing = scene().FindObjectOfType<rf::UICtrl_Runing>(true);
        settlement = scene().FindObjectOfType<rf::UICtrl_Settlement>(true);
        fsmMgr = scene().FindObjectOfType<rf::T_FsmMgr>(true);
        soundMgr->Init(listener, camera);
        rf::EventBus::instance->AddEvtListener(&msgs, rf::EventBus::DefaultTopic);
        Frames(1);
    }

    void TearDown() override {
        if (rf::EventBus::instance) rf::EventBus::instance->RemoveEvtListenerAtAllTopic(&msgs);
        rftest::ScreenFixture::TearDown();
        rf::SoundMgr::Clear();
        engine::AudioRecorder::Clear();
        engine::Time::SetTimeScale(1);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    void Build(engine::GameObject* canvas) override {
        using namespace rf::kit;
        // Where the furnace board runs, drawn under the screens.
        Picture(canvas, "BoardStandIn", "T/Board/0", FromTop({540, 960}, {700, 1100}));
        rf::BuildUI_Runing(canvas);
        rf::BuildUI_Settlement(canvas);

        auto* flow = engine::Scene::Active()->CreateObject("T_FsmMgr");
        flow->AddComponent<rf::T_FsmMgr>()->SetEnabled(false);  // the machine is the test's own

        auto* cam = engine::Scene::Active()->CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        listener = cam->AddComponent<engine::AudioListener>();
        auto* soundObj = engine::Scene::Active()->CreateObject("SoundMgr");
        auto* music = soundObj->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        soundMgr = soundObj->AddComponent<rf::SoundMgr>();
        mixer = engine::AudioMixer::CreateStandard("SoundSettings");
        soundMgr->mAMSettings = mixer;
        soundMgr->mAMG_Sound = mixer->FindGroup("Sound");
        soundMgr->mAMG_Music = mixer->FindGroup("Music");
        soundMgr->musicAudioSource = music;
        soundMgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("UI", 3));
    }

    // The flow machine, standing in the given status, with the paths the
    // two screens' events take.
    void MachineIn(FsmEnumStatus status) {
        auto fsm = std::make_unique<rf::FSM_Tessary_2D>(status);
        for (FsmEnumStatus s : {FsmEnumStatus::Editor, FsmEnumStatus::Running, FsmEnumStatus::Settlement,
                                FsmEnumStatus::Sell, FsmEnumStatus::Hero})
            fsm->Bind(std::make_shared<RecordingState>(s, &entered));
        fsm->SetPath(FsmEnumStatus::Running, FsmEnumStatus::Settlement, FsmEvt::FinishRun);
        fsm->SetPath(FsmEnumStatus::Running, FsmEnumStatus::Editor, FsmEvt::Cannel);
        fsm->SetPath(FsmEnumStatus::Settlement, FsmEnumStatus::Sell, FsmEvt::ConfirmSettlement);
        fsm->SetPath(FsmEnumStatus::Settlement, FsmEnumStatus::Hero, FsmEvt::GG);
        fsmMgr->fsm = std::move(fsm);
        entered.clear();
    }

    // A widget of a screen by name (inactive ones included), or null.
    static engine::GameObject* Child(rf::UIIniter* screen, const std::string& name) {
        return screen->gameObject()->FindDescendant(name, true);
    }

    // The furnace's messages, as the running furnace sends them.
    void SendTimeLeft(float seconds) {
        rf::EventBus* bus = rf::EventBus::instance;
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::RongLuTimeCounter);
        rf::WriteTimeCounter(*m, seconds);
        bus->broadcast(m, rf::EventBus::DefaultTopic);
    }
    void SendCatch(int32_t amount, AtomPowerType kind) {
        rf::EventBus* bus = rf::EventBus::instance;
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::PowGet);
        rf::WritePowGet(*m, {amount, 0, kind, nullptr});
        bus->broadcast(m, rf::EventBus::DefaultTopic);
    }

    rf::UICtrl_Runing* runing = nullptr;
    rf::UICtrl_Settlement* settlement = nullptr;
    rf::T_FsmMgr* fsmMgr = nullptr;
    std::vector<Entered> entered;
    MsgRecorder msgs;

    engine::Camera* camera = nullptr;
    engine::AudioListener* listener = nullptr;
    rf::SoundMgr* soundMgr = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace runscreens
