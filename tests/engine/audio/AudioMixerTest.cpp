// The mixer: its group tree, the exposed volumes and what they do to the
// voices routed through them, and the listener's master volume.
#include <cmath>

#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

using engine::AudioDevice;
using engine::AudioMixer;
using engine::AudioSource;

namespace audiotest {
namespace {

TEST(AudioMixerTree, StandardMixerHasMasterWithSoundAndMusicAndTheirVolumes) {
    auto m = AudioMixer::CreateStandard("Settings");
    auto sound = m->FindGroup("Sound");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->parent(), m->master().get());
    EXPECT_EQ(sound->Path(), "Master/Sound");
    // A group is found by its full path as well as by its bare name.
    EXPECT_EQ(m->FindGroup("Master/Music"), m->FindGroup("Music"));
    EXPECT_EQ(m->FindGroup("Voices"), nullptr);
    for (const char* p : {"All", "Sound", "Music"}) {
        // Starts at a value that is not expected, so the check fails if GetFloat reports success
        // without writing.
        float v = -1;
        EXPECT_TRUE(m->GetFloat(p, v)) << p;
        EXPECT_FLOAT_EQ(v, 0.0f) << p;
    }
    // For an unknown name GetFloat returns false and leaves the caller's variable alone, so the 5
    // must survive.
    float v = 5;
    EXPECT_FALSE(m->GetFloat("Voices", v));
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_FALSE(m->SetFloat("Voices", -10));
}

TEST(AudioMixerTree, VolumesAreClampedAndClearedToFull) {
    auto m = AudioMixer::CreateStandard("Settings");
    struct Case {
        float set, got;
    };
    // Volumes are held between -80 and 20 dB. NaN ends at the quiet limit, not the loud one.
    for (Case c : {Case{-100, -80}, Case{30, 20}, Case{-12.5f, -12.5f}, Case{std::nanf(""), -80}}) {
        ASSERT_TRUE(m->SetFloat("Music", c.set));
        float v = 0;
        m->GetFloat("Music", v);
        EXPECT_FLOAT_EQ(v, c.got) << c.set;
    }
    EXPECT_TRUE(m->ClearFloat("Music"));
    float v = -1;
    m->GetFloat("Music", v);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST(AudioMixerTree, DecibelsToGain) {
    struct Case {
        float db, gain;
    };
    // Gain is 10 to the power of dB / 20: -20 dB gives 0.1 and -6.0206 dB gives 0.5. From -80 dB
    // down the expected gain is 0.
    for (Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{6.0206f, 2.0f}, Case{-80, 0},
                   Case{-200, 0}})
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-4f) << c.db;
}

// UI hangs below Sound, which hangs below Master, so its gain is 0.5 * 0.1 * 0.5 = 0.025. Music
// shares only the master's volume and stays at 0.5.
TEST(AudioMixerTree, GainIsTheProductDownFromTheMaster) {
    auto m = AudioMixer::CreateStandard("Settings");
    auto ui = m->AddGroup("UI", m->FindGroup("Sound"));
    m->ExposeVolume("UIVol", ui);
    m->SetFloat("All", -6.0206f);
    m->SetFloat("Sound", -20);
    m->SetFloat("UIVol", -6.0206f);
    EXPECT_NEAR(ui->Gain(), 0.5f * 0.1f * 0.5f, 1e-5f);
    EXPECT_NEAR(m->FindGroup("Music")->Gain(), 0.5f, 1e-5f);
}

// The first two calls hand a group of mixer A to mixer B. The third reuses the name "Sound", which
// CreateStandard has already exposed.
TEST(AudioMixerTree, ForeignGroupsAndRepeatedNamesAreRefused) {
    auto a = AudioMixer::CreateStandard("A");
    auto b = AudioMixer::Create("B");
    EXPECT_THROW(b->AddGroup("X", a->master()), engine::Exception);
    EXPECT_THROW(b->ExposeVolume("X", a->master()), engine::Exception);
    EXPECT_THROW(a->ExposeVolume("Sound", a->master()), engine::Exception);
}

