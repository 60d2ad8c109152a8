/*
 * Exercises the route between the game's event bus and the phone's host for login, adverts, cloud
 * save and account deletion. The bridge tests put messages on the bus or call a component
 * directly, run a frame so that listeners handle what was broadcast, and compare the calls kept by
 * a recording host. Answers travel the other way through Host::SendMessage, which addresses a
 * component by object and method name. The current platform, the stored preferences and the last
 * request id are shared state, so their order against the sends matters in many tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "PlatformFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/platform/CommonPlatInterfaceMgr.h"
#include "framework/platform/IAAMgr.h"
#include "framework/platform/LoginMgr.h"
#include "framework/platform/PlatformMsg.h"
#include "framework/platform/RequestId.h"
#include "support/LogCapture.h"

namespace {

using engine::HostValue;
using engine::PlayerPrefs;
using engine::RuntimePlatform;
using rf::EventBus;
using rf::Evts;
using rf::IAAMgr;
using rf::LoginMgr;
using rftest::Code;
using rftest::Null;
using rftest::T;
using Calls = std::vector<std::vector<HostValue>>;

// 8-4-4-4-12 lower-case hexadecimal digits.
bool IsRequestId(const std::string& s) {
    // 32 digits and 4 hyphens make 36 characters: 8+1+4+1+4+1+4+1+12.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        // The group lengths give the hyphen positions: the first follows 8 digits at index 8, and
        // each later one follows a group of four, so 8+5=13, 13+5=18 and 18+5=23.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = s[i];
        // A hyphen position takes nothing but a hyphen, and the other positions refuse one, so
        // digits shifted by a single place fail. Upper-case letters fail as well.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The three platform components together, as the scene holds them.
class BridgeTest : public rftest::PlatformTest {
protected:
    rf::CommonPlatInterfaceMgr* common = nullptr;
    LoginMgr* login = nullptr;
    IAAMgr* ads = nullptr;
    // The base set-up has to come first: it makes the bus, installs the recording host and selects
    // Android, which the three components then work with.
    void SetUp() override {
        PlatformTest::SetUp();
        // Preferences outlive a single test. The empty state is saved as well, because several
        // tests close the store and read it again, which would bring back values left on disk.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        common = Add<rf::CommonPlatInterfaceMgr>("PlatInterface");
        // The object names matter here: the host's answers are addressed to "LoginMgr" and
        // "IAAMgr", so a renamed object would no longer be found by SendMessage.
        login = Add<LoginMgr>("LoginMgr");
        ads = Add<IAAMgr>("IAAMgr");
        // The components take up listening during a frame, so without this one the first broadcast
        // of a test could pass them by.
        h.Frame();
    }
    void TearDown() override {
        // The quit request is application-wide state. Left set by the quit test, it would still be
        // there when the next test starts.
        engine::Application::ClearQuitRequest();
        PlatformTest::TearDown();
    }
};

TEST(RequestIdTest, FreshIdsInTheHyphenatedHexForm) {
    std::string a = rf::RequestId::New(), b = rf::RequestId::New();
    EXPECT_TRUE(IsRequestId(a)) << a;
    EXPECT_TRUE(IsRequestId(b)) << b;
    EXPECT_NE(a, b);
}

// Every message the login and advert components hand on, with the exact
// argument list the host gets. "<login>" and "<ad>" stand for the request id
// the component made for it.
TEST_F(BridgeTest, WhatTheHostReceivesForEachForwardedMessage) {
    // fill writes the payload between creating the message and broadcasting it. A row whose fill
    // does nothing shows what the host gets when the payload was never written.
    struct Case {
        const char* what;
        std::function<void(rf::GameMsg*)> fill;
        Evts code;
        std::vector<std::string> expected;  // texts; "null" for null
    };
    const Case cases[] = {
        {"login", [](rf::GameMsg*) {}, Evts::Login_Start, {"<login>", "null", "null", "null"}},
        {"login after loading",
         [](rf::GameMsg*) {},
         Evts::Login_StartWithLoaded,
         {"<login>", "null", "null", "null"}},
        {"cloud save",
         [](rf::GameMsg* m) {
             // The slots have different types but reach the host as text: the integer 7 becomes
             // "7", 2.5f becomes "2.5", and the vector is written with two decimals for each part.
             rf::WriteSave2Cloud(*m, {std::string("{\"gold\":3}"), int32_t{7}, 2.5f, glm::vec3(1, 2.5f, -3)});
         },
         Evts::Save2Cloud,
         {"{\"gold\":3}", "7", "2.5", "(1.00, 2.50, -3.00)"}},
        {"cloud save, empty slots", [](rf::GameMsg*) {}, Evts::Save2Cloud, {"null", "null", "null", "null"}},
        {"account deletion", [](rf::GameMsg*) {}, Evts::ClearAndDelAcc, {"null", "null", "null", "null"}},
        {"rewarded advert",
         [](rf::GameMsg* m) { rf::WriteAdReward(*m, {"double-gold", nullptr}); },
         Evts::ADScene_Reward,
         {"<ad>", "double-gold", "null", "null"}},
        {"advert break",
         [](rf::GameMsg* m) { rf::WriteHostText(*m, Evts::ADScene_GameBreak, "run-end"); },
         Evts::ADScene_GameBreak,
         {"run-end", "null", "null", "null"}},
        {"game goes on",
         [](rf::GameMsg* m) { rf::WriteHostText(*m, Evts::ADScene_GameGoOn, "run-end"); },
         Evts::ADScene_GameGoOn,
         {"run-end", "null", "null", "null"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgetting the earlier rows lets the size check below count the calls of this row alone.
        host->calls.clear();
        rf::GameMsg* m = bus->GetNewMsg(c.code);
        c.fill(m);
        bus->broadcast(m, EventBus::GlobalTopic);
        h.Frame();
        // The host's list is the code followed by four text slots, so each row ends up with five
        // arguments.
        std::vector<HostValue> expected{Code(c.code)};
        for (auto& t : c.expected) {
            if (t == "null")
                expected.push_back(Null);
            else if (t == "<login>")
                expected.push_back(T(login->LastGUID));
            else if (t == "<ad>")
                expected.push_back(T(ads->LastGUID));
            else
                expected.push_back(T(t));
        }
        // Exactly one call shows that a single one of the three listening components took the
        // message on. It is an ASSERT because the first call is indexed right after it.
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0].method, "GetMsgFromGame");
        EXPECT_EQ(host->calls[0].args, expected);
    }
    // The rows compare the host's argument with LastGUID itself, which would also agree if both
    // were malformed, so the form of the ids is checked on its own.
    EXPECT_TRUE(IsRequestId(login->LastGUID)) << login->LastGUID;
    EXPECT_TRUE(IsRequestId(ads->LastGUID)) << ads->LastGUID;
}

TEST_F(BridgeTest, TheSameCodesOnTheDefaultTopicReachNoPlatformComponent) {
    for (Evts c : {Evts::Login_Start, Evts::Save2Cloud, Evts::ClearAndDelAcc, Evts::ADScene_Reward,
                   Evts::ADScene_GameBreak, Evts::ErrReport})
        Send(c, EventBus::DefaultTopic, "x");
    // A witness for the account deletion: it is stored before the frame in which the messages are
    // delivered, so an erase triggered by ClearAndDelAcc would take it away.
    PlayerPrefs::SetInt("kept", 1);
    h.Frame();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
}

TEST_F(BridgeTest, AndroidLoginRoundTrip) {
    // One recorder per topic, to tell where the login notice is broadcast and not merely that it
    // is.
    rftest::CodeRecorder onDefault, onGlobal;
    bus->AddEvtListener(&onDefault, EventBus::DefaultTopic);
    bus->AddEvtListener(&onGlobal, EventBus::GlobalTopic);
    std::vector<std::string> got;
    rf::GameMsg* m = bus->GetNewMsg(Evts::Login_Start);
    rf::WriteLoginStart(*m, {false, [&](std::string id) { got.push_back(id); }});
    bus->broadcast(m, EventBus::GlobalTopic);
    h.Frame();
    ASSERT_EQ(GameMsgs(), (Calls{{Code(Evts::Login_Start), T(login->LastGUID), Null, Null, Null}}));
    EXPECT_TRUE(got.empty()) << "the answer comes from the host";

    // The callback runs inside SendMessage, so it is checked without another frame. The LoginOK
    // notice goes over the bus and does need the next frame.
    EXPECT_TRUE(engine::Host::SendMessage("LoginMgr", "LoginOK_AndroidFunc", "player-7f3a"));
    EXPECT_EQ(got, (std::vector<std::string>{"player-7f3a"}));
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginUserId"), "player-7f3a");
    h.Frame();
    EXPECT_EQ(onDefault.codes, (std::vector<Evts>{Evts::LoginOK}));
    // This recorder also heard the Login_Start broadcast above, so the test counts one code
    // instead of expecting an empty list.
    EXPECT_EQ(std::count(onGlobal.codes.begin(), onGlobal.codes.end(), Evts::LoginOK), 0);

    // The callback stays set: a second answer reaches it too.
    login->LoginOK_AndroidFunc("player-8");
    EXPECT_EQ(got.back(), "player-8");
    // The stored id was written, not only set in memory.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginUserId"), "player-8");
}

TEST_F(BridgeTest, LoginAnswersAtOnceInTheEditorAndOnAnIPhoneAndFailsElsewhere) {
    struct Case {
        RuntimePlatform platform;
        const char* id;
    };
    // Here the answer arrives before StartLogin returns, so no frame is run. A request id is still
    // made, although nothing goes to the host.
    for (auto c : {Case{RuntimePlatform::LinuxEditor, "EditorUserId"},
                   Case{RuntimePlatform::IPhonePlayer, "iOSTmpId"}}) {
        engine::Application::SetPlatform(c.platform);
        std::string got;
        login->StartLogin(Evts::Login_Start, [&](std::string id) { got = id; });
        EXPECT_EQ(got, c.id);
        EXPECT_TRUE(IsRequestId(login->LastGUID));
    }
    EXPECT_TRUE(host->calls.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("LastLoginUserId")) << "an immediate answer is not a host login";

    engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    // Written as try and catch, because the message text is checked too. The callback fails the
    // test if it runs before the exception, and FAIL covers the case that nothing is thrown.
    try {
        login->StartLogin(Evts::Login_Start, [](std::string) { ADD_FAILURE() << "no login on the desktop"; });
        FAIL() << "a desktop login was accepted";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "未知平台");
    }
    EXPECT_TRUE(host->calls.empty());
}

TEST_F(BridgeTest, UserIdsFromTheHostAreCheckedBeforeTheyAreStored) {
    struct Case {
        std::string id;
        bool accepted;
    };
    // The length limit is met from both sides: MaxUserIdLength letters pass and one more is
    // refused. The id with a zero byte is built with an explicit length of 6, since a plain
    // literal would end at that byte and leave just "nul".
    const Case cases[] = {
        {"1234567890", true},
        {"player-7f3a_X.9", true},
        {"a", true},
        {"user@example.com", true},
        {std::string(LoginMgr::MaxUserIdLength, 'z'), true},
        {"", false},
        {"[\"a\",\"b\"]", false},  // a JSON array
        {"say \"hi\"", false},     // quote (and blank)
        {"ab]", false},
        {"it's", false},
        {"../../prefs", false},
        {"dir/file", false},
        {"C:\\x", false},
        {"..", false},
        {".", false},
        {"has space", false},
        {"line\nbreak", false},
        {std::string("nul\0id", 6), false},
        {"\x7f", false},
        {"\xe7\x8e\xa9\xe5\xae\xb6", false},  // not ASCII
        {std::string(LoginMgr::MaxUserIdLength + 1, 'z'), false},
    };
    int calls = 0;
    // Setting the callback directly spares a login request. It stays in place for the whole table,
    // so calls keeps growing and each row compares it with its own starting value.
    login->SetLastActionFunc([&](std::string) { ++calls; });
    rftest::CodeRecorder onDefault;
    bus->AddEvtListener(&onDefault, EventBus::DefaultTopic);
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(LoginMgr::IsAcceptableUserId(c.id), c.accepted);
        // Key, recorded codes and log start afresh in each row; otherwise an id stored by an
        // accepted row would make the next refused row look as if it had stored something.
        PlayerPrefs::DeleteKey("LastLoginUserId");
        onDefault.codes.clear();
        rftest::LogCapture log;
        int before = calls;
        login->LoginOK_AndroidFunc(c.id);
        h.Frame();
        if (c.accepted) {
            // The default "-" appears in no row, so a missing key cannot be mistaken for a stored
            // id.
            EXPECT_EQ(PlayerPrefs::GetString("LastLoginUserId", "-"), c.id);
            EXPECT_EQ(calls, before + 1);
            EXPECT_EQ(onDefault.codes, (std::vector<Evts>{Evts::LoginOK}));
            EXPECT_TRUE(log.Contains("LoginOK_AndroidFunc:" + c.id));
        } else {
            // A refusal has to leave out all three effects, the stored id, the callback and the
            // notice on the bus, and leaves one warning as its trace.
            EXPECT_FALSE(PlayerPrefs::HasKey("LastLoginUserId"));
            EXPECT_EQ(calls, before);
            EXPECT_TRUE(onDefault.codes.empty());
            ASSERT_EQ(log.CountType(engine::LogType::Warning), 1);
            EXPECT_TRUE(log.Contains("LoginOK_AndroidFunc收到异常用户ID:"));
        }
    }
}

TEST_F(BridgeTest, ARefusedIdIsLoggedEscapedAndShort) {
    rftest::LogCapture log;
    // The id is 215 characters long, 15 up to the end of the capitals and 200 more. A log entry
    // below 150 characters, its prefix included, can thus hold just part of it.
    login->LoginOK_AndroidFunc("x\nFAKE LOG LINE" + std::string(200, 'y'));
    ASSERT_EQ(log.entries().size(), 1u);
    const std::string& text = log.entries()[0].text;
    // The line break is written as the four characters \x0a, which keeps the whole entry on one
    // line of the log.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("x\\x0aFAKE LOG LINE"), std::string::npos) << text;
    EXPECT_LT(text.size(), 150u);
}

TEST_F(BridgeTest, AccountDeletionErasesThePreferencesAndTellsTheHost) {
    PlayerPrefs::SetString("PlayerData", "{...}");
    PlayerPrefs::SetInt("Music", 1);
    // Saved first, so that there is something on disk to erase. A deletion that changed just the
    // values in memory would be caught after the Close below.
    PlayerPrefs::Save();
    Send(Evts::ClearAndDelAcc, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_EQ(GameMsgs(), (Calls{{Code(Evts::ClearAndDelAcc), Null, Null, Null, Null}}));
    PlayerPrefs::Close();  // what is on disk
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerData"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
}

TEST_F(BridgeTest, TheAccountIsErasedEvenWhenTheHostFailsOrIsAbsent) {
    // The erase must not depend on the host call succeeding. The failing host still records the
    // attempt, which the count at the end relies on.
    host->failCalls = true;
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::Save();
    Send(Evts::ClearAndDelAcc, EventBus::GlobalTopic);
    h.Frame();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));

    host->failCalls = false;
    // Second case: off Android the deletion is not passed to the host at all, yet the preferences
    // have to go.
    engine::Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::Save();
    Send(Evts::ClearAndDelAcc, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
    // One call from the failed attempt on Android plus none from the desktop gives 1.
    EXPECT_EQ(GameMsgs().size(), 1u) << "only the failed attempt reached the host";
}

TEST_F(BridgeTest, TheHostCanQuitTheGame) {
    EXPECT_TRUE(engine::Host::SendMessage("LoginMgr", "Exit_AndroidFunc", ""));
    EXPECT_TRUE(engine::Application::quitRequested());
    // SendMessage returns false when the named object does not answer to the method; this one is
    // answered by IAAMgr, as the reward tests show.
    EXPECT_FALSE(engine::Host::SendMessage("LoginMgr", "OnRewardVerify_AndroidFunc", "x"));
}

TEST_F(BridgeTest, ARewardIsGrantedOnlyForTheConfirmedRequestAndOncePerConfirmation) {
    int rewards = 0;
    rf::GameMsg* m = bus->GetNewMsg(Evts::ADScene_Reward);
    rf::WriteAdReward(*m, {"double-gold", [&] { ++rewards; }});
    bus->broadcast(m, EventBus::GlobalTopic);
    h.Frame();
    // A copy, because the next request overwrites LastGUID and the old id is tried again further
    // down.
    const std::string id = ads->LastGUID;
    ASSERT_TRUE(IsRequestId(id));

    rftest::LogCapture log;
    // The result true says that the method was found and called, not that a reward was granted;
    // the mismatch shows up in the log and in the unchanged counter.
    EXPECT_TRUE(engine::Host::SendMessage("IAAMgr", "OnRewardVerify_AndroidFunc", "not-" + id));
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.Contains("广告奖励验证失败,noStr=not-" + id));
    EXPECT_TRUE(engine::Host::SendMessage("IAAMgr", "OnRewardVerify_AndroidFunc", id));
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("OnRewardVerify_AndroidFunc(Chk is on):" + id));
    // A confirmation does not use up the pending reward. The id and the callback stay until the
    // next request, so the same id again takes the counter from 1 to 2.
    EXPECT_TRUE(engine::Host::SendMessage("IAAMgr", "OnRewardVerify_AndroidFunc", id));
    EXPECT_EQ(rewards, 2);

    // A new request replaces both the reward and the id.
    int second = 0;
    m = bus->GetNewMsg(Evts::ADScene_Reward);
    rf::WriteAdReward(*m, {"", [&] { ++second; }});
    bus->broadcast(m, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_NE(ads->LastGUID, id);
    ads->OnRewardVerify_AndroidFunc(id);
    EXPECT_EQ(second, 0) << "the old id no longer pays";
    ads->OnRewardVerify_AndroidFunc(ads->LastGUID);
    EXPECT_EQ(second, 1);
    // Still 2: the new request dropped the first callback, so neither of the last two
    // confirmations could reach it.
    EXPECT_EQ(rewards, 2);
}

TEST_F(BridgeTest, AConfirmationWithoutPendingRewardIsAnErrorLog) {
    rftest::LogCapture log;
    // Handing in LastGUID makes the ids agree, so the call gets past the comparison and comes to
    // the missing callback.
    ads->OnRewardVerify_AndroidFunc(ads->LastGUID);
    // With the second argument false the id is not compared, so any text gets as far as the
    // callback. Both calls therefore log the same error, which makes 2.
    ads->OnRewardVerify_AndroidFunc("anything", false);
    EXPECT_EQ(log.Count("IAA.LastActioinFunc is null"), 2);
    EXPECT_TRUE(log.Contains("OnRewardVerify_AndroidFunc(Chk is off)"));
}

TEST_F(BridgeTest, TheWatchedShortcutPaysOnlyInTheEditor) {
    int rewards = 0;
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    rf::GameMsg* m = bus->GetNewMsg(Evts::ADScene_Reward);
    rf::WriteAdReward(*m, {"", [&] { ++rewards; }});
    bus->broadcast(m, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_TRUE(host->calls.empty()) << "the editor sends nothing to the host";
    // The reward is pending from the request made in the editor, so it is the platform at the time
    // of the success message that decides here.
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
        engine::Application::SetPlatform(p);
        Send(Evts::ADScene_RewardSuccess, EventBus::GlobalTopic);
        h.Frame();
    }
    EXPECT_EQ(rewards, 0);
    // Back in the editor the same pending reward pays, which shows that the two ignored messages
    // did not drop it.
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    Send(Evts::ADScene_RewardSuccess, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_EQ(rewards, 1);
}

TEST_F(BridgeTest, ADisabledAdvertManagerIgnoresWhatArrivesMeanwhile) {
    int rewards = 0;
    ads->SetEnabled(false);
    rf::GameMsg* m = bus->GetNewMsg(Evts::ADScene_Reward);
    rf::WriteAdReward(*m, {"", [&] { ++rewards; }});
    bus->broadcast(m, EventBus::GlobalTopic);
    // Two kinds of message arrive while the component is off: one would store a reward and make an
    // id, the other would go straight to the host.
    Send(Evts::ADScene_GameBreak, EventBus::GlobalTopic, "x");
    h.Frame();
    ads->SetEnabled(true);
    // Two frames after switching on give a message kept for later the chance to show up; none may.
    h.Frame();
    h.Frame();
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(ads->LastGUID.empty());
    // The component works again from here, and the host gets "y" alone, so "x" was dropped and not
    // merely delayed.
    Send(Evts::ADScene_GameBreak, EventBus::GlobalTopic, "y");
    h.Frame();
    EXPECT_EQ(GameMsgs(), (Calls{{Code(Evts::ADScene_GameBreak), T("y"), Null, Null, Null}}));
}

TEST_F(BridgeTest, AnErrorReportGoesOutOnceWithAllThreeComponentsListening) {
    // Each of the three components listens on the global topic, so a report forwarded by more than
    // one would appear here several times. The line break in the text has to arrive unchanged.
    Send(Evts::ErrReport, EventBus::GlobalTopic, "oops\nstack");
    h.Frame();
    EXPECT_EQ(GameMsgs(), (Calls{{Code(Evts::ErrReport), T("oops\nstack"), Null, Null, Null}}));
}

}  // namespace
