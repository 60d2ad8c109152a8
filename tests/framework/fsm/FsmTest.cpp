/*
 * Drives a small state machine with events and compares the calls it makes with an expected list.
 * The states and the machine write to one shared trace, so the order of quit, enter and change
 * report can be checked across objects. A state can be told to throw or to return a follow-up
 * event, which covers the error paths and chained moves. The timer tests need no machine: they
 * tick a single state with a clock they control.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/fsm/FSM.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace {

enum class St { A, B, C, D };
enum class Ev { Go, Back, Jump, Boom };

}  // namespace

// The trace lines and the expected error texts print these names, so a renamed entry here breaks
// the string comparisons below.
RF_ENUM_TABLE(St, "St", {St::A, "A"}, {St::B, "B"}, {St::C, "C"}, {St::D, "D"});
RF_ENUM_TABLE(Ev, "Ev", {Ev::Go, "Go"}, {Ev::Back, "Back"}, {Ev::Jump, "Jump"}, {Ev::Boom, "Boom"});

namespace {

using rf::EvtParamPtr;
using rf::FsmMsg;
using Machine = rf::FSM<St, Ev>;

// Shared by pointer between the states and the machine, so it must outlive them.
struct Trace {
    std::vector<std::string> lines;
};

class State : public rf::IFsmStatus<St, Ev> {
public:
    State(St s, Trace* t) : IFsmStatus(s, nullptr), t_(t) {}
    // The event that the next successful OnEnter returns for the machine to run.
    std::optional<FsmMsg<Ev>> chain;
    bool throwOnEnter = false, throwOnQuit = false;
    std::vector<std::string> errors;

    std::optional<FsmMsg<Ev>> OnEnter(St from, Ev evt, EvtParamPtr, Machine&) override {
        t_->lines.push_back("enter " + engine::EnumName(statsId) + " from " + engine::EnumName(from) + " on " +
                            engine::EnumName(evt));
        // The throw comes after the trace line and before the chain is taken, so a failed enter is
        // still recorded and its chain stays unsent.
        if (throwOnEnter) throw engine::Exception("enter failed");
        // The chain is handed out once. If it stayed set, each later visit to this state would
        // send the event again.
        auto c = chain;
        chain.reset();
        return c;
    }
    void OnQuit(St to, Ev, EvtParamPtr, Machine&) override {
        t_->lines.push_back("quit " + engine::EnumName(statsId) + " to " + engine::EnumName(to));
        if (throwOnQuit) throw engine::Exception("quit failed");
    }
    void OnErr(const std::exception& e) override { errors.push_back(e.what()); }

private:
    Trace* t_;
};

class LoggingMachine : public Machine {
public:
    LoggingMachine(St s, Trace* t) : Machine(s), t_(t) {}

protected:
    // Records the change as from-event-to, such as "A-Go-B", in the same list as the enter and
    // quit lines.
    void OnStatusChange(St from, St to, const FsmMsg<Ev>& e) override {
        t_->lines.push_back("change " + engine::EnumName(from) + "-" + engine::EnumName(e.evt) + "-" +
                            engine::EnumName(to));
    }

private:
    Trace* t_;
};

struct FsmFixture : ::testing::Test {
    // Declared first, so it is built before the machine and states that point to it and destroyed
    // after them.
    Trace t;
    LoggingMachine m{St::A, &t};
    std::shared_ptr<State> a = std::make_shared<State>(St::A, &t);
    std::shared_ptr<State> b = std::make_shared<State>(St::B, &t);
    std::shared_ptr<State> c = std::make_shared<State>(St::C, &t);
    // The paths are A to B on Go, B to A on Back, B to C on Jump and C to D on Go. D is a target
    // only: it has neither an object nor a path of its own, which the error tests depend on.
    void SetUp() override {
        m.Bind(a);
        m.Bind(b);
        m.Bind(c);
        m.SetPath(St::A, St::B, Ev::Go);
        m.SetPath(St::B, St::A, Ev::Back);
        m.SetPath(St::B, St::C, Ev::Jump);
        m.SetPath(St::C, St::D, Ev::Go);  // D has no state object
    }
};

TEST_F(FsmFixture, AFirstEventQuitsTheInitialStatusThatWasNeverEntered) {
    EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"quit A to B", "enter B from A on Go", "change A-Go-B"}));
    EXPECT_EQ(m.GetCurrStatus(), St::B);
    EXPECT_EQ(m.GetCurrStatusObj(), b.get());
}

// A has a path for Go but none for Back, so the event is refused quietly. A status with no paths
// at all behaves differently: see the D test below, where SendEvt returns true and logs an error.
TEST_F(FsmFixture, AnUnhandledEventReturnsFalseAndChangesNothing) {
    rftest::LogCapture log;
    EXPECT_FALSE(m.SendEvt(FsmMsg<Ev>(Ev::Back)));
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(m.GetCurrStatus(), St::A);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(FsmFixture, ChainedEventsRunInOneCallWithTheFirstChangeReportedFirst) {
    // Entering B returns Jump, so the one Go sent below ends in C. The A-Go-B report must come
    // before B is quit, or the changes would be reported in the wrong order.
    b->chain = FsmMsg<Ev>(Ev::Jump);
    EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"quit A to B", "enter B from A on Go", "change A-Go-B",
                                                 "quit B to C", "enter C from B on Jump", "change B-Jump-C"}));
    EXPECT_EQ(m.GetCurrStatus(), St::C);
}

TEST_F(FsmFixture, ParametersBecomeTheNewStatesAndNullStaysNull) {
    auto p = rf::NewEvtParam();
    (*p)["HeroId"] = std::string("h1");
    m.SendEvt(FsmMsg<Ev>(Ev::Go, p));
    // This compares pointers: the machine keeps the sender's own dictionary and not a copy.
    EXPECT_EQ(m.GetCurrStatusEvtParams(), p);
    EXPECT_EQ(rf::GetParam<std::string>(b->evtParams, "HeroId").value(), "h1");
    // Back carries no parameters, so A gets null and not what was left from the move before.
    m.SendEvt(FsmMsg<Ev>(Ev::Back));
    EXPECT_EQ(a->evtParams, nullptr);
}

TEST_F(FsmFixture, AStatusWithoutTransitionsLogsTheNoPathError) {
    m.SendEvt(FsmMsg<Ev>(Ev::Go));
    m.SendEvt(FsmMsg<Ev>(Ev::Jump));
    m.SendEvt(FsmMsg<Ev>(Ev::Go));  // to D, which has no object
    // The capture starts after the move to D, because that move logs an error of its own.
    rftest::LogCapture log;
    ASSERT_EQ(m.GetCurrStatus(), St::D);
    EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Boom)));
    EXPECT_TRUE(log.Contains("找不到当前状态的转换路径-当前状态未定义任何转换关系: D"));
}

TEST_F(FsmFixture, AMissingStateObjectMovesTheStatusButKeepsTheOldObject) {
    // A missing state object: the status moves, the old object stays current.
    {
        rftest::LogCapture log;
        m.SendEvt(FsmMsg<Ev>(Ev::Go));
        m.SendEvt(FsmMsg<Ev>(Ev::Jump));
        EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
        EXPECT_EQ(m.GetCurrStatus(), St::D);
        EXPECT_EQ(m.GetCurrStatusObj(), c.get());
        // D has no object to report to, so the error goes to C, the object that stays current, and
        // is also logged once as an exception.
        ASSERT_EQ(c->errors.size(), 1u);
        EXPECT_EQ(c->errors[0], "找不到状态的对应实现类，状态: D, 事件: Go");
        EXPECT_EQ(log.CountType(engine::LogType::Exception), 1);
    }
}

TEST(FsmFailures, QuitAndEnterErrors) {
    Trace t;
    // An error in OnQuit keeps the old status.
    {
        LoggingMachine m(St::A, &t);
        auto a = std::make_shared<State>(St::A, &t);
        auto b = std::make_shared<State>(St::B, &t);
        m.Bind(a);
        m.Bind(b);
        m.SetPath(St::A, St::B, Ev::Go);
        m.SetPath(St::B, St::A, Ev::Back);
        m.SendEvt(FsmMsg<Ev>(Ev::Go));
        b->throwOnQuit = true;
        // The result is still true: the event had a path, and the error goes to the state's OnErr
        // and not to the caller.
        EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Back)));
        EXPECT_EQ(m.GetCurrStatus(), St::B);
        EXPECT_EQ(b->errors, (std::vector<std::string>{"quit failed"}));
    }
    // An error in OnEnter keeps the new status, skips the change report and the chain.
    {
        // Both blocks write to the same trace, so the lines of the first are dropped.
        t.lines.clear();
        LoggingMachine m(St::A, &t);
        auto a = std::make_shared<State>(St::A, &t);
        auto b = std::make_shared<State>(St::B, &t);
        m.Bind(a);
        m.Bind(b);
        m.SetPath(St::A, St::B, Ev::Go);
        m.SetPath(St::B, St::A, Ev::Back);
        b->throwOnEnter = true;
        // This chain would lead back to A, so ending in B proves that it was not run.
        b->chain = FsmMsg<Ev>(Ev::Back);
        EXPECT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
        EXPECT_EQ(m.GetCurrStatus(), St::B);
        EXPECT_EQ(m.GetCurrStatusObj(), b.get());
        EXPECT_EQ(b->errors, (std::vector<std::string>{"enter failed"}));
        EXPECT_EQ(t.lines, (std::vector<std::string>{"quit A to B", "enter B from A on Go"}));
    }
}

TEST(FsmSetPath, ADuplicatePairIsAnError) {
    Machine m(St::A);
    m.SetPath(St::A, St::B, Ev::Go);
    // A path is keyed by its starting status and event. A with Go already leads to B, so a second
    // target for the same pair throws and does not replace the first.
    EXPECT_THROW(m.SetPath(St::A, St::C, Ev::Go), engine::Exception);
    // No state object was ever bound here, so there is nothing to take parameters from and the
    // call throws.
    Machine empty(St::A);
    EXPECT_THROW(empty.GetCurrStatusEvtParams(), engine::Exception);
}

// Notes the test's clock at each run and the argument of each update. The clock pointer must be
// set before the first tick, as Run reads through it without a check.
class CountingTimer : public rf::FsmStatusTimer {
public:
    std::vector<float> runsAt;
    std::vector<float> toNext;
    float* clock = nullptr;
    void Run() override { runsAt.push_back(*clock); }
    void OnUpdate(float t) override { toNext.push_back(t); }
};

TEST(FsmTimers, FirstRunAtOnceOrAfterOneInterval) {
    for (bool cd : {false, true}) {
        SCOPED_TRACE(cd ? "cdAtStart" : "no cd");
        Trace t;
        State s(St::A, &t);
        auto timer = std::make_shared<CountingTimer>();
        float now = 0;
        timer->clock = &now;
        timer->interval = 2.0f;
        timer->cdAtStart = cd;
        s.mFsmStatusTimers.push_back(timer);
        // Ticks go from 10.0 to 14.5 in steps of 0.5, which a float holds exactly, so the run
        // times can be compared with ==. With an interval of 2 the runs fall at 10, 12 and 14, and
        // cdAtStart drops the one at 10.
        for (now = 10.0f; now <= 14.5f; now += 0.5f) s.OnIng(now);
        if (!cd)
            EXPECT_EQ(timer->runsAt, (std::vector<float>{10.0f, 12.0f, 14.0f}));
        else
            EXPECT_EQ(timer->runsAt, (std::vector<float>{12.0f, 14.0f}));
        ASSERT_FALSE(timer->toNext.empty());
        // At 10.5 there is 1.5 left until the run at 12. That value is the second one recorded
        // without cdAtStart and the first one with it.
        EXPECT_FLOAT_EQ(timer->toNext[cd ? 0 : 1], 1.5f);
    }
}

TEST(FsmTimers, NothingRunsWhilePaused) {
    Trace t;
    State s(St::A, &t);
    auto timer = std::make_shared<CountingTimer>();
    float now = 1;
    timer->clock = &now;
    s.mFsmStatusTimers.push_back(timer);
    // The time scale is global, so it is set back right after the loop for the tests that follow.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) s.OnIng(now += 1);
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(timer->runsAt.empty());
    EXPECT_TRUE(timer->toNext.empty());
}

}  // namespace

namespace {

// Binding the current status again must not free the object the machine is
// in: it is still the one told every frame and on leaving; the new object
// serves the next visit.
TEST_F(FsmFixture, RebindingTheCurrentStatusKeepsTheEnteredObjectUntilItIsLeft) {
    ASSERT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
    // Kept only to compare addresses; it does not keep the object alive.
    State* entered = b.get();
    b.reset();  // the machine holds the only reference now
    auto replacement = std::make_shared<State>(St::B, &t);
    m.Bind(replacement);
    EXPECT_EQ(m.GetCurrStatusObj(), entered);
    m.OnUpdate();  // the entered object is still alive
    t.lines.clear();
    ASSERT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Back)));
    // Leaving B and coming back is what brings the replacement into use.
    ASSERT_TRUE(m.SendEvt(FsmMsg<Ev>(Ev::Go)));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"quit B to A", "enter A from B on Back", "change B-Back-A",
                                                 "quit A to B", "enter B from A on Go", "change A-Go-B"}));
    // Both objects print as B in the trace, so only the pointer shows which one was entered.
    EXPECT_EQ(m.GetCurrStatusObj(), replacement.get());
}

}  // namespace
