#pragma once
// A headless scene with a sound manager in it: a standard mixer, the groups
// "UI" (3 slots) and "Feedback" (2), a music source, and a main camera with
// the listener. Clips are made from samples, so each test names its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundMgr.h"
#include "support/Headless.h"

namespace soundtest {

// A short clip (a tenth of a second of a soft square wave) under a name.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.1f) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 50) % 2 ? 3000 : -3000;
    return engine::AudioClip::FromPcm(name, pcm.data(), pcm.size(), 1, 44100);
}

// What the recorder saw of one-shots, by clip name, in order.
inline std::vector<std::string> OneShotClips() {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioRecorder::records())
        if (r.oneShot) out.push_back(r.clipName);
    return out;
}

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioRecorder::Clear();
        mixer = engine::AudioMixer::CreateStandard("SoundSettings");
        auto* cam = h.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        listener = cam->AddComponent<engine::AudioListener>();

        mgrObj = h.scene().CreateObject("SoundMgr");
        music = mgrObj->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        mgr = mgrObj->AddComponent<rf::SoundMgr>();
        mgr->mAMSettings = mixer;
        mgr->mAMG_Sound = mixer->FindGroup("Sound");
        mgr->mAMG_Music = mixer->FindGroup("Music");
        mgr->musicAudioSource = music;
        mgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("UI", 3));
        mgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("Feedback", 2));
    }
    void TearDown() override {
        rf::SoundMgr::Clear();
        engine::AudioRecorder::Clear();
        engine::AudioClip::ClearCache();
    }
    void Init() { mgr->Init(listener, camera); }

    rftest::Headless h;
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Camera* camera = nullptr;
    engine::AudioListener* listener = nullptr;
    engine::GameObject* mgrObj = nullptr;
    engine::AudioSource* music = nullptr;
    rf::SoundMgr* mgr = nullptr;
};

}  // namespace soundtest
