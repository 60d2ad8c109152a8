// A table listens on "default" only while it is enabled; what was sent while
// it was off, or still waiting when it went off, never reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FeedbackFixture.h"
#include "framework/bus/GameMsg.h"

namespace feedbacktest {
namespace {

using rf::Evts;

class LifecycleTest : public FeedbackTest {
public:
    void SetUp() override {
        FeedbackTest::SetUp();
        parent = h.scene().CreateObject("Holder");
        holderCfg = engine::GameObject::Create("Table", parent)->AddComponent<rf::FeedbackCfg>();
        holderCfg->cfg = {SoundRow(Evts::AtomDead, Clip("dead"))};
        h.Frame();
        engine::AudioRecorder::Clear();
    }
    bool Listening() const {
        const auto* list = bus->Listeners(rf::EventBus::DefaultTopic);
        return list && std::find(list->begin(), list->end(), holderCfg) != list->end();
    }
    engine::GameObject* parent = nullptr;
    rf::FeedbackCfg* holderCfg = nullptr;
};

TEST_F(LifecycleTest, ATableSwitchedOffHearsNothingSentMeanwhileNorWhatWasStillQueued) {
    struct Way {
        const char* what;
        std::function<void(LifecycleTest&, bool)> set;
    };
    const Way ways[] = {
        {"the component", [](auto& t, bool on) { t.holderCfg->SetEnabled(on); }},
        {"its object", [](auto& t, bool on) { t.holderCfg->gameObject()->SetActive(on); }},
        {"its parent", [](auto& t, bool on) { t.parent->SetActive(on); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(Listening());
        // One message still queued when the table goes off, one sent while it is off.
        Send(Evts::AtomDead);
        w.set(*this, false);
        EXPECT_FALSE(Listening());
        EXPECT_FALSE(holderCfg->Enable());
        Send(Evts::AtomDead);
        Deliver();
        EXPECT_TRUE(Played().empty());

        w.set(*this, true);
        EXPECT_TRUE(Listening());
        Deliver();
        EXPECT_TRUE(Played().empty());

        Send(Evts::AtomDead);
        Deliver();
        EXPECT_EQ(Played(), (std::vector<std::string>{"dead"}));
        engine::AudioRecorder::Clear();
    }
}

TEST_F(LifecycleTest, ADestroyedTableLeavesTheBusAndOthersStillHear) {
    sceneCfg->cfg = {SoundRow(Evts::AtomDead, Clip("scene"))};
    h.scene().Destroy(holderCfg->gameObject());
    h.Frame();  // destruction comes at the end of the frame
    EXPECT_FALSE(Listening());
    Send(Evts::AtomDead);
    Deliver();
    EXPECT_EQ(Played(), (std::vector<std::string>{"scene"}));
}

TEST_F(LifecycleTest, WithTheBusGoneATableSwitchesOffAndOnAndRunsRequestRowsQuietly) {
    // At shutdown the bus may go before the tables.
    rf::EventBus* saved = rf::EventBus::instance;
    rf::EventBus::instance = nullptr;
    holderCfg->cfg = {Row(Evts::AtomDead, rf::FeedbackAction::CameraShake),
                      Row(Evts::AtomDead, rf::FeedbackAction::DamageNumber)};
    rf::GameMsg msg(Evts::AtomDead);
    msg.feedback_value = int32_t{1};
    msg.feedback_pos = rf::AnyPos(glm::vec3(0.0f));
    EXPECT_NO_THROW(holderCfg->SetEnabled(false));
    EXPECT_NO_THROW(holderCfg->SetEnabled(true));
    EXPECT_NO_THROW(holderCfg->OnEvt(&msg));
    rf::EventBus::instance = saved;
    h.Frames(2);
    EXPECT_TRUE(spy->Requests().empty());
}

}  // namespace
}  // namespace feedbacktest