// Plays three voices at once: a one-shot through Sound, a loop through Music and one source
// without a group. The last is the control that must not react to the mixer.
class AudioMixerRoutingTest : public AudioFixture {
protected:
    void SetUp() override {
        // Comes first, because the objects below need the loaded scene and MakeClip needs the
        // test's folder.
        AudioFixture::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // device and with null sources.
        ASSERT_TRUE(AudioDevice::Ensure()) << "the dummy driver should always open";
        mixer = AudioMixer::CreateStandard("Settings");
        sfx = engine::GameObject::Create("sfx")->AddComponent<AudioSource>();
        music = engine::GameObject::Create("music")->AddComponent<AudioSource>();
        loose = engine::GameObject::Create("loose")->AddComponent<AudioSource>();
        // Groups are assigned before anything plays, so the recorder can note them at the start of
        // each voice.
        sfx->outputAudioMixerGroup = mixer->FindGroup("Sound");
        music->outputAudioMixerGroup = mixer->FindGroup("Music");
        music->clip = MakeClip("song", 2.0f);
        loose->clip = MakeClip("loose", 2.0f);
        music->loop = true;
        // The order of these three starts is the order of the records that
        // RecorderNamesTheGroupOfEachStart expects: music, loose, sfx.
        music->Play();
        loose->Play();
        sfx->PlayOneShot(MakeClip("ding", 2.0f), 1.0f);
    }
    // The mixer channel volumes of the three voices, as the device applied them.
    void Expect(float s, float m, float l, const std::string& what) {
        // Held in a local variable because the pointers from FindVoice point into it.
        auto vs = AudioDevice::Voices();
        const auto* vs1 = FindVoice(vs, sfx, "S/ding");
        const auto* vm = FindVoice(vs, music, "S/song");
        const auto* vl = FindVoice(vs, loose, "S/loose");
        // ASSERT leaves only this helper, and it keeps the lines below from reading through a null
        // pointer.
        ASSERT_TRUE(vs1 && vm && vl) << what;
        EXPECT_NEAR(vs1->channelVolume, s, 1.0f / 128) << what << ": Sound";
        EXPECT_NEAR(vm->channelVolume, m, 1.0f / 128) << what << ": Music";
        EXPECT_NEAR(vl->channelVolume, l, 1.0f / 128) << what << ": unrouted";
        EXPECT_EQ(vs1->groupName, "Sound");
        EXPECT_EQ(vm->groupName, "Music");
    }
    std::shared_ptr<AudioMixer> mixer;
    // Plain pointers to components of the scene's objects, not owned here and not to be used once
    // TearDown has destroyed the engine.
    AudioSource* sfx = nullptr;
    AudioSource* music = nullptr;
    AudioSource* loose = nullptr;
};

// No frame is stepped between a change and its check, so new volumes have to reach playing voices
// at once. The last step multiplies both factors: 0.5 from All and 0.5 from the listener give
// 0.25, while the unrouted voice gets the listener's 0.5 alone.
TEST_F(AudioMixerRoutingTest, ExposedVolumesReachOnlyTheVoicesOfTheirGroups) {
    Expect(1, 1, 1, "at first");
    mixer->SetFloat("Sound", -80);
    Expect(0, 1, 1, "Sound silent");
    mixer->SetFloat("All", -6.0206f);
    Expect(0, 0.5f, 1, "All halved");
    mixer->SetFloat("Sound", 0);
    mixer->SetFloat("Music", -80);
    Expect(0.5f, 0, 1, "Music silent");
    engine::AudioListener::SetVolume(0.5f);
    Expect(0.25f, 0, 0.5f, "listener halved");
}

TEST_F(AudioMixerRoutingTest, RoutingChangesReachTheMixerWithinAFrame) {
    mixer->SetFloat("Music", -80);
    loose->outputAudioMixerGroup = mixer->FindGroup("Music");
    // The group is a plain field of the source, so the change takes effect when the engine steps,
    // unlike a call to SetFloat.
    Frames(1);
    auto vs = AudioDevice::Voices();
    const auto* vl = FindVoice(vs, loose, "S/loose");
    ASSERT_TRUE(vl);
    EXPECT_EQ(vl->groupName, "Music");
    EXPECT_FLOAT_EQ(vl->channelVolume, 0.0f);
}

TEST_F(AudioMixerRoutingTest, RecorderNamesTheGroupOfEachStart) {
    auto recs = engine::AudioRecorder::records();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].groupName, "Music");
    // A source without a group is recorded with an empty name.
    EXPECT_EQ(recs[1].groupName, "");
    EXPECT_EQ(recs[2].groupName, "Sound");
    mixer->SetFloat("Sound", -80);
    sfx->PlayOneShot(engine::AudioClip::Load("S/ding"), 0.5f);
    // The record keeps the volume asked for apart from the one that results: 0.5 was requested,
    // but the silent Sound group brings the effective volume to 0.
    EXPECT_FLOAT_EQ(engine::AudioRecorder::records().back().volume, 0.5f);
    EXPECT_FLOAT_EQ(engine::AudioRecorder::records().back().effectiveVolume, 0.0f);
}

}  // namespace
}  // namespace audiotest
