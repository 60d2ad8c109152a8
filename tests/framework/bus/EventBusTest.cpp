/*
 * Drives a message bus inside a headless scene and checks when, in what order and to whom messages
 * are delivered. A message is taken from the bus's pool, filled, broadcast to a topic and held in
 * a queue per listener until a frame runs and the bus drains those queues in registration order.
 * The fixture supplies the scene and the bus, and a recording listener notes what arrives, so a
 * typical test registers, sends, runs a frame and compares lists. Other tests follow records back
 * into the pool, and messages to and from the host. Platform and host are process-wide settings,
 * so the tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "framework/bus/EventBus.h"
#include "support/Headless.h"
#include "support/LogCapture.h"
#include "framework/bus/GameMsg.h"

namespace {

using rf::EventBus;
using rf::Evts;
using rf::GameMsg;

// A listener that records the codes (and int payloads) it receives.
class Recorder : public rf::IEvtHandle {
public:
    // Holds intP1 alone, so a message that carries just a float or text is noted as 0.
    std::vector<int> got;
    bool enabled = true;
    // Runs after the value is recorded, so a message whose hook throws or removes its listener
    // still shows up in got.
    std::function<void(GameMsg*)> onEvt;
    void OnEvt(GameMsg* m) override {
        got.push_back(m->intP1);
        if (onEvt) onEvt(m);
    }
    bool Enable() override { return enabled; }
};
// Adds no behaviour; it exists to have a different dynamic type from Recorder, which removal by
// class and the listener names depend on.
class OtherRecorder : public Recorder {};

class BusTest : public ::testing::Test {
protected:
    rftest::Headless h;
    EventBus* bus = nullptr;
    // The object's name matters: HostInjectedCodes reaches the bus through Host::SendMessage under
    // the name "EventBus".
    void SetUp() override { bus = h.scene().CreateObject("EventBus")->AddComponent<EventBus>(); }
    // Takes a new record per call, because a record belongs to the bus once it has been broadcast.
    // The value travels in intP1, where Recorder reads it.
    void Send(int v, const std::string& topic = EventBus::DefaultTopic) {
        bus->broadcast(bus->GetNewMsg(Evts::PowGet, v), topic);
    }
};

TEST_F(BusTest, NothingIsDeliveredInsideBroadcastOnlyInTheFrame) {
    Recorder r;
    bus->AddEvtListener(&r);
    Send(1);
    EXPECT_TRUE(r.got.empty());
    h.Frame();
    EXPECT_EQ(r.got, (std::vector<int>{1}));
}

// Registration order is visiting order. In the first frame visited drains 1, then sender receives
// 1 and broadcasts 2, which joins all three queues. The sender's own loop is still running and
// takes the 2, later finds both waiting, and visited has to wait for its next turn.
TEST_F(BusTest, BroadcastDuringDeliveryReachesUnvisitedListenersNowAndVisitedOnesNextFrame) {
    Recorder visited, sender, later;
    bus->AddEvtListener(&visited);
    bus->AddEvtListener(&sender);
    bus->AddEvtListener(&later);
    sender.onEvt = [&](GameMsg* m) {
        // Without the test for 1 the sender would answer its own 2 in the same loop and the frame
        // would never end.
        if (m->intP1 == 1) Send(2);
    };
    Send(1);
    h.Frame();
    EXPECT_EQ(later.got, (std::vector<int>{1, 2})) << "not yet visited: same frame";
    EXPECT_EQ(sender.got, (std::vector<int>{1, 2})) << "being drained: same loop";
    EXPECT_EQ(visited.got, (std::vector<int>{1}));
    h.Frame();
    EXPECT_EQ(visited.got, (std::vector<int>{1, 2})) << "already visited: next frame";
}

// The drain loop runs until the queue is empty, not for a count taken at its start: 1 queues 2, 2
// queues 3, and 3 queues nothing, all within one Frame. A listener that answers without a bound
// would keep the frame from returning.
TEST_F(BusTest, ASelfSendingListenerGetsItInTheSameDrainLoop) {
    Recorder r;
    bus->AddEvtListener(&r);
    r.onEvt = [&](GameMsg* m) {
        if (m->intP1 < 3) Send(m->intP1 + 1);
    };
    Send(1);
    h.Frame();
    EXPECT_EQ(r.got, (std::vector<int>{1, 2, 3}));
}

// Adding a listener again to its topic replaces its entry instead of duplicating it, so the size
// stays 2 and a moves from index 0 to 1. The queue of a is emptied while that of b is untouched,
// hence a sees just 4 and b sees 1 to 4.
TEST_F(BusTest, ReRegisteringDropsPendingMessagesAndMovesToTheBack) {
    Recorder a, b;
    bus->AddEvtListener(&a);
    bus->AddEvtListener(&b);
    Send(1);
    Send(2);
    Send(3);
    EXPECT_EQ(bus->PendingCount(&a), 3u);
    bus->AddEvtListener(&a);
    EXPECT_EQ(bus->PendingCount(&a), 0u);
    auto* list = bus->Listeners(EventBus::DefaultTopic);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1], &a);
    Send(4);
    h.Frame();
    EXPECT_EQ(a.got, (std::vector<int>{4}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2, 3, 4}));
}

// While Enable returns false, messages pile up instead of being dropped. The first enabled frame
// hands over all ten at once, as there is no limit of one message per frame.
TEST_F(BusTest, ADisabledListenerKeepsItsQueueInOrder) {
    Recorder r;
    bus->AddEvtListener(&r);
    r.enabled = false;
    for (int f = 0; f < 10; ++f) {
        Send(f);
        h.Frame();
    }
    EXPECT_TRUE(r.got.empty());
    r.enabled = true;
    h.Frame();
    EXPECT_EQ(r.got, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BusTest, RemovingByClassRemovesEveryListenerOfThatClassFromEveryTopic) {
    Recorder a, b;
    OtherRecorder c;
    bus->AddEvtListener(&a, "default");
    bus->AddEvtListener(&b, "GlobalTopic");
    bus->AddEvtListener(&c, "default");
    bus->AddEvtListener(&a, "Custom");
    // With true the argument serves as a sample of its class: b goes too, although it is another
    // object on another topic. The match is on the exact class, so c stays.
    bus->RemoveEvtListenerAtAllTopic(&a, true);
    EXPECT_EQ(bus->Listeners("default")->size(), 1u);
    EXPECT_EQ((*bus->Listeners("default"))[0], &c) << "a subclass is another class";
    EXPECT_TRUE(bus->Listeners("GlobalTopic")->empty());
    EXPECT_TRUE(bus->Listeners("Custom")->empty());
    EXPECT_TRUE(bus->HasQueue(&a)) << "queues stay behind";

    bus->RemoveEvtListenerAtAllTopic(&c, false);
    EXPECT_TRUE(bus->Listeners("default")->empty());
}

TEST_F(BusTest, TopicsAreSeparateAndCreatedInOrder) {
    Recorder global;
    bus->AddEvtListener(&global, EventBus::GlobalTopic);
    bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, "UI://UI_Welcome/Open"), EventBus::DefaultTopic);
    h.Frame();
    EXPECT_TRUE(global.got.empty()) << "a GlobalTopic listener does not see default traffic";
    Recorder custom;
    bus->AddEvtListener(&custom, "Zeta");
    // The built-in topics come first whatever the order of use: "default" has index 0 although the
    // first listener went to GlobalTopic. "Zeta" comes into being when its first listener
    // registers.
    ASSERT_EQ(bus->TopicCount(), 3u);
    EXPECT_EQ(bus->TopicName(0), "default");
    EXPECT_EQ(bus->TopicName(1), "GlobalTopic");
    EXPECT_EQ(bus->TopicName(2), "Zeta");
    // Broadcasting does not create a topic; a name nobody has registered is an error.
    EXPECT_THROW(Send(1, "Nowhere"), engine::Exception);
}

// The queue belongs to the listener, not to the pair of listener and topic. The visit under
// "default" drains both 1 and 2, so the later visit under "GlobalTopic" finds nothing and neither
// value arrives twice.
TEST_F(BusTest, AListenerOnTwoTopicsIsDrainedOnItsFirstVisit) {
    Recorder r;
    bus->AddEvtListener(&r, "default");
    bus->AddEvtListener(&r, "GlobalTopic");  // drops nothing new, still one queue
    Send(1, "default");
    Send(2, "GlobalTopic");
    h.Frame();
    EXPECT_EQ(r.got, (std::vector<int>{1, 2}));
}

TEST_F(BusTest, RemovingTheCurrentListenerShiftsTheNextOneToTheNextFrame) {
    Recorder a, b;
    bus->AddEvtListener(&a);
    bus->AddEvtListener(&b);
    // With false this one object is removed; b stays registered although it has the same class.
    // The pass goes by index: a leaves slot 0, b slides into it, and the pass moves on to slot 1,
    // which is now past the end. The message for b remains queued.
    a.onEvt = [&](GameMsg*) { bus->RemoveEvtListenerAtAllTopic(&a, false); };
    Send(1);
    h.Frame();
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_TRUE(b.got.empty()) << "b slid into a's slot, which was already visited";
    h.Frame();
    EXPECT_EQ(b.got, (std::vector<int>{1}));
}

// The exception is logged and does not leave Frame. The message that failed counts as delivered,
// so 1 is not repeated to a. Its 2 and the whole queue of b survive until the next frame.
TEST_F(BusTest, AThrowingListenerEndsThePassAndTheRestWaits) {
    rftest::LogCapture log;
    Recorder a, b;
    bus->AddEvtListener(&a);
    bus->AddEvtListener(&b);
    // Makes just the first delivery fail, so that the second frame can show normal delivery
    // resuming.
    bool thrown = false;
    a.onEvt = [&](GameMsg*) {
        if (!thrown) {
            thrown = true;
            throw engine::Exception("listener failed");
        }
    };
    Send(1);
    Send(2);
    h.Frame();
    EXPECT_TRUE(log.Contains("listener failed"));
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_TRUE(b.got.empty());
    h.Frame();
    EXPECT_EQ(a.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST_F(BusTest, GetNewMsgSetsOnlyTheFieldsOfItsOverload) {
    auto* go = h.scene().CreateObject("Thing");
    GameMsg* m = bus->GetNewMsg(Evts::ItemGet, go, 1.5f, 2.5f);
    EXPECT_EQ(m->name, Evts::ItemGet);
    EXPECT_EQ(m->data.get(), go);
    EXPECT_FLOAT_EQ(m->floatP1, 1.5f);
    EXPECT_EQ(m->intP1, 0);
    EXPECT_TRUE(m->dataStr.empty());
    GameMsg* n = bus->GetNewMsg(Evts::PowGet, 1, 2, 3);
    EXPECT_EQ(n->intP3, 3);
    EXPECT_FALSE(n->data);
    GameMsg* o = bus->GetNewMsg(Evts::RongLuTimeCounter, std::any(12.5f));
    // The cast must name the exact type that was stored: the any holds a float, so asking for a
    // double would throw.
    EXPECT_FLOAT_EQ(std::any_cast<float>(o->dataObj), 12.5f);
}

TEST_F(BusTest, RecycledMessagesComeBackBlank) {
    Recorder r;
    bus->AddEvtListener(&r);
    // Counted before a record is taken, so equality after the frame proves that the record went
    // back.
    size_t stock = bus->msgPool.available();
    GameMsg* m = bus->GetNewMsg(Evts::PowGet, 7);
    // Fill fields that the integer overload leaves alone, to show that recycling blanks the whole
    // record and not just intP1.
    m->dataStr = "payload";
    m->dataObj_2 = 5;
    bus->broadcast(m);
    h.Frame();
    EXPECT_EQ(bus->msgPool.available(), stock) << "delivered to every queue, so taken back";
    GameMsg* again = bus->GetNewMsg(Evts::AtomDead);
    EXPECT_EQ(again, m) << "the stock is a stack";
    EXPECT_TRUE(again->dataStr.empty());
    EXPECT_FALSE(again->dataObj_2.has_value());
    EXPECT_EQ(again->intP1, 0);
}

// A record may be reused only after the queues holding it have let it go. The listener is disabled
// before the broadcast, so m stays queued through all five frames, and the 99 at the end shows
// that nobody overwrote it.
TEST_F(BusTest, AMessageWaitingInADisabledQueueIsNotReused) {
    Recorder r;
    bus->AddEvtListener(&r);
    r.enabled = false;
    GameMsg* m = bus->GetNewMsg(Evts::PowGet, 99);
    bus->broadcast(m);
    for (int i = 0; i < 5; ++i) {
        h.Frame();
        GameMsg* other = bus->GetNewMsg(Evts::PowGet, i);
        EXPECT_NE(other, m);
        bus->broadcast(other, EventBus::GlobalTopic);  // nobody listens there
    }
    r.enabled = true;
    h.Frame();
    ASSERT_FALSE(r.got.empty());
    EXPECT_EQ(r.got[0], 99);
}

// A fraction is a float payload, not an int cut short.
TEST_F(BusTest, AFractionGoesIntoTheFloatPayload) {
    GameMsg* f = bus->GetNewMsg(Evts::RongLuTimeCounter, 12.5f);
    EXPECT_FLOAT_EQ(f->floatP1, 12.5f);
    EXPECT_EQ(f->intP1, 0);
    // A double argument also ends up in floatP1. The value 0.25 has an exact float form, so
    // narrowing loses nothing.
    GameMsg* d = bus->GetNewMsg(Evts::RongLuTimeCounter, 0.25);
    EXPECT_FLOAT_EQ(d->floatP1, 0.25f);
    EXPECT_EQ(d->intP1, 0);
    GameMsg* i = bus->GetNewMsg(Evts::PowGet, 12);
    EXPECT_EQ(i->intP1, 12);
    EXPECT_FLOAT_EQ(i->floatP1, 0.0f);
}

// A sender may take a record, fill it over a few frames and broadcast it
// later: until then it is the sender's, and no other sender gets it.
TEST_F(BusTest, ATakenRecordIsNotHandedToAnotherSenderBeforeItIsBroadcast) {
    Recorder r;
    bus->AddEvtListener(&r);
    GameMsg* held = bus->GetNewMsg(Evts::PowGet, 41);
    held->dataStr = "mine";
    for (int i = 0; i < 5; ++i) {
        h.Frame();
        GameMsg* other = bus->GetNewMsg(Evts::PowGet, i);
        EXPECT_NE(other, held) << "frame " << i;
        bus->broadcast(other);
    }
    EXPECT_EQ(held->intP1, 41);
    EXPECT_EQ(held->dataStr, "mine");
    bus->broadcast(held);
    h.Frame();
    // The last frame delivers 4, left over from the loop, and then 41, so the held record is at
    // the back.
    EXPECT_EQ(r.got.back(), 41);
    // Once delivered it goes back to the stock.
    const auto& stock = bus->msgPool.pool;
    EXPECT_NE(std::find(stock.begin(), stock.end(), held), stock.end());
}

// Text from the host cannot write a line of its own into the log.
TEST_F(BusTest, HostTextReachesTheLogEscaped) {
    rftest::LogCapture log;
    // The text is no number, so the call throws, but it has been logged by then. Both the log
    // lines and the exception's text must therefore be free of raw line breaks.
    EXPECT_THROW(bus->OnAndroidMsg("1\nforged [Error] line"), engine::Exception);
    try {
        bus->OnAndroidMsg("2\r\n[Error] again");
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(log.entries().empty());
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.text.find('\n'), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find('\r'), std::string::npos) << e.text;
    }
}

// No frame runs between the sends, so all 5200 records are in use at once. The pool has to create
// more instead of handing out one that is still queued.
TEST_F(BusTest, MoreThanTheStockStillWorks) {
    Recorder r;
    bus->AddEvtListener(&r);
    for (int i = 0; i < 5200; ++i) Send(i);
    EXPECT_GT(bus->msgPool.created(), 5000u);
    h.Frame();
    EXPECT_EQ(r.got.size(), 5200u);
    EXPECT_EQ(r.got.back(), 5199);
}

TEST_F(BusTest, AListenerThatGoesAwayLeavesNoDanglingEntry) {
    auto r = std::make_unique<Recorder>();
    bus->AddEvtListener(r.get());
    Send(1);
    // The listener dies with a message still pending. The frame has to notice this before calling
    // OnEvt, and it drops the entry from the topic's list.
    r.reset();
    h.Frame();
    EXPECT_TRUE(bus->Listeners("default")->empty());
}

TEST_F(BusTest, HostInjectedCodes) {
    Recorder r;
    std::vector<Evts> codes;
    r.onEvt = [&](GameMsg* m) { codes.push_back(m->name); };
    bus->AddEvtListener(&r);
    rftest::LogCapture log;
    bus->OnAndroidMsg(" 8888888 ");
    // The log keeps the text with its outer spaces, while the number is parsed in spite of them.
    EXPECT_TRUE(log.Contains("From Android Msg: 8888888 "));
    EXPECT_THROW(bus->OnAndroidMsg("x"), engine::Exception);
    // Too large for the 32-bit codes: it is refused, not wrapped into some other code.
    EXPECT_THROW(bus->OnAndroidMsg("99999999999"), engine::Exception);
    EXPECT_THROW(bus->OnAndroidMsg(""), engine::Exception);
    h.Frame();
    // One code alone arrives, so the three refused texts left nothing in the queue.
    EXPECT_EQ(codes, (std::vector<Evts>{Evts::ClearAndDelAcc}));

    // The host reaches it by object and method name.
    EXPECT_TRUE(engine::Host::SendMessage("EventBus", "OnAndroidMsg", "8888880"));
    EXPECT_FALSE(engine::Host::SendMessage("EventBus", "NoSuchMethod", "1"));
    h.Frame();
    EXPECT_EQ(codes.back(), Evts::ExecUrl);
}

TEST_F(BusTest, ToTheHostOnlyOnAndroid) {
    auto rec = std::make_shared<engine::RecordingHost>();
    engine::Host::SetCurrent(rec);
    GameMsg* m = bus->GetNewMsg(Evts::ErrReport, "oops");
    bus->Broadcast2Android(m);
    EXPECT_TRUE(rec->calls.empty());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    bus->Broadcast2Android(m);
    rec->failCalls = true;
    EXPECT_THROW(bus->Broadcast2Android(m), engine::Exception) << "a failed call goes back to the caller";
    // Restored ahead of the ASSERT lines, which leave the test at once on failure and would carry
    // the Android platform and this host over into later tests.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Host::SetCurrent(nullptr);
    // One successful call and one failed call: the recording host notes a call even when it makes
    // it fail. The attempt before the switch to Android left no trace.
    ASSERT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(rec->calls[0].method, "game_msgFromGame");
    ASSERT_EQ(rec->calls[0].args.size(), 2u);
    EXPECT_EQ(std::get<int32_t>(rec->calls[0].args[0]), 99999999);
    EXPECT_EQ(std::get<std::string>(rec->calls[0].args[1]), "oops");
}

// The diagnostics are refreshed when a listener is added under the editor platform. Adding b there
// yields a count of 2, so the refresh gathers all registered listeners, including a, which was
// added while diagnostics were off. The names are the dynamic class names without their namespace.
TEST_F(BusTest, ListenerDiagnosticsOnlyInTheDevelopmentEnvironment) {
    Recorder a;
    OtherRecorder b;
    bus->AddEvtListener(&a);
    EXPECT_EQ(bus->EvtHandleCount, 0);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    bus->AddEvtListener(&b, "GlobalTopic");
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(bus->EvtHandleCount, 2);
    EXPECT_EQ(bus->EvtHandleNameList, (std::vector<std::string>{"Recorder", "OtherRecorder"}));
}

// The host sends codes as decimal text, so a changed number would break that exchange without a
// compile error. In the last row two codes share 8888881, and the name lookup answers with the
// other one's name; log lines about a unit hit carry that name as well.
TEST_F(BusTest, CodesKeepTheirNumbersAndNames) {
    struct Row {
        Evts e;
        int32_t v;
        const char* name;
    };
    const Row rows[] = {{Evts::ADScene_RewardSuccess, 100040071, "ADScene_RewardSuccess"},
                        {Evts::ADScene_GameGoOn, 100040010, "ADScene_GameGoOn"},
                        {Evts::ClearAndDelAcc, 8888888, "ClearAndDelAcc"},
                        {Evts::RongLuTimeOut, 22006, "RongLuTimeOut"},
                        {Evts::MsgStr_UnitHit, 8888881, "MsgStr_ChangleLanguage"}};
    for (const auto& r : rows) {
        EXPECT_EQ(static_cast<int32_t>(r.e), r.v);
        EXPECT_EQ(engine::EnumName(r.e), r.name);
    }
}

}  // namespace
