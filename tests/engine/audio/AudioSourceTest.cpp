// Sources: what the recorder sees of Play and PlayOneShot, restarts and
// overlaps, looping, mute, pause, and sources that go away while playing.
#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioRecorder;
using engine::AudioSource;
using engine::GameObject;

namespace audiotest {
namespace {

class AudioSourceTest : public AudioFixture {
protected:
    // Each source gets an object of its own, so a test can hide or destroy one without touching
    // another. The object's name is what the recorder reports as sourceName.
    AudioSource* NewSource(const std::string& name = "speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_F(AudioSourceTest, RecorderSeesClipGroupVolumePitchAndLoopOfPlay) {
    auto mixer = engine::AudioMixer::CreateStandard("Settings");
    auto* src = NewSource("music");
    src->clip = MakeClip("Bg_Welcome", 0.5f);
    src->outputAudioMixerGroup = mixer->FindGroup("Music");
    src->volume = 0.5f;
    src->pitch = 1.26f;
    src->loop = true;
    // A few frames pass first, so the frame check below compares against a count that has moved
    // on.
    Frames(3);
    src->Play();

    ASSERT_EQ(AudioRecorder::records().size(), 1u);
    const auto& r = AudioRecorder::records().back();
    EXPECT_EQ(r.clipName, "S/Bg_Welcome");
    EXPECT_EQ(r.groupName, "Music");
    EXPECT_EQ(r.sourceName, "music");
    EXPECT_FLOAT_EQ(r.volume, 0.5f);
    // The 0.5 given to MakeClip is the clip's length in seconds, not a loudness. The effective
    // volume equals the source's own 0.5 because the source is not muted and its group takes
    // nothing away.
    EXPECT_FLOAT_EQ(r.effectiveVolume, 0.5f);
    EXPECT_FLOAT_EQ(r.pitch, 1.26f);
    EXPECT_TRUE(r.loop);
    EXPECT_FALSE(r.oneShot);
    EXPECT_FALSE(r.muted);
    EXPECT_EQ(r.frame, engine::Time::frameCount());
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheOneMainVoice) {
    auto* src = NewSource();
    src->clip = MakeClip("a", 1.0f);
    src->Play();
    Frames(12);
    EXPECT_NEAR(src->time(), 12.0f / 60.0f, 1e-3f);
    src->Play();
    // The second Play replaces the running main voice instead of adding one: the count stays at 1
    // and the time goes back from 0.2 s to 0. The recorder still gets an entry for each Play.
    EXPECT_EQ(src->voiceCount(), 1);
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
    EXPECT_EQ(AudioRecorder::totalCount(), 2u);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    auto mixer = engine::AudioMixer::CreateStandard("Settings");
    auto* src = NewSource("ui");
    src->outputAudioMixerGroup = mixer->FindGroup("Sound");
    src->volume = 0.8f;
    src->loop = true;  // one-shots never loop
    src->clip = MakeClip("main", 1.0f);
    auto click = MakeClip("click", 0.5f);
    src->PlayOneShot(click, 0.5f);
    src->PlayOneShot(click, 0.25f);
    src->Play();
    EXPECT_EQ(src->voiceCount(), 3);

    auto shots = AudioRecorder::RecordsOfClip("S/click");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].oneShot);
    EXPECT_FALSE(shots[0].loop);
    EXPECT_EQ(shots[0].groupName, "Sound");
    // A one-shot is recorded with the source's volume times its own scale: 0.8 * 0.5 = 0.4 here
    // and 0.8 * 0.25 = 0.2 for the second.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.2f);

