// The atoms' own sounds: bounces and merges through the sound manager, a few
// a frame at most, merges before bounces.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "game/furnace/AtomFeedback.h"
#include "support/Headless.h"

namespace {

class AtomFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recorder is shared by the whole process, so it is emptied here and again in
        // TearDown; sounds left by another test would otherwise be counted by Plays.
        engine::AudioRecorder::Clear();
        bus = h.scene().CreateObject("EventBus")->AddComponent<rf::EventBus>();
        auto* cam = h.scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        auto* ear = cam->AddComponent<engine::AudioListener>();
        auto* go = h.scene().CreateObject("SoundMgr");
        auto* music = go->AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        auto* mgr = go->AddComponent<rf::SoundMgr>();
        auto mixer = engine::AudioMixer::CreateStandard("SoundSettings");
        mgr->mAMSettings = mixer;
        mgr->mAMG_Sound = mixer->FindGroup("Sound");
        mgr->mAMG_Music = mixer->FindGroup("Music");
        mgr->musicAudioSource = music;
        mgr->soundGroups.push_back(std::make_shared<rf::SoundMgr::SoundGroup>("Feedback", 8));
        mgr->Init(ear, camera);
        h.scene().CreateObject("RongLuGroup")->AddComponent<rf::AtomFeedback>();
        h.Frame();
    }
    void TearDown() override {
        rf::SoundMgr::Clear();
        engine::AudioRecorder::Clear();
    }
    // Each message is a fresh record from the bus, and it waits there until the next frame. An n
    // of 0 sends nothing, which gives the silent row of the table.
    void Send(rf::Evts code, int n) {
        for (int i = 0; i < n; ++i) bus->broadcast(bus->GetNewMsg(code), rf::EventBus::DefaultTopic);
    }
    // Counts every play of the clip since the last Clear, not the plays of one frame.
    size_t Plays(const char* clip) { return engine::AudioRecorder::RecordsOfClip(clip).size(); }

    rftest::Headless h;
    rf::EventBus* bus = nullptr;
};

TEST_F(AtomFeedbackTest, BouncesAndMergesSoundAFewTimesAFrame) {
    struct Step {
        int bounces, merges;
        size_t bounceSounds, mergeSounds;  // added by this frame
    };
    // Bounces alone stop at 2 of 6 and merges alone at 3 of 4, while two bounces and a merge all
    // sound.
    const Step steps[] = {
        {1, 0, 1, 0},
        {6, 0, 2, 0},  // a crowded frame is capped
        {2, 1, 2, 1},  // a merge still finds a place after two bounces
        {0, 0, 0, 0},
        {0, 4, 0, 3},
    };
    // Running totals, since the recorder is not emptied between steps: bounces go 1, 3, 5, 5, 5
    // and merges 0, 0, 1, 1, 4.
    size_t bounces = 0, merges = 0;
    for (const Step& s : steps) {
        // The bounces go out first, so in the mixed row the merge has to find its place although
        // it was sent last.
        Send(rf::Evts::AtomChangeDirect, s.bounces);
        Send(rf::Evts::AtomMerge, s.merges);
        h.Frame();  // the bus delivers
        h.Frame();  // the sound manager plays what was queued
        bounces += s.bounceSounds;
        merges += s.mergeSounds;
        EXPECT_EQ(Plays("S/Bounce"), bounces) << s.bounces << " bounces, " << s.merges << " merges";
        EXPECT_EQ(Plays("S/Merge"), merges) << s.bounces << " bounces, " << s.merges << " merges";
    }
}

}  // namespace
