#pragma once
// A headless scene for the feedback tables: the bus, the game clock and the
// registry on one root, a sound manager with a "Feedback" group of 8 slots,
// an effect pool "Fx_Spark", a unit pool "Atom" whose template carries a
// feedback table on a child, a table on a plain scene object, and a spy that
// copies every message it sees on "default".
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "framework/audio/FeedbackCfg.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/bus/GameMsg.h"
#include "framework/units/Bufferable.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Fx.h"
#include "framework/units/IUnit.h"
#include "framework/units/Killable.h"
#include "framework/units/UnitContaner.h"
#include "framework/units/WarTimer.h"
#include "support/Headless.h"

namespace feedbacktest {

// What the spy keeps of one message (the bus reuses the records).
struct Seen {
    rf::Evts name = rf::Evts::None;
    bool anyData = false;  // a payload or feedback field was set
    std::string hud;
    int value = -999;
    bool hasPos = false;
    glm::vec3 pos{0.0f};
};

class Spy : public engine::Component, public rf::IEvtHandle {
public:
    std::vector<Seen> seen;
    void OnEvt(rf::GameMsg* m) override {
        Seen s;
        s.name = m->name;
        s.anyData = m->data || m->dataObj.has_value() || m->dataObj_0.has_value() ||
                    m->dataObj_1.has_value() || m->dataObj_2.has_value() || m->feedback_from.has_value() ||
                    m->feedback_pos.has_value() || m->feedback_value.has_value() || !m->dataStr.empty() ||
                    m->intP1 != 0;
        if (auto hud = rf::ReadShowHud(*m)) {
            s.hud = hud->hud;
            s.value = hud->value;
            s.pos = hud->pos;
            s.hasPos = true;
        }
        seen.push_back(s);
    }
    bool Enable() override { return isActiveAndEnabled(); }
    // The requests the tables put on the bus, in order.
    std::vector<rf::Evts> Requests() const {
        std::vector<rf::Evts> out;
        for (auto& s : seen)
            if (s.name == rf::Evts::CamShake || s.name == rf::Evts::UI_ShowHUD) out.push_back(s.name);
        return out;
    }
};

// A tenth of a second of a soft square wave under a name.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    std::vector<int16_t> pcm(4410);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 3000 : -3000;
    return engine::AudioClip::FromPcm(name, pcm.data(), pcm.size(), 1, 44100);
}

inline std::vector<std::shared_ptr<engine::AudioClip>> Clips(const std::string& prefix, int n) {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (int i = 0; i < n; ++i) out.push_back(Clip(prefix + std::to_string(i)));
    return out;
}

// The one-shots started since the recorder was last cleared, by clip name.
inline std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioRecorder::records())
        if (r.oneShot) out.push_back(r.clipName);
    return out;
}

inline rf::FeedbackCfgItem SoundRow(rf::Evts evt, std::shared_ptr<engine::AudioClip> clip) {
    rf::FeedbackCfgItem row;
    row.evt = evt;
    row.action = rf::FeedbackAction::Sound;
    row.mAudioClip = std::move(clip);
    return row;
}

inline rf::FeedbackCfgItem Row(rf::Evts evt, rf::FeedbackAction action) {
    rf::FeedbackCfgItem row;
    row.evt = evt;
    row.action = action;
    return row;
}

class FeedbackTest : public ::testing::Test {
public:  // the case tables reach into the fixture
    static inline const std::string FxPath = "Test/Feedback/Fx_Spark";
    static inline const std::string AtomPath = "Test/Feedback/Atom";

    rftest::Headless h;
    engine::GameObject* root = nullptr;
    rf::EventBus* bus = nullptr;
    rf::UnitContaner* reg = nullptr;
    rf::SoundMgr* mgr = nullptr;
    Spy* spy = nullptr;
    engine::GameObject* sceneObj = nullptr;
    rf::FeedbackCfg* sceneCfg = nullptr;  // on a plain scene object, bound to no unit

