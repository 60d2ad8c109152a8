// What each kind of row does: the sounds through the "Feedback" group, the
// combo note, the effect at the event position, the requests on the bus, the
// vibration asked of the host, and rows that lack what they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FeedbackFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/host/Host.h"
#include "framework/audio/ComboSoundManager.h"
#include "support/LogCapture.h"
#include "framework/bus/GameMsg.h"

namespace feedbacktest {
namespace {

using rf::Evts;
using rf::FeedbackAction;

// Fills sceneCfg->cfg with rows, raises an event code and looks at what came of it. Send
// broadcasts the message and Deliver carries it through to the played sounds; some tests call
// sceneCfg->OnEvt directly, to see the queued state or an error inside the call. Sounds are read
// from the recorder, effects from ShownFx, bus requests from the spy, and vibration from a
// recording host. Sound rows depend on the sound manager, while a combo row plays through its own
// ComboSoundManager.
TEST_F(FeedbackTest, ASoundRowPlaysItsClipThroughTheFeedbackGroupFromTheTablesObject) {
    sceneCfg->cfg = {SoundRow(Evts::AtomDead, Clip("pop"))};
    Send(Evts::AtomDead);
    // Nothing plays inside the broadcast: delivery and the manager's step come first.
    EXPECT_TRUE(Played().empty());
    Deliver();
    ASSERT_EQ(Played(), (std::vector<std::string>{"pop"}));
    EXPECT_FLOAT_EQ(engine::AudioRecorder::records().back().volume, 1.0f);

    // Straight into the "Feedback" slots (not the "UI" ones), from the table's object.
    sceneCfg->cfg.push_back(SoundRow(Evts::AtomDead, Clip("pop2")));
    rf::GameMsg msg(Evts::AtomDead);
    // Called directly, with no frame after it, so the filled slots can still be inspected; the
    // manager's step would use them up.
    sceneCfg->OnEvt(&msg);
    const auto& group = *mgr->soundGroupDict.at("Feedback");
    // Both AtomDead rows, pop and pop2, took a slot in this one call.
    EXPECT_EQ(group.nextAudioTaskIdx, 2);
    EXPECT_EQ(group.taskList[0].srcObj.get(), sceneObj);
    EXPECT_EQ(group.taskList[1].Clip->name, "pop2");
    EXPECT_EQ(mgr->soundGroupDict.at("UI")->nextAudioTaskIdx, 0);
}

TEST_F(FeedbackTest, ListRowsPickTheirClipByTheEventValue) {
    struct Case {
        int32_t value;
        int loopIdx;  // value mod 5, wrapping round below zero
        int listIdx;  // value held within 0..4
    };
    // For 7, the loop gives 7 mod 5 = 2 while the held index stops at 4. For -1, the C++ remainder
    // is -1, so the loop must wrap it to 4, and the held index stops at 0.
    const Case cases[] = {{0, 0, 0}, {3, 3, 3}, {4, 4, 4}, {5, 0, 4}, {7, 2, 4}, {12, 2, 4}, {-1, 4, 0}};
    auto loopRow = Row(Evts::PowGet, FeedbackAction::SoundListLoop);
    loopRow.mListAudioClip = Clips("loop", 5);
    auto listRow = Row(Evts::PowGet, FeedbackAction::SoundList);
    listRow.mListAudioClip = Clips("list", 5);
    // Order matters for the comparison below: the looping row's clip is queued first.
    sceneCfg->cfg = {loopRow, listRow};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        engine::AudioRecorder::Clear();
        Send(Evts::PowGet, {}, rf::AnyPos(glm::vec3(0.0f)), c.value);
        Deliver();
        EXPECT_EQ(Played(), (std::vector<std::string>{"loop" + std::to_string(c.loopIdx),
                                                      "list" + std::to_string(c.listIdx)}));
    }
}

TEST_F(FeedbackTest, ARandomListRowPlaysOneOfItsClipsAndReachesEveryEntry) {
    // Fixes the draws, so reaching all three clips does not depend on luck.
    engine::Random::InitState(11);
    auto row = Row(Evts::AtomChangeDirect, FeedbackAction::SoundRanList);
    row.mRanAudioClip = Clips("ran", 3);
    sceneCfg->cfg = {row};
    std::set<std::string> seen;
    // With 3 clips, 40 even draws miss one with a chance of about 3 * (2/3)^40, well under one in
    // a million.
    for (int i = 0; i < 40; ++i) {
        engine::AudioRecorder::Clear();
        Send(Evts::AtomChangeDirect);
        Deliver();
        auto played = Played();
        // Fatal, since the first entry is read next.
        ASSERT_EQ(played.size(), 1u);
        seen.insert(played[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"ran0", "ran1", "ran2"}));
}

TEST_F(FeedbackTest, AComboRowPlaysTheNoteForTheEventValue) {
    auto* comboObj = h.scene().CreateObject("Combo");
    auto* src = comboObj->AddComponent<engine::AudioSource>();
    src->playOnAwake = false;
    src->clip = Clip("note");
    auto* combo = comboObj->AddComponent<rf::ComboSoundManager>();
    auto row = Row(Evts::AtomMerge, FeedbackAction::SoundComboMgr);
    // The row points at its player directly; the combo note does not use the "Feedback" slots.
    row.comboSoundMgr = combo;
    sceneCfg->cfg = {row};
    h.Frame();  // the combo player takes its source at start
    struct Case {
        int32_t value;
        float pitch;
    };
    // Value 7 is note 2 one octave up, 1.26 * 2 = 2.52; value 10 is note 0 two octaves up, 1.0 *
    // 4.
    for (const Case& c : {Case{0, 1.0f}, Case{2, 1.26f}, Case{7, 2.52f}, Case{10, 4.0f}}) {
        SCOPED_TRACE(c.value);
        engine::AudioRecorder::Clear();
        Send(Evts::AtomMerge, {}, rf::AnyPos(glm::vec3(0.0f)), c.value);
        Deliver();
        auto notes = engine::AudioRecorder::RecordsOfClip("note");
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NEAR(notes[0].pitch, c.pitch, 0.011f);
    }
}

TEST_F(FeedbackTest, AnEffectRowShowsItsEffectAtTheEventPositionPlusItsOffset) {
    struct Case {
        const char* what;
        // A position travels as std::any, so the row has to accept each type that a sender may put
        // in.
        std::any pos;
        glm::vec3 expected;
    };
    // (10, 20, 0) plus the offset (1, -2, 0.5) gives (11, 18, 0.5). A 2D vector counts as z = 0,
    // and a 3D one keeps its z: 3 + 0.5 = 3.5.
    const Case cases[] = {
        {"the furnace's boxed position", rf::AnyPos(glm::vec3(10, 20, 0)), {11, 18, 0.5f}},
        {"a 3D vector", glm::vec3(10, 20, 3), {11, 18, 3.5f}},
        {"a 2D vector", glm::vec2(10, 20), {11, 18, 0.5f}},
    };
    auto row = Row(Evts::AtomFenglie, FeedbackAction::Fx);
    row.FeedbackRes = FxPath;
    row.offset = {1, -2, 0.5f};
    sceneCfg->cfg = {row};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Send(Evts::AtomFenglie, {}, c.pos);
        Deliver();
        auto shown = ShownFx();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->objName, "Fx_Spark");
        // Shown at the top of the scene, not under the table's object, so no parent shifts it.
        EXPECT_EQ(shown[0]->gameObject()->parent(), nullptr);
        glm::vec3 p = shown[0]->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
        // Goes back to the pool, or the next case would count two shown effects.
        reg->ReturnObj(shown[0]);
    }
}

