// The sound manager: per-frame slot budgets of the groups, volumes and the
// distance scale, music that keeps playing, mute, and the errors.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace soundtest {
namespace {

using engine::AudioRecorder;
using rf::SoundMgr;

// Drives the manager through its calls and reads the outcome from AudioRecorder. PlaySound only
// fills a task slot of a group, and h.Frame() lets the manager start what is queued, so the sound
// tests ask, step, then read. PlayMusic differs: it starts its source inside the call. The
// recorder accumulates, hence the Clear before a second reading. This fixture runs Init during
// set-up, while SoundMgrInitTest leaves that call to its tests.
class SoundMgrTest : public SoundFixture {
protected:
    void SetUp() override {
        // Must come first: it builds the manager and the group list that Init turns into sources.
        SoundFixture::SetUp();
        Init();
        // Five clips are more than either group's slots (3 and 2), so the overflow shows.
        for (int i = 0; i < 5; ++i) clips.push_back(Clip("c" + std::to_string(i)));
    }
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

TEST_F(SoundMgrTest, InitMakesTheInstanceAndThePlain2DSourcesOfEveryGroup) {
    EXPECT_EQ(SoundMgr::Instance(), mgr);
    EXPECT_EQ(mgr->ear.get(), listener);
    EXPECT_EQ(mgr->eye.get(), camera);
    ASSERT_EQ(mgr->soundGroupDict.size(), 2u);
    const auto& ui = *mgr->soundGroupDict.at("UI");
    EXPECT_EQ(ui.audioSources.size(), 3u);
    // The task list is made at full size, one entry per source, so its size is the budget and not
    // the number of waiting sounds.
    EXPECT_EQ(ui.taskList.size(), 3u);
    EXPECT_EQ(mgr->soundGroupDict.at("Feedback")->audioSources.size(), 2u);
    // The music source and the five group sources, all on the manager's object.
    EXPECT_EQ(mgrObj->GetComponents<engine::AudioSource>().size(), 6u);
    for (const auto& src : ui.audioSources) {
        ASSERT_TRUE(src);
        EXPECT_EQ(src->gameObject(), mgrObj);
        EXPECT_EQ(src->spatialBlend, 0.0f);
        EXPECT_FALSE(src->spatialize);
        EXPECT_TRUE(src->bypassEffects && src->bypassListenerEffects && src->bypassReverbZones);
    }
}

TEST_F(SoundMgrTest, AGroupStartsAtMostItsSlotsPerFrameAndDropsTheRest) {
    for (auto& c : clips) mgr->PlaySound("UI", c, mgrObj, 1.0f);
    // Queued, not started: sounds start at the manager's frame step.
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"c0", "c1", "c2"}));
    for (const auto& r : AudioRecorder::records()) {
        EXPECT_EQ(r.groupName, "Sound");  // every group plays into the sound group of the mixer
        // The recorded frame is the current one, so the sounds started during the step just made.
        EXPECT_EQ(r.frame, engine::Time::frameCount());
    }

    // The next frame has its own budget, and the dropped two do not come back.
    AudioRecorder::Clear();
    for (auto& c : clips) mgr->PlaySound("UI", c, mgrObj, 1.0f);
    h.Frame();
    // Had c3 and c4 been kept from the frame before, they would take slots here and push out later
    // requests.
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"c0", "c1", "c2"}));

    AudioRecorder::Clear();
    // A played slot is used up: a frame without requests repeats nothing.
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
}

TEST_F(SoundMgrTest, EachGroupHasItsOwnBudget) {
    // Feedback is asked before UI, so the order expected below can come only from the group list,
    // not from the order of the calls.
    for (auto& c : clips) mgr->PlaySound("Feedback", c, mgrObj, 1.0f);
    mgr->PlaySound("UI", clips[4], mgrObj, 1.0f);
    h.Frame();
    // Groups play in their listed order: UI first, then the two Feedback slots.
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"c4", "c0", "c1"}));
}

