/*
 * Checks how notices on the bus become calls to the phone's host, how the host puts codes onto the
 * bus, and how named host functions are asked for values. Messages sent on the global topic are
 * handled in the next frame and forwarded as one GetMsgFromGame call with the code and four text
 * slots. Direct calls to SendPlatformMsg and PlatformFuncs need no frame. The platform and the
 * recording host decide the outcome: bus messages are forwarded on Android, while the named calls
 * reach the host on the desktop player too.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "framework/platform/AndroidUtils.h"
#include "framework/platform/CommonPlatInterfaceMgr.h"
#include "framework/platform/PlatformFuncs.h"
#include "support/LogCapture.h"

namespace {

using engine::HostValue;
using engine::RuntimePlatform;
using rf::CommonPlatInterfaceMgr;
using rf::EventBus;
using rf::Evts;
using rftest::Code;
using rftest::Null;
using rftest::T;

class MessagingTest : public rftest::PlatformTest {
protected:
    CommonPlatInterfaceMgr* mgr = nullptr;
    // The base set-up makes the bus and selects Android, so it has to come before the component is
    // added.
    void SetUp() override {
        PlatformTest::SetUp();
        mgr = Add<CommonPlatInterfaceMgr>("PlatInterface");
        h.Frame();  // registers on the global topic
    }
};

TEST_F(MessagingTest, GlobalNoticesReachTheHostWithTheirCodeAndText) {
    struct Case {
        Evts code;
        std::string text;
    };
    const Case cases[] = {
        {Evts::MsgStr_Status_Init, "init"},
        {Evts::MsgStr_Status_Load_Game, "load"},
        {Evts::MsgStr_Status_Login, "login"},
        {Evts::MsgStr_Status_MainMenu, "menu"},
        {Evts::ExecUrl, "UI://UI_Welcome/Open"},
        {Evts::AD_AdsInnerClick, "banner-3"},
        {Evts::ErrReport, "boom\nat Furnace::Run\nat main"},
        {Evts::MsgStr_PlayerDataSaved, "saved"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.code));
        // Cleared for each row, so that a size of 1 means this message was forwarded once and the
        // first entry belongs to it.
        host->calls.clear();
        Send(c.code, EventBus::GlobalTopic, c.text);
        h.Frame();
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0].method, "GetMsgFromGame");
        // The notice's text takes the first of the four slots and the other three are null. The
        // report with line breaks shows that the text is passed on unchanged.
        EXPECT_EQ(host->calls[0].args, (std::vector<HostValue>{Code(c.code), T(c.text), Null, Null, Null}));
    }
}

TEST_F(MessagingTest, OnlyTheGlobalTopicIsForwardedAndOnlyItsCodes) {
    Send(Evts::ErrReport, EventBus::DefaultTopic, "not on this topic");
    Send(Evts::ExecUrl, EventBus::DefaultTopic, "UI://UI_Hero/Open");
    // These three are on the right topic but carry codes that are not forwarded, so the topic
    // alone is not enough.
    Send(Evts::LoginOK, EventBus::GlobalTopic, "no such forward");
    Send(Evts::MsgStr_UI_Show, EventBus::GlobalTopic, "UI_Hero");
    Send(Evts::MsgStr_ChangleLanguage, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_TRUE(host->calls.empty());
    // The counter-check: the address travels now that it is on the global topic, so the silence
    // before was not due to a component that had stopped listening.
    Send(Evts::ExecUrl, EventBus::GlobalTopic, "UI://UI_Hero/Open");
    h.Frame();
    EXPECT_EQ(GameMsgs(), (std::vector<std::vector<HostValue>>{
                              {Code(Evts::ExecUrl), T("UI://UI_Hero/Open"), Null, Null, Null}}));
}

TEST_F(MessagingTest, AMessageWithoutTextHandsTheHostNull) {
    // No text is given, and the first slot goes out as null like the unused ones; the host gets no
    // blank text it would have to tell apart.
    Send(Evts::MsgStr_Status_Init, EventBus::GlobalTopic);
    h.Frame();
    EXPECT_EQ(
        GameMsgs(),
        (std::vector<std::vector<HostValue>>{{Code(Evts::MsgStr_Status_Init), Null, Null, Null, Null}}));
}

TEST_F(MessagingTest, NothingGoesToTheHostOffAndroid) {
    for (auto p :
         {RuntimePlatform::LinuxPlayer, RuntimePlatform::LinuxEditor, RuntimePlatform::IPhonePlayer}) {
        // The component registered while the platform was Android, so it still hears the message.
        // The platform is looked at when the message is handled, not once at the start.
        engine::Application::SetPlatform(p);
        Send(Evts::ErrReport, EventBus::GlobalTopic, "boom\nstack");
        h.Frame();
        EXPECT_TRUE(host->calls.empty()) << static_cast<int>(p);
    }
}

TEST_F(MessagingTest, SendPlatformMsgPadsToFourTextsAndRefusesAFifth) {
    // The call reaches the host directly, with no frame in between. Two texts are filled up to
    // four: a, b, null, null.
    mgr->SendPlatformMsg(Evts::ADScene_GameBreak, {std::string("a"), std::string("b")});
    mgr->SendPlatformMsg(Evts::Save2Cloud, {});
    try {
        // Refused before anything is sent: the list compared at the end holds just the two earlier
        // calls. The exception names the limit and the number given, 4 and 5.
        mgr->SendPlatformMsg(Evts::Save2Cloud, {"1", "2", "3", "4", "5"});
        FAIL() << "five texts were taken";
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "SendPlatformMsg.p参数过多，max=4,curr=5");
    }
    EXPECT_EQ(GameMsgs(), (std::vector<std::vector<HostValue>>{
                              {Code(Evts::ADScene_GameBreak), T("a"), T("b"), Null, Null},
                              {Code(Evts::Save2Cloud), Null, Null, Null, Null}}));
}

TEST_F(MessagingTest, AFailingHostCallGoesBackToTheCaller) {
    host->failCalls = true;
    // The exception is not swallowed by the component, so code that calls SendPlatformMsg must
    // expect a failing host to throw.
    EXPECT_THROW(mgr->SendPlatformMsg(Evts::ErrReport, {std::string("x")}), engine::Exception);
}

TEST_F(MessagingTest, InstanceIsTheLastOneMadeAndForgottenWithIt) {
    EXPECT_EQ(CommonPlatInterfaceMgr::Instance, mgr);
    auto* second = Add<CommonPlatInterfaceMgr>("PlatInterface2");
    EXPECT_EQ(CommonPlatInterfaceMgr::Instance, second);
    // The destruction is complete after the next frame. Instance then becomes null and does not
    // return to the first component, although that one still exists, so users of Instance have to
    // allow for null.
    h.scene().Destroy(second->gameObject());
    h.Frame();
    EXPECT_EQ(CommonPlatInterfaceMgr::Instance, nullptr);
}

TEST_F(MessagingTest, TheHostInjectsBusCodesOnTheDefaultTopic) {
    rftest::CodeRecorder onDefault, onGlobal;
    bus->AddEvtListener(&onDefault, EventBus::DefaultTopic);
    bus->AddEvtListener(&onGlobal, EventBus::GlobalTopic);
    // The blanks around the number are ignored, and 98001 arrives on the bus as LoginOK.
    EXPECT_TRUE(engine::Host::SendMessage("EventBus", "OnAndroidMsg", " 98001 "));
    // The whole text has to be a number: trailing characters are refused like plain letters. The
    // exception passes through SendMessage, and neither bad text leaves a code on the bus.
    EXPECT_THROW(engine::Host::SendMessage("EventBus", "OnAndroidMsg", "98001; rm"), engine::Exception);
    EXPECT_THROW(engine::Host::SendMessage("EventBus", "OnAndroidMsg", "abc"), engine::Exception);
    h.Frame();
    EXPECT_EQ(onDefault.codes, (std::vector<Evts>{Evts::LoginOK}));
    EXPECT_TRUE(onGlobal.codes.empty());
    EXPECT_TRUE(host->calls.empty()) << "an injected code on \"default\" is not sent back";
}

// The named calls of PlatformFuncs.
class NamedCallsTest : public rftest::PlatformTest {};

TEST_F(NamedCallsTest, TheEditorAnswersDefaultsAndOnlyLogs) {
    engine::Application::SetPlatform(RuntimePlatform::LinuxEditor);
    rftest::LogCapture log;
    // The host's answers differ from the editor's on purpose. Getting "IO" and true instead of
    // "CN" and false shows that the host was not asked.
    host->answers = {{"getRegion", "CN"}, {"isDebug", "false"}};
    EXPECT_EQ(rf::PlatformFuncs::GetRegionFromP("IO"), "IO");
    EXPECT_TRUE(rf::PlatformFuncs::IsDebugFromP());
    rf::PlatformFuncs::SetDeviceInfo("{}");
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(log.Contains("CallAndroidFuncNoReturn: SetDeviceInfo"));
}

TEST_F(NamedCallsTest, OutsideTheEditorTheHostIsAskedByName) {
    // The desktop player asks the host here as well, unlike the forwarding of bus messages, which
    // needs Android.
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}) {
        engine::Application::SetPlatform(p);
        host->calls.clear();
        host->answers = {{"getRegion", "CN"}, {"isDebug", "true"}};
        EXPECT_EQ(rf::PlatformFuncs::GetRegionFromP("IO"), "CN");
        EXPECT_TRUE(rf::PlatformFuncs::IsDebugFromP());
        rf::PlatformFuncs::SetDeviceInfo("{\"a\":\"b\"}");
        ASSERT_EQ(host->calls.size(), 3u);
        EXPECT_EQ(host->calls[0].method, "getRegion");
        // The default "IO" stays on the game's side and is not handed to the host as an argument.
        EXPECT_TRUE(host->calls[0].args.empty());
        EXPECT_EQ(host->calls[1].method, "isDebug");
        EXPECT_TRUE(host->calls[1].args.empty());
        EXPECT_EQ(host->calls[2].method, "SetDeviceInfo");
        EXPECT_EQ(host->calls[2].args, (std::vector<HostValue>{T("{\"a\":\"b\"}")}));
    }
}

TEST_F(NamedCallsTest, DebugAnswersAreReadAsFlags) {
    struct Case {
        const char* answer;
        bool expected;
    };
    for (auto c : {Case{"true", true}, Case{"True", true}, Case{"1", true}, Case{"false", false},
                   Case{"0", false}, Case{"", false}}) {
        host->answers = {{"isDebug", c.answer}};
        EXPECT_EQ(rf::PlatformFuncs::IsDebugFromP(), c.expected) << '"' << c.answer << '"';
    }
    // A text that is neither a known true nor a known false is an error and does not count as
    // false.
    host->answers = {{"isDebug", "maybe"}};
    EXPECT_THROW(rf::PlatformFuncs::IsDebugFromP(), engine::Exception);
}

TEST_F(NamedCallsTest, ARegionFailureGivesTheDefaultButADebugFailurePropagates) {
    host->failCalls = true;
    // The region has a default supplied by the caller to fall back on. The other two calls have
    // none, so their failure reaches the caller.
    EXPECT_EQ(rf::PlatformFuncs::GetRegionFromP("IO"), "IO");
    EXPECT_THROW(rf::PlatformFuncs::IsDebugFromP(), engine::Exception);
    EXPECT_THROW(rf::PlatformFuncs::SetDeviceInfo("{}"), engine::Exception);
}

}  // namespace
