// The error reporter of the Load state: an exception entry goes to the host
// once, a repeat right after it does not, and "reboot" restarts the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "game/flow/T_Statues_Load.h"
#include "support/Headless.h"

namespace {

using engine::LogType;

class Reports : public rf::IEvtHandle {
public:
    std::vector<std::string> texts;
    void OnEvt(rf::GameMsg* m) override {
        if (auto text = rf::ReadErrReport(*m)) texts.push_back(*text);
    }
    bool Enable() override { return true; }
};

class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus = h.scene().CreateObject("EventBus")->AddComponent<rf::EventBus>();
        h.Frame();
        bus->AddEvtListener(&reports, rf::EventBus::GlobalTopic);
        engine::Application::TakeSceneReloadRequest();
    }
    void TearDown() override {
        bus->RemoveEvtListenerAtAllTopic(&reports);
        engine::Application::TakeSceneReloadRequest();
    }
    rftest::Headless h;
    rf::EventBus* bus = nullptr;
    Reports reports;
    rf::T_Statues_Load load{rf::FsmEnumStatus::Load, nullptr};
};

TEST_F(ErrorReporterTest, ExceptionsAreReportedOnceInARowAndOtherEntriesNever) {
    struct Entry {
        const char* text;
        LogType type;
        bool reported;
    };
    const Entry road[] = {
        {"a warning", LogType::Warning, false},
        {"an error", LogType::Error, false},
        {"a line", LogType::Log, false},
        {"boom", LogType::Exception, true},
        {"boom", LogType::Exception, false},   // the same entry right after it
        {"other", LogType::Log, false},        // any other entry in between...
        {"boom", LogType::Exception, true},    // ...and it is reported again
    };
    size_t expected = 0;
    for (const Entry& e : road) {
        load.HandleLog(e.text, "at somewhere", e.type);
        h.Frame();
        if (e.reported) ++expected;
        ASSERT_EQ(reports.texts.size(), expected) << e.text;
        if (e.reported) {
            EXPECT_EQ(reports.texts.back(), std::string(e.text) + "\nat somewhere");
        }
    }
    EXPECT_FALSE(engine::Application::TakeSceneReloadRequest());
}

TEST_F(ErrorReporterTest, ItsOwnErrorEntryCountsAsTheEntryInBetween) {
    // Registered as the log's receiver, the reporter sees the error entry it
    // writes itself; so the same exception right after is reported again.
    engine::Debug::SetLogListener("reporter-test", [this](const std::string& l, const std::string& s, LogType t) {
        load.HandleLog(l, s, t);
    });
    load.HandleLog("boom", "", LogType::Exception);
    load.HandleLog("boom", "", LogType::Exception);
    engine::Debug::RemoveLogListener("reporter-test");
    h.Frame();
    EXPECT_EQ(reports.texts.size(), 2u);
}

TEST_F(ErrorReporterTest, AnExceptionNamingRebootRestartsTheScene) {
    load.HandleLog("please reboot now", "", LogType::Exception);
    EXPECT_TRUE(engine::Application::TakeSceneReloadRequest());
    load.HandleLog("reboot", "", LogType::Warning);
    EXPECT_FALSE(engine::Application::TakeSceneReloadRequest());
}

}  // namespace