TEST_F(FeedbackTest, ASoundAndAnEffectOnOneCodeBothRun) {
    // Both rows share one code; running the first must not end the search for more.
    auto fx = Row(Evts::AtomMerge, FeedbackAction::Fx);
    fx.FeedbackRes = FxPath;
    sceneCfg->cfg = {SoundRow(Evts::AtomMerge, Clip("merge")), fx};
    Send(Evts::AtomMerge, {}, rf::AnyPos(glm::vec3(4, 5, 0)), int32_t{0});
    Deliver();
    EXPECT_EQ(Played(), (std::vector<std::string>{"merge"}));
    EXPECT_EQ(ShownFx().size(), 1u);
}

TEST_F(FeedbackTest, ACameraShakeRowBroadcastsABareRequest) {
    sceneCfg->cfg = {Row(Evts::AtomJiaSu, FeedbackAction::CameraShake)};
    Send(Evts::AtomJiaSu, {}, rf::AnyPos(glm::vec3(1, 2, 0)));
    Deliver();
    auto it =
        std::find_if(spy->seen.begin(), spy->seen.end(), [](auto& s) { return s.name == Evts::CamShake; });
    ASSERT_NE(it, spy->seen.end());
    // The event carried a position, but the request does not pass it on.
    EXPECT_FALSE(it->anyData);
    // Exactly one request: the shake is not sent twice, and nothing else goes out with it.
    EXPECT_EQ(spy->Requests().size(), 1u);
}