    void SetUp() override {
        engine::AudioRecorder::Clear();
        root = h.scene().CreateObject("Root");
        bus = root->AddComponent<rf::EventBus>();
        root->AddComponent<rf::WarTimer>();
        reg = root->AddComponent<rf::UnitContaner>();

        auto mixer = engine::AudioMixer::CreateStandard("SoundSettings");
        auto* cam = h.scene().CreateObject("Main Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        auto* listener = cam->AddComponent<engine::AudioListener>();
        auto* mgrObj = h.scene().CreateObject("SoundMgr");
        mgr = mgrObj->AddComponent<rf::SoundMgr>();
        mgr->mAMSettings = mixer;
        mgr->mAMG_Sound = mixer->FindGroup("Sound");
        mgr->mAMG_Music = mixer->FindGroup("Music");
        mgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("UI", 3));
        mgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("Feedback", 8));
        mgr->Init(listener, camera);

        engine::Templates::Register(FxPath, [](engine::GameObject* parent) {
            auto* go = engine::GameObject::Create("Fx_Spark", parent);
            go->AddComponent<rf::Fx>()->ttl = 5;
            return go;
        });
        engine::Templates::Register(AtomPath, [](engine::GameObject* parent) {
            auto* go = engine::GameObject::Create("Atom", parent);
            go->AddComponent<rf::DamageOnHit>();
            auto* k = go->AddComponent<rf::Killable>();
            k->attrib.maxHp = 100;
            k->ResetKillable();
            go->AddComponent<rf::Bufferable>();
            auto* u = go->AddComponent<rf::IUnit>();
            u->model = engine::GameObject::Create("Model", go);
            engine::GameObject::Create("Feedback", go)->AddComponent<rf::FeedbackCfg>();
            return go;
        });
        reg->pools.insert_or_assign("Fx_Spark", rf::ObjectPool(FxPath, root)).first->second.InitPool(2);
        reg->pools.insert_or_assign("Atom", rf::ObjectPool(AtomPath, root)).first->second.InitPool(2);

        sceneObj = h.scene().CreateObject("SceneFeedback");
        sceneCfg = sceneObj->AddComponent<rf::FeedbackCfg>();
        spy = h.scene().CreateObject("Spy")->AddComponent<Spy>();
        bus->AddEvtListener(spy, rf::EventBus::DefaultTopic);
        h.Frame();  // every start has run
        engine::AudioRecorder::Clear();
    }

    void TearDown() override {
        rf::SoundMgr::Clear();
        engine::AudioRecorder::Clear();
        engine::Templates::Unregister(FxPath);
        engine::Templates::Unregister(AtomPath);
    }

    rf::IUnit* TakeAtom() {
        return reg->GetNewUnit("Atom", rf::UnitForce::G1, nullptr, glm::vec3(0.0f), glm::vec3(0.0f), false);
    }
    static rf::FeedbackCfg* TableOf(rf::IUnit* u) {
        return u->gameObject()->GetComponentInChildren<rf::FeedbackCfg>(true);
    }

    void Send(rf::Evts code, std::any from = {}, std::any pos = {}, std::any value = {}) {
        rf::GameMsg* m = bus->GetNewMsg(code);
        m->feedback_from = std::move(from);
        m->feedback_pos = std::move(pos);
        m->feedback_value = std::move(value);
        bus->broadcast(m, rf::EventBus::DefaultTopic);
    }
    // Delivery, then the sound manager's step (whichever runs first in a frame).
    void Deliver() { h.Frames(2); }

    // The effects out of their pool and showing.
    std::vector<rf::Fx*> ShownFx() const {
        std::vector<rf::Fx*> out;
        for (auto& f : reg->allFx)
            if (f && f->gameObject()->activeSelf()) out.push_back(f.get());
        return out;
    }
};

}  // namespace feedbacktest
