// The scene components around the manager: SoundSrc, SoundSrcArray and the
// combo pitches of ComboSoundManager.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "SoundFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "framework/audio/ComboSoundManager.h"
#include "framework/audio/SoundSrc.h"
#include "framework/audio/SoundSrcArray.h"
#include "framework/audio/SoundSrcBtn.h"
#include "support/LogCapture.h"

namespace soundtest {
namespace {

using engine::AudioRecorder;

// Checks how showing an object, enabling a component, a button click or a direct call becomes a
// sound. SoundSrc, SoundSrcArray and SoundSrcBtn hand their clip to the manager, so a frame must
// follow before the recorder shows it; an earlier frame lets the components start.
// ComboSoundManager takes another path: it plays its own AudioSource at once, at a pitch worked
// out from the count. ComboTest therefore needs neither Init nor a frame after each note.
class SoundSrcTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        Init();
    }
    // Each source gets an object of its own, so hiding one leaves the others alone. It has not
    // started until the next frame.
    rf::SoundSrc* NewSrc(const std::string& group = "UI") {
        auto* go = h.scene().CreateObject("panel");
        auto* s = go->AddComponent<rf::SoundSrc>();
        s->groupName = group;
        return s;
    }
    // Hides and shows the object again, then lets the manager step.
    void Reshow(rf::SoundSrc* s) {
        s->gameObject()->SetActive(false);
        s->gameObject()->SetActive(true);
        h.Frame();
    }
};

TEST_F(SoundSrcTest, PlaysEachTimeItIsShownAgainButNotTheFirstTime) {
    auto* s = NewSrc();
    s->Clip = Clip("open");
    h.Frame();  // start
    // Set by the start step; the first showing comes before it and so makes no sound.
    EXPECT_TRUE(s->inited);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    Reshow(s);
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"open"}));
    Reshow(s);
    EXPECT_EQ(OneShotClips().size(), 2u);
    // The sound comes from a group source on the manager's object, not from the panel that was
    // shown.
    EXPECT_EQ(AudioRecorder::records().back().sourceName, "SoundMgr");
}

TEST_F(SoundSrcTest, ShownAgainStaysSilentWithoutPlayImmAGroupOrAClip) {
    auto* noImm = NewSrc();
    noImm->Clip = Clip("a");
    noImm->playImm = false;
    auto* noGroup = NewSrc("");
    noGroup->Clip = Clip("b");
    auto* noClip = NewSrc();
    h.Frame();
    for (auto* s : {noImm, noGroup, noClip}) Reshow(s);
    // playImm governs only the sound made on showing, not a direct call.
    noImm->PlaySound();  // asked directly it plays
    // The component has to stop here by itself: the manager throws for a group name it does not
    // know.
    noGroup->PlaySound();
    noClip->PlaySound();
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"a"}));
}

TEST_F(SoundSrcTest, EnablingTheComponentPlaysToo) {
    auto* s = NewSrc();
    s->Clip = Clip("a");
    h.Frame();
    // Toggles the component alone while its object stays active.
    s->SetEnabled(false);
    s->SetEnabled(true);
    h.Frame();
    EXPECT_EQ(OneShotClips().size(), 1u);
}

TEST_F(SoundSrcTest, WithoutClipItPicksAmongAllOfClipRan) {
    // A fixed seed makes the counts below repeatable.
    engine::Random::InitState(7);
    auto* s = NewSrc();
    s->ClipRan = {Clip("r0"), Clip("r1"), Clip("r2")};
    std::map<std::string, int> seen;
    for (int i = 0; i < 90; ++i) {
        AudioRecorder::Clear();
        s->PlaySound();
        h.Frame();
        for (const auto& name : OneShotClips()) ++seen[name];
    }
    // Three names mean the last entry can be drawn too, not only those before it.
    ASSERT_EQ(seen.size(), 3u);
    int total = 0;
    for (const auto& [name, n] : seen) {
        // 90 plays over 3 clips average 30 each; 15 allows half of that.
        EXPECT_GE(n, 15) << name;  // roughly a third each
        total += n;
    }
    // Each of the 90 calls made exactly one sound, with none dropped or doubled.
    EXPECT_EQ(total, 90);
    // A fixed clip wins over the random ones.
    s->Clip = Clip("fixed");
    AudioRecorder::Clear();
    s->PlaySound();
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"fixed"}));
}