TEST_F(FeedbackTest, ADamageNumberRowBroadcastsTheDisplayTheValueAndThePosition) {
    auto row = Row(Evts::PowGet, FeedbackAction::DamageNumber);
    row.hudName = "PowHud";
    sceneCfg->cfg = {row};
    Send(Evts::PowGet, {}, glm::vec2(3, 4), int32_t{7});
    Deliver();
    auto it =
        std::find_if(spy->seen.begin(), spy->seen.end(), [](auto& s) { return s.name == Evts::UI_ShowHUD; });
    // Fatal, because the iterator is read below.
    ASSERT_NE(it, spy->seen.end());
    EXPECT_EQ(it->hud, "PowHud");
    EXPECT_EQ(it->value, 7);
    ASSERT_TRUE(it->hasPos);
    // The 2D position arrives as 3D with z = 0.
    EXPECT_EQ(it->pos, glm::vec3(3, 4, 0));
}

// Swaps in a recording host and the Android platform, both of which are global, and undoes that in
// TearDown. The vibration row stands before a sound row, so the sound tells whether the run went
// on after it.
class VibrationTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        host = std::make_shared<engine::RecordingHost>();
        engine::Host::SetCurrent(host);
        // Read before SetPlatform changes it, so that TearDown can put it back.
        platform = engine::Application::platform();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        sceneCfg->cfg = {Row(Evts::AtomDead, FeedbackAction::Vibration),
                         SoundRow(Evts::AtomDead, Clip("after"))};
    }
    void TearDown() override {
        // Undone before the base TearDown; a platform left on Android would leak into later tests.
        engine::Application::SetPlatform(platform);
        engine::Host::SetCurrent(nullptr);
        FeedbackTest::TearDown();
    }
    // Shared with the engine, so the recorded calls can be read here.
    std::shared_ptr<engine::RecordingHost> host;
    engine::RuntimePlatform platform{};
};

TEST_F(VibrationTest, AVibrationRowAsksTheHostOnceWithNoArguments) {
    Send(Evts::AtomDead);
    Deliver();
    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "Vibrate");
    EXPECT_TRUE(host->calls[0].args.empty());
}

TEST_F(VibrationTest, TheEditorOnlyLogsTheVibration) {
    // Replaces the Android setting made in SetUp; TearDown still restores the platform saved
    // before both.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    // Made before the event is sent, so that it is there when the line is logged.
    rftest::LogCapture log;
    Send(Evts::AtomDead);
    Deliver();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(log.Contains("Vibrate"));
}

TEST_F(VibrationTest, AHostThatCannotVibrateCostsOnlyAWarningAndTheNextRowsStillRun) {
    // Makes the host's call fail; the row has to absorb that, as the sound row comes after it.
    host->failCalls = true;
    rftest::LogCapture log;
    Send(Evts::AtomDead);
    Deliver();
    EXPECT_EQ(log.CountType(engine::LogType::Warning), 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"after"}));
}