TEST_F(SoundMgrTest, VolumeIsScaledBySoundVolumeAndZeroTakesNoSlot) {
    mgr->soundVolume = 0.5f;
    // Four requests for three slots: if the silent one took a slot, c3 would be dropped.
    mgr->PlaySound("UI", clips[0], mgrObj, 0.0f);
    mgr->PlaySound("UI", clips[1], mgrObj, 0.8f);
    mgr->PlaySound("UI", clips[2], mgrObj, 1.0f);
    mgr->PlaySound("UI", clips[3], mgrObj, 1.0f);
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"c1", "c2", "c3"}));
    ASSERT_EQ(AudioRecorder::records().size(), 3u);
    // 0.8 asked times the soundVolume of 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(AudioRecorder::records()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(AudioRecorder::records()[1].volume, 0.5f);
}

TEST_F(SoundMgrTest, MinusOneScalesByDistanceFromTheListeningPoint) {
    struct Case {
        float distance;
        float scale;  // what the distance gives
        bool plays;   // below zero is silence: nothing starts
    };
    // The scale is linear, 1 - distance / maxSoundDistance, and these figures fit a maximum of
    // 2000: 1500 gives 1 - 0.75 = 0.25, and 3000 gives -0.5 because the result is not clamped.
    const Case cases[] = {{0, 1.0f, true}, {1000, 0.5f, true}, {1500, 0.25f, true}, {3000, -0.5f, false}};
    // Away from the origin, so a distance wrongly measured from the origin would give other
    // volumes.
    listener->transform().SetPosition({100, 50, 0});
    auto* src = h.scene().CreateObject("atom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(SoundMgr::SoundGroup::DistanceScale(mgr->maxSoundDistance, c.distance), c.scale);
        AudioRecorder::Clear();
        src->transform().SetPosition({100, 50 + c.distance, 0});
        // A volume of -1 asks for the distance scale instead of a fixed volume.
        mgr->PlaySound("UI", clips[0], src, -1.0f);
        h.Frame();
        if (c.plays) {
            ASSERT_EQ(AudioRecorder::records().size(), 1u);
            EXPECT_NEAR(AudioRecorder::records()[0].volume, c.scale, 1e-5f);
        } else {
            EXPECT_EQ(AudioRecorder::totalCount(), 0u);
        }
    }
}

TEST_F(SoundMgrTest, TheDistanceIsTakenWhereTheSourceIsWhenTheSlotPlays) {
    listener->transform().SetPosition({0, 0, 0});
    auto* src = h.scene().CreateObject("atom");
    src->transform().SetPosition({0, 0, 0});
    mgr->PlaySound("UI", clips[0], src, -1.0f);
    // It moves before the frame step: the listening point stays where it was asked from.
    src->transform().SetPosition({1500, 0, 0});
    // Source and listener end at the same point. Measuring both at the frame step, or both at the
    // call, would give distance 0 and full volume.
    listener->transform().SetPosition({1500, 0, 0});
    h.Frame();
    ASSERT_EQ(AudioRecorder::records().size(), 1u);
    // From the stored point (0, 0, 0) to the source's new place is 1500, so 1 - 1500 / 2000 =
    // 0.25.
    EXPECT_NEAR(AudioRecorder::records()[0].volume, 0.25f, 1e-5f);
}

TEST_F(SoundMgrTest, AResourcePathLoadsTheClip) {
    // The build's generated sounds are on the resource path.
    mgr->PlaySound("UI", std::string("S/Click"), mgrObj, 1.0f);
    h.Frame();
    // A clip loaded by path carries that path as its name.
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"S/Click"}));
}

TEST_F(SoundMgrTest, UnknownGroupsAndMissingResourcesFailWithTheirTexts) {
    try {
        // The error leaves the call itself; it does not wait for the frame step.
        mgr->PlaySound("Nope", clips[0], mgrObj, 1.0f);
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "找不到groupName=Nope");
    }
    try {
        mgr->PlaySound("UI", std::string("S/NoSuchSound"), mgrObj, 1.0f);
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "找不到声音资源=S/NoSuchSound");
    }
    try {
        mgr->PlayMusic(std::string("S/NoSuchMusic"));
        FAIL() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "找不到声音资源=S/NoSuchMusic");
    }
    // Failed requests must leave no half-filled slot behind, or this step would start something.
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    // The manager goes on working.
    mgr->PlaySound("UI", clips[0], mgrObj, 1.0f);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 1u);
}