TEST_F(SoundSrcTest, NothingPlaysWithoutAManager) {
    auto* s = NewSrc();
    s->Clip = Clip("a");
    auto* arr = s->gameObject()->AddComponent<rf::SoundSrcArray>();
    arr->groupName = "UI";
    arr->Clip = {Clip("x")};
    h.Frame();
    // Cleared after the start step, with groups and clips set, so the missing manager is the only
    // reason for silence.
    rf::SoundMgr::Clear();
    Reshow(s);
    s->PlaySound();
    arr->PlaySound(0);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
}

TEST_F(SoundSrcTest, ArrayPlaysTheClipAtAnIndex) {
    auto* arr = h.scene().CreateObject("board")->AddComponent<rf::SoundSrcArray>();
    arr->groupName = "Feedback";
    arr->Volume = 0.5f;
    arr->Clip = {Clip("n0"), nullptr, Clip("n2")};
    struct Case {
        int idx;
        bool has;
    };
    // Index 1 lies in range but holds a null clip, which counts as no sound; 3 is one past the
    // end.
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}, Case{-1, false}})
        EXPECT_EQ(arr->HasSound(c.idx), c.has) << c.idx;

    arr->PlaySound(2);
    h.Frame();
    ASSERT_EQ(OneShotClips(), (std::vector<std::string>{"n2"}));
    EXPECT_FLOAT_EQ(AudioRecorder::records()[0].volume, 0.5f);

    rftest::LogCapture log;
    AudioRecorder::Clear();
    // An index out of range is logged and skipped, not thrown.
    arr->PlaySound(5);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    EXPECT_TRUE(log.Contains("has no clip 5"));
    arr->groupName.clear();
    // Index 0 has a clip, so here the empty group name alone keeps it silent.
    arr->PlaySound(0);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
}

TEST_F(SoundSrcTest, ButtonSoundPlaysOnClickThroughUIWhileEnabled) {
    auto* go = h.scene().CreateObject("button");
    auto* button = go->AddComponent<engine::Button>();
    auto* s = go->AddComponent<rf::SoundSrcBtn>();
    s->Clip = Clip("click");
    // Set to another group on purpose: starting overwrites it with "UI".
    s->groupName = "Feedback";
    h.Frame();
    EXPECT_EQ(s->groupName, "UI");
    EXPECT_EQ(s->button.get(), button);
    EXPECT_EQ(button->onClick.count(), 1);

    button->Press();
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"click"}));

    // Disabled it stops listening; enabled again it listens once and plays nothing by itself.
    AudioRecorder::Clear();
    s->SetEnabled(false);
    button->Press();
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    // Enabling, then hiding and showing, runs the enable step twice. The count of 1 below shows
    // that the listener is not added again.
    s->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
    EXPECT_EQ(button->onClick.count(), 1);
    button->Press();
    h.Frame();
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"click"}));

    // Destroys the component only; the button lives on, so its listener count can still be read.
    h.scene().Destroy(s);
    h.Frame();
    EXPECT_EQ(button->onClick.count(), 0);
}

TEST_F(SoundSrcTest, ButtonSoundWithoutAButtonDoesNothing) {
    auto* s = h.scene().CreateObject("plain")->AddComponent<rf::SoundSrcBtn>();
    s->Clip = Clip("click");
    h.Frame();
    EXPECT_EQ(s->button.get(), nullptr);
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    h.Frame();
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
}