TEST_F(FeedbackTest, RowsMissingWhatTheyPlayOrShowDoNothing) {
    struct Case {
        const char* what;
        rf::FeedbackCfgItem row;
    };
    auto emptyRan = Row(Evts::AtomFaShe, FeedbackAction::SoundRanList);
    auto emptyList = Row(Evts::AtomFaShe, FeedbackAction::SoundList);
    auto emptyLoop = Row(Evts::AtomFaShe, FeedbackAction::SoundListLoop);
    auto nullInRan = Row(Evts::AtomFaShe, FeedbackAction::SoundRanList);
    // Not empty, so a pick is made, but the only entry it can give is null.
    nullInRan.mRanAudioClip = {nullptr};
    const Case cases[] = {
        {"a sound without a clip", SoundRow(Evts::AtomFaShe, nullptr)},
        {"an empty random list", emptyRan},
        {"a random list of an empty entry", nullInRan},
        // Without clips the value is never needed, so its absence is no error either.
        {"an empty held list", emptyList},
        {"an empty looping list", emptyLoop},
        {"a combo row without a player", Row(Evts::AtomFaShe, FeedbackAction::SoundComboMgr)},
        {"an effect row without a template", Row(Evts::AtomFaShe, FeedbackAction::Fx)},
        {"a row that does nothing", Row(Evts::AtomFaShe, FeedbackAction::None)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sceneCfg->cfg = {c.row};
        rf::GameMsg msg(Evts::AtomFaShe);  // carries neither value nor position, as a launch does
        // The direct call puts any exception inside this check.
        EXPECT_NO_THROW(sceneCfg->OnEvt(&msg));
        // Needed for the empty results to mean something: a sound queued by mistake would only be
        // heard after this.
        Deliver();
        EXPECT_TRUE(Played().empty());
        EXPECT_TRUE(ShownFx().empty());
        EXPECT_TRUE(spy->Requests().empty());
    }
}

TEST_F(FeedbackTest, WithoutASoundManagerSoundRowsAreSilentAndTheOthersStillRun) {
    auto list = Row(Evts::PowGet, FeedbackAction::SoundList);
    list.mListAudioClip = Clips("list", 2);
    auto ran = Row(Evts::PowGet, FeedbackAction::SoundRanList);
    ran.mRanAudioClip = Clips("ran", 2);
    auto loop = Row(Evts::PowGet, FeedbackAction::SoundListLoop);
    loop.mListAudioClip = Clips("loop", 2);
    // The camera row comes last, so its request proves that the four sound rows before it did not
    // stop the run.
    sceneCfg->cfg = {SoundRow(Evts::PowGet, Clip("one")), list, ran, loop,
                     Row(Evts::PowGet, FeedbackAction::CameraShake)};
    rf::SoundMgr::Clear();
    // Value 1 fits both lists of two, so the silence comes from the missing manager and not from
    // the data.
    Send(Evts::PowGet, {}, rf::AnyPos(glm::vec3(0.0f)), int32_t{1});
    Deliver();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(spy->Requests(), (std::vector<Evts>{Evts::CamShake}));
}

TEST_F(FeedbackTest, ARowNeedingAValueOrPositionTheMessageLacksIsADataError) {
    struct Case {
        const char* what;
        rf::FeedbackCfgItem row;
        // Together with withPos, says what the message carries; each case lacks exactly one thing
        // that its row needs.
        bool withValue;
        bool withPos;
    };
    auto list = Row(Evts::AtomFaShe, FeedbackAction::SoundList);
    list.mListAudioClip = Clips("list", 2);
    auto loop = Row(Evts::AtomFaShe, FeedbackAction::SoundListLoop);
    loop.mListAudioClip = Clips("loop", 2);
    auto fx = Row(Evts::AtomFaShe, FeedbackAction::Fx);
    fx.FeedbackRes = FxPath;
    auto hud = Row(Evts::AtomFaShe, FeedbackAction::DamageNumber);
    hud.hudName = "Hud";
    // A floating number needs both value and position, so it appears twice, once without each.
    const Case cases[] = {
        {"a held list without a value", list, false, true},
        {"a looping list without a value", loop, false, true},
        {"an effect without a position", fx, true, false},
        {"a floating number without a value", hud, false, true},
        {"a floating number without a position", hud, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sceneCfg->cfg = {c.row};
        // A new message per case, so nothing set for the case before remains.
        rf::GameMsg msg(Evts::AtomFaShe);
        if (c.withValue) msg.feedback_value = int32_t{1};
        if (c.withPos) msg.feedback_pos = rf::AnyPos(glm::vec3(0.0f));
        try {
            sceneCfg->OnEvt(&msg);
            // Not fatal, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::Exception& e) {
            // The error must name the missing field: a case that has its value lacks the position,
            // and the other way round.
            EXPECT_NE(std::string(e.what()).find(c.withValue ? "feedback_pos" : "feedback_value"),
                      std::string::npos)
                << e.what();
            // The event's name has to be in the text as well, to lead to the faulty row.
            EXPECT_NE(std::string(e.what()).find("AtomFaShe"), std::string::npos) << e.what();
        }
    }
}

TEST_F(FeedbackTest, AnEffectWhosePoolIsMissingFailsWithTheRegistrysError) {
    auto row = Row(Evts::AtomMerge, FeedbackAction::Fx);
    // Only the last part of this path, Fx_Nowhere, appears in the error.
    row.FeedbackRes = "Prefabs/Fx/Fx_Nowhere";
    sceneCfg->cfg = {row};
    rf::GameMsg msg(Evts::AtomMerge);
    // Given so that the missing position is not reported first.
    msg.feedback_pos = rf::AnyPos(glm::vec3(0.0f));
    try {
        sceneCfg->OnEvt(&msg);
        ADD_FAILURE() << "no error";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "no pool for Fx_Nowhere");
    }
}

}  // namespace
}  // namespace feedbacktest