TEST_F(SoundMgrTest, MusicLoopsAndTheSameClipIsNotRestarted) {
    // Two seconds long, so the theme is still playing after the two frames below.
    auto theme = Clip("theme", 2.0f), other = Clip("other", 2.0f);
    mgr->musicVolume = 0.5f;
    mgr->PlayMusic(theme, 0.8f);
    // Music is recorded before any frame step: PlayMusic does not queue.
    ASSERT_EQ(AudioRecorder::records().size(), 1u);
    const auto first = AudioRecorder::records()[0];
    EXPECT_EQ(first.clipName, "theme");
    EXPECT_EQ(first.groupName, "Music");
    EXPECT_TRUE(first.loop);
    EXPECT_FALSE(first.oneShot);
    // 0.8 asked times the musicVolume of 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);

    h.Frame();
    h.Frame();
    const float before = music->time();
    EXPECT_GT(before, 0.0f);
    // Asking for the clip already playing is ignored as a whole, volume included: 1.0 would have
    // given 0.5, yet 0.4 stays.
    mgr->PlayMusic(theme, 1.0f);
    EXPECT_EQ(AudioRecorder::totalCount(), 1u);
    EXPECT_FLOAT_EQ(music->time(), before);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);

    // Without a volume the music plays at musicVolume.
    mgr->PlayMusic(other);
    ASSERT_EQ(AudioRecorder::totalCount(), 2u);
    EXPECT_EQ(AudioRecorder::records().back().clipName, "other");
    EXPECT_FLOAT_EQ(AudioRecorder::records().back().volume, 0.5f);
    EXPECT_TRUE(music->isPlaying());
    // The new clip begins at its start, and no frame has advanced it yet.
    EXPECT_FLOAT_EQ(music->time(), 0.0f);
}

TEST_F(SoundMgrTest, WithoutAMusicSourceTheManagersOwnIsTaken) {
    // The fixture adds this source to the object before Init adds the group sources, so it is the
    // first one found.
    mgr->musicAudioSource = nullptr;
    mgr->PlayMusic(Clip("theme", 1.0f), 1.0f);
    EXPECT_EQ(mgr->musicAudioSource.get(), music);  // the first source on the object
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SoundMgrTest, MuteSilencesActiveSourcesAndStopsEveryRequest) {
    auto theme = Clip("theme", 2.0f);
    mgr->PlayMusic(theme, 1.0f);
    // This source belongs to no group, yet Mute reaches it: the call covers active sources in the
    // scene, not just the manager's own.
    auto* on = h.scene().CreateObject("shown")->AddComponent<engine::AudioSource>();
    auto* hiddenObj = h.scene().CreateObject("hidden");
    auto* off = hiddenObj->AddComponent<engine::AudioSource>();
    // A source on an inactive object is passed over and keeps its own mute flag.
    hiddenObj->SetActive(false);
    mgr->PlaySound("UI", clips[0], mgrObj, 1.0f);  // queued before the mute

    mgr->Mute(true);
    EXPECT_TRUE(mgr->mute);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(on->mute);
    EXPECT_FALSE(off->mute);
    for (const auto& src : mgr->soundGroupDict.at("UI")->audioSources) EXPECT_TRUE(src->mute);

    AudioRecorder::Clear();
    mgr->PlaySound("UI", clips[1], mgrObj, 1.0f);
    mgr->PlayMusic(Clip("other", 1.0f), 1.0f);
    h.Frame();
    // Zero although c0 was queued before the mute, so the frame step starts nothing either while
    // muted.
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    // A muted PlayMusic returns without swapping the clip, so the old theme is still set after
    // unmuting.
    EXPECT_EQ(music->clip, theme);  // the music stays as it was

    mgr->Mute(false);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(on->mute);
    mgr->PlaySound("UI", clips[2], mgrObj, 1.0f);
    h.Frame();
    // Nothing asked for while muted was kept; the one queued before plays now.
    const auto played = OneShotClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "c1"), 0);
    EXPECT_EQ(std::count(played.begin(), played.end(), "c2"), 1);
}