// Puts a source with a clip beside the combo player, which picks it up in the first frame. The
// mixer group has to be set before that frame, since starting passes it on to the source.
class ComboTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        auto* go = h.scene().CreateObject("combo");
        src = go->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        src->clip = Clip("jump");
        combo = go->AddComponent<rf::ComboSoundManager>();
        combo->amg = mixer->FindGroup("Sound");
        h.Frame();  // start
    }
    // Plays one note and returns its recorded pitch. The result is -1 if nothing played, which
    // matches no expected pitch and avoids calling back() on an empty list.
    float PlayedPitch(int count) {
        AudioRecorder::Clear();
        combo->PlayJumpSound(count);
        EXPECT_EQ(AudioRecorder::records().size(), 1u);
        return AudioRecorder::records().empty() ? -1.0f : AudioRecorder::records().back().pitch;
    }
    engine::AudioSource* src = nullptr;
    rf::ComboSoundManager* combo = nullptr;
};

TEST_F(ComboTest, NotesClimbAndEachFiveGoAnOctaveUp) {
    EXPECT_EQ(combo->audioSource.get(), src);
    EXPECT_EQ(src->outputAudioMixerGroup, mixer->FindGroup("Sound"));
    // The rule is notePitches[count % 5] * 2^(count / 5). For 7 that is entry 2 one octave up,
    // 1.26 * 2 = 2.52; for 12, 1.26 * 4 = 5.04. A negative count plays as 0.
    const std::pair<int, float> cases[] = {{0, 1.0f},   {1, 1.122f}, {2, 1.26f}, {3, 1.334f},
                                           {4, 1.498f}, {5, 2.0f},   {7, 2.52f}, {9, 2.996f},
                                           {10, 4.0f},  {12, 5.04f}, {-3, 1.0f}};
    for (auto [count, pitch] : cases) {
        SCOPED_TRACE(count);
        EXPECT_NEAR(combo->PitchOf(count), pitch, 1e-4f);
        EXPECT_NEAR(PlayedPitch(count), pitch, 1e-4f);
    }
    const auto& r = AudioRecorder::records().back();
    EXPECT_EQ(r.clipName, "jump");
    EXPECT_EQ(r.groupName, "Sound");
    // The note plays as the source's own clip, not as a one-shot laid over it.
    EXPECT_FALSE(r.oneShot);
}

TEST_F(ComboTest, ARunRisesAndANewComboStartsLowAgain) {
    std::vector<float> run;
    // Eight notes cross the octave at 5, where the pitch must still rise: 1.498, then 2.0.
    for (int i = 0; i < 8; ++i) run.push_back(PlayedPitch(i));
    EXPECT_TRUE(std::is_sorted(run.begin(), run.end()));
    // is_sorted accepts equal neighbours; finding none makes the rise strict.
    EXPECT_EQ(std::adjacent_find(run.begin(), run.end()), run.end());  // strictly rising
    EXPECT_FLOAT_EQ(PlayedPitch(0), 1.0f);
}

TEST_F(ComboTest, OtherPitchListsFollowTheSameRule) {
    combo->notePitches = {1.0f, 1.5f};
    EXPECT_FLOAT_EQ(combo->PitchOf(1), 1.5f);
    EXPECT_FLOAT_EQ(combo->PitchOf(2), 2.0f);
    // The octave step follows the list length: 5 % 2 = 1 and 5 / 2 = 2, so 1.5 * 4 = 6.
    EXPECT_FLOAT_EQ(combo->PitchOf(5), 6.0f);
    combo->notePitches = {1.25f};
    // With a single note each count is an octave: 1.25 * 2^3 = 10.
    EXPECT_FLOAT_EQ(combo->PitchOf(3), 10.0f);
}

TEST_F(ComboTest, WithoutASourceItIsSilent) {
    auto* bare = h.scene().CreateObject("bare")->AddComponent<rf::ComboSoundManager>();
    h.Frame();
    AudioRecorder::Clear();
    bare->PlayJumpSound(3);
    EXPECT_EQ(AudioRecorder::totalCount(), 0u);
}

}  // namespace
}  // namespace soundtest