namespace feedbacktest {
namespace {

// The rows a message runs are those with its code, in table order, however
// the codes are mixed in the table, and after every kind of change to it.
TEST_F(FeedbackTest, RowsRunByTheirCodeInTableOrderAfterEveryChange) {
    using rf::FeedbackCfgItem;
    // Builds one sound row per pair, keeping the order given; the clip name then identifies the
    // row in the results.
    auto table = [](std::initializer_list<std::pair<Evts, const char*>> rows) {
        std::vector<FeedbackCfgItem> out;
        for (auto& [code, clip] : rows) out.push_back(SoundRow(code, Clip(clip)));
        return out;
    };
    // Runs one code through the table and returns the clips heard, in order. Clearing first leaves
    // out what earlier calls played.
    auto heard = [&](Evts code) {
        engine::AudioRecorder::Clear();
        rf::GameMsg msg(code);
        sceneCfg->OnEvt(&msg);
        Deliver();
        return Played();
    };
    using V = std::vector<std::string>;
    // The codes are interleaved: the PowGet rows stand at 0, 2 and 5, and must come out in that
    // order.
    sceneCfg->cfg = table({{Evts::PowGet, "p1"}, {Evts::AtomDead, "d1"}, {Evts::PowGet, "p2"},
                           {Evts::AtomMerge, "m1"}, {Evts::AtomDead, "d2"}, {Evts::PowGet, "p3"}});
    EXPECT_EQ(heard(Evts::PowGet), (V{"p1", "p2", "p3"}));
    EXPECT_EQ(heard(Evts::AtomDead), (V{"d1", "d2"}));
    // A code without rows is no error and plays nothing.
    EXPECT_EQ(heard(Evts::AtomJiaSu), V{});

    sceneCfg->cfg.push_back(SoundRow(Evts::AtomJiaSu, Clip("j1")));
    EXPECT_EQ(heard(Evts::AtomJiaSu), (V{"j1"}));
    // A row's code changed in place, through the table.
    sceneCfg->cfg[0].evt = Evts::AtomJiaSu;
    // Row 0 has just changed its code, so p1 must be gone here although the table kept its length.
    EXPECT_EQ(heard(Evts::PowGet), (V{"p2", "p3"}));
    // p1 is row 0 and j1 row 6: table order counts, not which row took the code first.
    EXPECT_EQ(heard(Evts::AtomJiaSu), (V{"p1", "j1"}));
    // The same number of rows, other codes.
    sceneCfg->cfg = table({{Evts::AtomMerge, "m2"}, {Evts::AtomMerge, "m3"}, {Evts::PowGet, "p4"},
                           {Evts::AtomDead, "d3"}, {Evts::AtomMerge, "m4"}, {Evts::PowGet, "p5"}, {Evts::None, "n"}});
    // The table had seven rows and has seven again, so its length alone cannot reveal the change.
    EXPECT_EQ(heard(Evts::AtomMerge), (V{"m2", "m3", "m4"}));
    EXPECT_EQ(heard(Evts::PowGet), (V{"p4", "p5"}));
    // Changes each row in place, including the one that had no event code; "n" is heard for the
    // first time below.
    for (auto& row : sceneCfg->cfg) row.evt = Evts::AtomDead;
    // Seven sounds are queued by one message, so the group needs at least seven slots in that
    // frame.
    EXPECT_EQ(heard(Evts::AtomDead), (V{"m2", "m3", "p4", "d3", "m4", "p5", "n"}));
    sceneCfg->cfg.clear();
    // An emptied table must not go on running the rows it had a moment ago.
    EXPECT_EQ(heard(Evts::AtomDead), V{});
}

}  // namespace
}  // namespace feedbacktest