    // Playing the main clip again leaves the one-shots sounding.
    src->Play();
    // Still two clicks and one main voice, since Play replaces only the main one. Stop, in
    // contrast, ends all three.
    EXPECT_EQ(src->voiceCount(), 3);
    src->Stop();
    EXPECT_EQ(src->voiceCount(), 0);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneDoesNotCountAsPlaying) {
    auto* src = NewSource();
    src->PlayOneShot(MakeClip("shot", 0.5f));
    EXPECT_EQ(src->voiceCount(), 1);
    // isPlaying follows the main voice alone. Code that must know whether a one-shot is still
    // sounding has to ask voiceCount.
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndAPlainOneEnds) {
    auto clip = MakeClip("short", 0.1f);  // six frames at 60 per second
    auto* looped = NewSource("looped");
    auto* plain = NewSource("plain");
    looped->clip = plain->clip = clip;
    looped->loop = true;
    looped->Play();
    plain->Play();
    plain->PlayOneShot(clip);
    Frames(9);  // 0.15 s
    EXPECT_TRUE(looped->isPlaying());
    // 0.15 s into a 0.1 s clip is one full round and 0.05 s of the next. The plain source has lost
    // both its main voice and its one-shot by then, and its time reads 0 again.
    EXPECT_NEAR(looped->time(), 0.05f, 1e-3f);
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_EQ(plain->voiceCount(), 0);
    EXPECT_FLOAT_EQ(plain->time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeRunsAtThePitch) {
    auto* src = NewSource();
    src->clip = MakeClip("fast", 1.0f);
    src->pitch = 2.0f;
    src->Play();
    Frames(6);
    // Time is the position in the clip, not the time gone by: 6 frames are 0.1 s, which pitch 2
    // turns into 0.2 s.
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
    Frames(30);  // 0.6 s in all: past the end of the clip at double speed
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, MutedSourcePlaysSilentlyUntilUnmuted) {
    // The channel checks below need an open device, because without one each voice has channel -1.
    ASSERT_TRUE(AudioDevice::Ensure()) << "the dummy driver should always open";
    auto* src = NewSource();
    src->clip = MakeClip("m", 1.0f);
    src->mute = true;
    src->Play();
    const auto& r = AudioRecorder::records().back();
    EXPECT_TRUE(r.muted);
    EXPECT_FLOAT_EQ(r.volume, 1.0f);
    // Muting leaves the recorded volume at 1 and shows only in the muted flag and in the effective
    // volume. The voice still takes a channel and counts as playing, so unmuting can bring it in
    // midway.
    EXPECT_FLOAT_EQ(r.effectiveVolume, 0.0f);
    auto vs = AudioDevice::Voices();
    const auto* v = FindVoice(vs, src, "S/m");
    ASSERT_TRUE(v);
    EXPECT_GE(v->channel, 0);
    EXPECT_FLOAT_EQ(v->channelVolume, 0.0f);
    EXPECT_TRUE(src->isPlaying());

    src->mute = false;
    src->volume = 0.5f;
    Frames(1);  // field changes reach the mixer in the frame
    // The list held in vs is a copy that does not follow the source, so it is fetched again after
    // the frame and the voice is looked up afresh in it.
    vs = AudioDevice::Voices();
    v = FindVoice(vs, src, "S/m");
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->channelVolume, 0.5f, 1.0f / 128);
}

TEST_F(AudioSourceTest, PauseFreezesTheVoiceAndUnPauseGoesOn) {
    auto* src = NewSource();
    src->clip = MakeClip("p", 1.0f);
    src->Play();
    Frames(6);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Frames(30);
    // Six frames before the pause give 0.1 s and the 30 paused ones add nothing. The six after
    // UnPause bring it to 0.2 s, so the voice goes on from where it stood.
    EXPECT_NEAR(src->time(), 0.1f, 1e-3f);
    src->UnPause();
    Frames(6);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryVoiceAndNewOnes) {
    ASSERT_TRUE(AudioDevice::Ensure());
    auto* a = NewSource("a");
    auto* b = NewSource("b");
    a->clip = MakeClip("ga", 1.0f);
    b->clip = MakeClip("gb", 1.0f);
    a->Play();
    Frames(6);
    engine::AudioListener::SetPause(true);
    // b starts while the listener is already paused: it gets a voice, but one held at 0. Once the
    // pause is lifted both run on together, so six frames later a is at 0.2 s and b at 0.1 s.
    b->Play();
    Frames(30);
    EXPECT_NEAR(a->time(), 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(b->time(), 0.0f);
    for (auto& v : AudioDevice::Voices()) EXPECT_TRUE(v.paused) << v.clipName;
    engine::AudioListener::SetPause(false);
    Frames(6);
    EXPECT_NEAR(a->time(), 0.2f, 1e-3f);
    EXPECT_NEAR(b->time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheBuiltObjectIsEnabled) {
    auto clip = MakeClip("awake", 1.0f);
    AudioSource* on = nullptr;
    AudioSource* off = nullptr;
    {
        // The scope holds back waking and enabling until its closing brace, which leaves time to
        // set clip and playOnAwake after AddComponent. Without it, the first source would wake
        // before it had a clip.
        engine::Scene::BuildScope scope(*eng->scene());
        on = NewSource("on");
        on->clip = clip;
        off = NewSource("off");
        off->clip = clip;
        off->playOnAwake = false;
    }
    EXPECT_TRUE(on->isPlaying());
    EXPECT_FALSE(off->isPlaying());
}

TEST_F(AudioSourceTest, SourcesThatGoAwayStopTheirVoices) {
    auto clip = MakeClip("gone", 1.0f);
    auto* hidden = NewSource("hidden");
    auto* destroyed = NewSource("destroyed");
    hidden->clip = destroyed->clip = clip;
    hidden->Play();
    // This source has a one-shot as well as a main voice, so the empty list further down shows
    // that destroying it ends both kinds.
    destroyed->PlayOneShot(clip);
    destroyed->Play();
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(hidden->voiceCount(), 0);
    hidden->Play();  // a disabled source refuses
    EXPECT_EQ(hidden->voiceCount(), 0);
    EXPECT_TRUE(Logged("disabled"));

    // The object goes at once, not at the end of the frame, so the destroyed pointer must not be
    // used from here on. The frames run afterwards make sure that the audio update copes with the
    // source being gone.
    eng->scene()->DestroyImmediate(destroyed->gameObject());
    EXPECT_TRUE(AudioDevice::Voices().empty());
    Frames(2);
}

TEST_F(AudioSourceTest, NoClipMeansNothingPlaysAndNothingBreaks) {
    auto* src = NewSource();
    // Three ways to have nothing to play: no clip set on the source, a null clip, and a clip whose
    // file is absent. None may leave a voice or a record behind.
    src->Play();
    src->PlayOneShot(nullptr);
    src->PlayOneShot(AudioClip::Load("S/absent"), 1.0f);
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    EXPECT_EQ(src->voiceCount(), 0);
    EXPECT_TRUE(Logged("PlayOneShot"));
    EXPECT_TRUE(Logged("S/absent"));
}

class AudioWithoutDeviceTest : public AudioSourceTest {
protected:
    void SetUp() override {
        // The fixture is set up before the device is taken away, and TearDown undoes the two in
        // reverse. The switch is static, so leaving it on would reach the tests that follow.
        AudioSourceTest::SetUp();
        AudioDevice::SimulateNoDevice(true);
    }
    void TearDown() override {
        AudioDevice::SimulateNoDevice(false);
        AudioSourceTest::TearDown();
    }
};

TEST_F(AudioWithoutDeviceTest, PlaysSilentlyButStillRecordsAndCountsTime) {
    auto* src = NewSource();
    src->clip = MakeClip("quiet", 1.0f);
    src->Play();
    src->PlayOneShot(src->clip);
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(AudioRecorder::totalCount(), 2u);
    EXPECT_EQ(src->voiceCount(), 2);
    // Channel -1 marks a voice that has no place in the mixer. It is still listed, counted and
    // moved on in time, so game code that waits for a sound to end behaves the same without a
    // device.
    for (auto& v : AudioDevice::Voices()) EXPECT_EQ(v.channel, -1);
    Frames(6);
    EXPECT_NEAR(src->time(), 0.1f, 1e-3f);
    src->Play();
    int told = 0;
    // Each find adds 0 or 1, so told is the number of warnings that name the missing device. Three
    // plays have happened by now, and they may give only one such warning.
    for (auto& w : warnings) told += w.find("no sound device") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace audiotest
