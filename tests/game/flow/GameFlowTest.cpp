/*
 * Runs the main scene without a window and checks the top-level state machine: how it starts,
 * which event leads from which status to which, and what quitting saves. Most tests build a
 * Headless scene, step it by frames, and then look at static state such as the machine's instance,
 * the engine settings and the save flag. Messages broadcast on the event bus are given a frame to
 * arrive, while events sent straight to the machine take effect within the call. Because that
 * state outlives a scene, the fixture puts it back around each test. Destroying the Headless
 * object is what triggers the quit steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/data/PlayerData.h"
#include "game/flow/T_FsmMgr.h"
#include "game/scene/MainScene.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace {

using rf::FsmEnumStatus;
using rf::FsmEvt;

// Stands in for a state object that a later part of the game provides.
class StubState : public rf::GameFsmStatus {
public:
    StubState(FsmEnumStatus s, engine::GameObject* root) : rf::GameFsmStatus(s, root) {}
    // Returning no follow-up message keeps the machine in the status it has just entered, so a
    // step in the transition test makes one move and no more.
    std::optional<rf::FsmMsg<FsmEvt>> OnEnter(FsmEnumStatus, FsmEvt, rf::EvtParamPtr, Machine&) override {
        ++entered;
        return std::nullopt;
    }
    void OnQuit(FsmEnumStatus, FsmEvt, rf::EvtParamPtr, Machine&) override {}
    void OnErr(const std::exception&) override {}
    int entered = 0;
};

// Collects the addresses that messages ask to open, in order of arrival. Messages from which
// ReadExecUrl gets no address are skipped, so the recorder can listen to a whole topic.
class UrlRecorder : public rf::IEvtHandle {
public:
    std::vector<std::string> urls;
    void OnEvt(rf::GameMsg* m) override {
        if (auto url = rf::ReadExecUrl(*m)) urls.push_back(*url);
    }
    bool Enable() override { return true; }
};

// The engine settings start at values that differ from those the game writes when it leaves Zero
// (1 against 0, -1 against 60, true against false). Without this, settings left by an earlier test
// could make the start-up checks pass although nothing was written.
struct FlowTest : ::testing::Test {
    void SetUp() override {
        rf::T_FsmMgr::SaveOnExit = true;
        engine::QualitySettings::SetVSyncCount(1);
        engine::Application::SetTargetFrameRate(-1);
        engine::Physics2D::SetQueriesStartInColliders(true);
    }
    // The account tests switch this static flag off, and later tests in the same process would
    // inherit that.
    void TearDown() override { rf::T_FsmMgr::SaveOnExit = true; }
};

TEST_F(FlowTest, LeavesZeroOnToLoadInTheSecondFrame) {
    std::vector<std::pair<int64_t, std::string>> seen;
    // Registered before the scene is built, so nothing logged during start-up is missed. The
    // callback writes to a local vector by reference and is therefore removed before the test
    // returns.
    engine::Debug::SetLogListener("flow-test", [&](const std::string& t, const std::string&, engine::LogType) {
        seen.emplace_back(engine::Time::frameCount(), t);
    });
    rftest::Headless h(rf::BuildMainScene);
    h.Frames(3);
    engine::Debug::RemoveLogListener("flow-test");
    const std::string expected = "OnStatusChange:Zero-->ToLoad-->Load";
    int hits = 0;
    for (auto& [frame, text] : seen) {
        // This text reports that no class was found for a status. It must not appear in any
        // captured entry, so the statuses passed through in these three frames have their state
        // objects.
        EXPECT_EQ(text.find("找不到状态的对应实现类"), std::string::npos) << text;
        if (text.find(expected) != std::string::npos) {
            ++hits;
            EXPECT_EQ(frame, 2);
        }
    }
    // Counting hits catches a transition that runs twice, which a simple search for the line would
    // let through.
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(rf::T_FsmMgr::instance->GetCurrStatus(), FsmEnumStatus::Load);
}

TEST_F(FlowTest, LeavingZeroSetsTheEngineUpAndOpensTheLoadingAddress) {
    rftest::Headless h(rf::BuildMainScene);
    UrlRecorder urls;
    rf::EventBus::instance->AddEvtListener(&urls, rf::EventBus::DefaultTopic);
    auto* ppc = h.scene().FindObjectOfType<engine::PixelPerfectCamera>(true);
    ASSERT_NE(ppc, nullptr);
    // Checked before any frame runs, so the later check that the camera is enabled proves a change
    // and not a default.
    EXPECT_FALSE(ppc->enabled());
    h.Frames(3);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Physics2D::queriesStartInColliders());
    EXPECT_TRUE(ppc->enabled());
    EXPECT_EQ(ppc->refResolutionX, engine::Screen::width());
    EXPECT_EQ(ppc->refResolutionY, engine::Screen::height());
    EXPECT_EQ(urls.urls, (std::vector<std::string>{"UI://Loading/Open"}));
    // The recorder is declared after the scene and so is destroyed before it. It has to leave the
    // bus first, or the bus would still hold a pointer to it during shutdown.
    rf::EventBus::instance->RemoveEvtListenerAtAllTopic(&urls, false);
}

// Walks the machine along one road with stub states, so only the transition table decides where an
// event leads. Only one frame is run first: in the second the scene leaves Zero by itself, and the
// road has to start there.
TEST_F(FlowTest, TheThirteenTransitions) {
    rftest::Headless h(rf::BuildMainScene);
    h.Frame();  // the owner has built its machine
    auto* mgr = rf::T_FsmMgr::instance;
    ASSERT_NE(mgr, nullptr);
    for (auto s : {FsmEnumStatus::Load, FsmEnumStatus::Login, FsmEnumStatus::Hero, FsmEnumStatus::MissionInfo,
                   FsmEnumStatus::Editor, FsmEnumStatus::Running, FsmEnumStatus::Settlement, FsmEnumStatus::Sell})
        mgr->fsm->Bind(std::make_shared<StubState>(s, mgr->gameObject()));

    rftest::LogCapture log;
    struct Step {
        FsmEvt evt;
        FsmEnumStatus to;
        const char* line;  // the transition's log line; null when the event is ignored
    };
    // Rows depend on their order, since each starts in the status the previous one reached. A null
    // line only skips the log check. That covers ignored events, where the status stays as it was
    // (Run in Load, FinishRun in Sell), and also repeats of moves whose line is checked further
    // up, such as the later SelectHero rows.
    const Step road[] = {
        {FsmEvt::ToLoad, FsmEnumStatus::Load, "OnStatusChange:Zero-->ToLoad-->Load"},
        {FsmEvt::Run, FsmEnumStatus::Load, nullptr},
        {FsmEvt::LoadCfgFinish, FsmEnumStatus::Login, "OnStatusChange:Load-->LoadCfgFinish-->Login"},
        {FsmEvt::LoginSuccess, FsmEnumStatus::Hero, "OnStatusChange:Login-->LoginSuccess-->Hero"},
        {FsmEvt::SelectHero, FsmEnumStatus::MissionInfo, "OnStatusChange:Hero-->SelectHero-->MissionInfo"},
        {FsmEvt::Cannel, FsmEnumStatus::Hero, "OnStatusChange:MissionInfo-->Cannel-->Hero"},
        {FsmEvt::SelectHero, FsmEnumStatus::MissionInfo, "OnStatusChange:Hero-->SelectHero-->MissionInfo"},
        {FsmEvt::StartMssion, FsmEnumStatus::Editor, "OnStatusChange:MissionInfo-->StartMssion-->Editor"},
        {FsmEvt::Cannel, FsmEnumStatus::Hero, "OnStatusChange:Editor-->Cannel-->Hero"},
        {FsmEvt::SelectHero, FsmEnumStatus::MissionInfo, nullptr},
        {FsmEvt::StartMssion, FsmEnumStatus::Editor, nullptr},
        {FsmEvt::Run, FsmEnumStatus::Running, "OnStatusChange:Editor-->Run-->Running"},
        {FsmEvt::Cannel, FsmEnumStatus::Editor, "OnStatusChange:Running-->Cannel-->Editor"},
        {FsmEvt::Run, FsmEnumStatus::Running, nullptr},
        {FsmEvt::FinishRun, FsmEnumStatus::Settlement, "OnStatusChange:Running-->FinishRun-->Settlement"},
        {FsmEvt::GG, FsmEnumStatus::Hero, "OnStatusChange:Settlement-->GG-->Hero"},
        {FsmEvt::SelectHero, FsmEnumStatus::MissionInfo, nullptr},
        {FsmEvt::StartMssion, FsmEnumStatus::Editor, nullptr},
        {FsmEvt::Run, FsmEnumStatus::Running, nullptr},
        {FsmEvt::FinishRun, FsmEnumStatus::Settlement, nullptr},
        {FsmEvt::ConfirmSettlement, FsmEnumStatus::Sell, "OnStatusChange:Settlement-->ConfirmSettlement-->Sell"},
        {FsmEvt::FinishRun, FsmEnumStatus::Sell, nullptr},
        {FsmEvt::Selled, FsmEnumStatus::Hero, "OnStatusChange:Sell-->Selled-->Hero"},
    };
    for (const auto& step : road) {
        // Cleared for each step because the road repeats some moves; a line left from the first
        // SelectHero would satisfy the check for the second.
        log.Clear();
        mgr->SendEvt(rf::FsmMsg<FsmEvt>(step.evt, rf::NewEvtParam()));
        EXPECT_EQ(mgr->GetCurrStatus(), step.to) << engine::EnumName(step.evt);
        if (step.line) {
            EXPECT_TRUE(log.Contains(step.line)) << step.line;
        }
    }
    // The eight statuses bound above plus Zero.
    EXPECT_EQ(mgr->fsm->statusMap.size(), 9u) << "every status has its transitions";
}

TEST_F(FlowTest, DeletingTheAccountTurnsTheSaveOnQuitOff) {
    rftest::Headless h(rf::BuildMainScene);
    h.Frame();
    EXPECT_TRUE(rf::PlayerData::saveOnExitAllowed());
    auto* bus = rf::EventBus::instance;
    bus->broadcast(bus->GetNewMsg(rf::Evts::ClearAndDelAcc), rf::EventBus::DefaultTopic);
    // The broadcast needs a frame to be delivered before the flag changes. PlayerData must then
    // give the same answer as the flag, since it is asked separately.
    h.Frame();
    EXPECT_FALSE(rf::T_FsmMgr::SaveOnExit);
    EXPECT_FALSE(rf::PlayerData::saveOnExitAllowed());
}

// Saves 5 gold, adds 4 without saving, and lets the scene shut down. A plain quit saves once more,
// so 9 are read back; after the account is deleted that save is skipped and the 5 written earlier
// remain.
TEST_F(FlowTest, QuittingSavesThePlayerUnlessTheAccountWasDeleted) {
    struct Case {
        const char* name;
        bool deleteAccount;
        int64_t goldAfterRestart;
    };
    const Case cases[] = {{"plain quit", false, 9}, {"after ClearAndDelAcc", true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own store, quit-0 or quit-1, so gold saved by the first cannot reach
        // the second.
        std::string store = engine::Application::persistentDataPath() + "/quit-" +
                            std::to_string(c.deleteAccount) + ".sqlite";
        ASSERT_TRUE(engine::PlayerPrefs::Open(store));
        rf::PlayerData::ResetForTests();
        {
            rftest::Headless h(rf::BuildMainScene);
            h.Frame();
            auto& pd = rf::PlayerData::Load("Editor");
            pd.AddItem(rf::ItemID::Gold, 5);
            pd.Save();
            pd.AddItem(rf::ItemID::Gold, 4);  // not saved yet
            if (c.deleteAccount) {
                auto* bus = rf::EventBus::instance;
                bus->broadcast(bus->GetNewMsg(rf::Evts::ClearAndDelAcc), rf::EventBus::DefaultTopic);
                h.Frame();
            }
        }  // the engine shuts down: the quit steps run
        // Closing the store and dropping the cached player data forces the next Load to read from
        // the file. With the old object still in memory, the check would see 9 whether or not it
        // had been saved.
        engine::PlayerPrefs::Close();
        rf::PlayerData::ResetForTests();
        ASSERT_TRUE(engine::PlayerPrefs::Open(store));
        auto& again = rf::PlayerData::Load("Editor");
        EXPECT_EQ(again.GetItem(rf::ItemID::Gold), c.goldAfterRestart);
        engine::PlayerPrefs::Close();
        rf::PlayerData::ResetForTests();
        // SetUp runs once per test and not once per case, so the flag is put back inside the loop.
        rf::T_FsmMgr::SaveOnExit = true;
    }
}

}  // namespace