TEST_F(SoundMgrTest, VolumePropertiesSetTheMixerAndLeaveTheFields) {
    mgr->soundVolume = 0.7f;
    mgr->musicVolume = 0.6f;
    // The setters write mixer parameters, while the two fields above are the factors multiplied
    // into each volume. Neither changes the other.
    mgr->SetSoundVolume(-10);
    mgr->SetMusicVolume(-20);
    mgr->SetAllVolume(-3);
    float v = 0;
    // GetFloat reports whether the parameter exists; the fatal check keeps a stale v from being
    // compared.
    ASSERT_TRUE(mixer->GetFloat("Sound", v));
    EXPECT_FLOAT_EQ(v, -10);
    ASSERT_TRUE(mixer->GetFloat("Music", v));
    EXPECT_FLOAT_EQ(v, -20);
    ASSERT_TRUE(mixer->GetFloat("All", v));
    EXPECT_FLOAT_EQ(v, -3);
    EXPECT_FLOAT_EQ(mgr->SoundVolume(), 0.7f);
    EXPECT_FLOAT_EQ(mgr->MusicVolume(), 0.6f);
    // Reads the same 0.7 as soundVolume, not the -3 just sent to the mixer.
    EXPECT_FLOAT_EQ(mgr->AllVolume(), 0.7f);
}

TEST_F(SoundMgrTest, ClearEndsTheManager) {
    // Usable after Clear because soundGroupDict still holds the group; the later PlaySound finds
    // "UI" there instead of throwing.
    auto* ui = mgr->soundGroupDict.at("UI").get();
    mgr->PlaySound("UI", clips[0], mgrObj, 1.0f);
    h.Frame();
    // The one-shot must still be sounding here, or the zero voices after Clear would prove
    // nothing.
    ASSERT_GT(ui->audioSources[0]->voiceCount(), 0);
    SoundMgr::Clear();
    EXPECT_EQ(SoundMgr::Instance(), nullptr);
    EXPECT_TRUE(mgr->soundGroups.empty());
    EXPECT_TRUE(ui->taskList.empty());
    EXPECT_EQ(ui->audioSources[0]->voiceCount(), 0);
    // A cleared group has no slots left.
    AudioRecorder::Clear();
    mgr->PlaySound("UI", clips[0], mgrObj, 1.0f);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    SoundMgr::Clear();  // a second time does nothing
}

TEST_F(SoundMgrTest, AManagerDestroyedWithoutClearLeavesNoInstance) {
    // mgr and mgrObj must not be used after the step below; TearDown is unaffected, as it only
    // calls the static Clear.
    h.scene().Destroy(mgrObj);
    h.Frame();
    EXPECT_EQ(SoundMgr::Instance(), nullptr);
}

// Leaves Init to the test, so that groups can be added or the listener left out first.
class SoundMgrInitTest : public SoundFixture {};

TEST_F(SoundMgrInitTest, ARepeatedGroupNameStopsInitAtThatGroup) {
    mgr->soundGroups.push_back(std::make_shared<SoundMgr::SoundGroup>("UI", 4));
    mgr->soundGroups.push_back(std::make_shared<SoundMgr::SoundGroup>("Late", 1));
    // Groups are entered in list order: UI and Feedback go in, the second UI throws, and Late is
    // not reached. That leaves two entries.
    EXPECT_THROW(Init(), engine::Exception);
    // The instance is set before the groups are entered, so it stays set after the error.
    EXPECT_EQ(SoundMgr::Instance(), mgr);
    EXPECT_EQ(mgr->soundGroupDict.size(), 2u);
    // The first UI stays, with 3 slots; the repeat with 4 does not replace it.
    EXPECT_EQ(mgr->soundGroupDict.at("UI")->maxSounds, 3);
    EXPECT_EQ(mgr->soundGroupDict.count("Late"), 0u);
}

TEST_F(SoundMgrInitTest, WithoutAListenerTheOriginIsTheListeningPoint) {
    mgr->Init(nullptr, nullptr);
    auto* src = h.scene().CreateObject("atom");
    src->transform().SetPosition({0, 500, 0});
    mgr->PlaySound("UI", Clip("c"), src, -1.0f);
    h.Frame();
    ASSERT_EQ(AudioRecorder::records().size(), 1u);
    // 500 from the origin gives 1 - 500 / 2000 = 0.75.
    EXPECT_NEAR(AudioRecorder::records()[0].volume, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace soundtest
