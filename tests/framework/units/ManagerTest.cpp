/*
 * Runs a recording manager through real frames to pin when messages on the bus's default topic
 * reach it. Each send only queues a numbered message and the next frame delivers it, so the
 * recorded numbers show which messages arrived and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/units/IMgr.h"

namespace {

class CountingMgr : public rf::IMgr {
public:
    std::vector<int> got;
    // A message without a readable number is recorded as -1, so it would break the comparisons
    // instead of vanishing.
    void OnEvt(rf::GameMsg* m) override { got.push_back(rf::ReadBulletCommentPlay(*m).value_or(-1)); }
};

class ManagerTest : public unitstest::UnitsTest {
protected:
    // Any message that carries a number does; this one is the framework's own.
    void Send(int v, const std::string& topic = rf::EventBus::DefaultTopic) {
        rf::GameMsg* m = bus->GetNewMsg(rf::Evts::BulletCommentPlay);
        rf::WriteBulletCommentPlay(*m, v);
        bus->broadcast(m, topic);
    }
};

TEST_F(ManagerTest, AManagerListensOnDefaultFromItsFirstFrameWhileActive) {
    auto* mgr = h.scene().CreateObject("Mgr")->AddComponent<CountingMgr>();
    EXPECT_EQ(mgr->GetObj(), mgr->gameObject());
    Send(1);
    h.Frame();  // starts (and registers) after this frame's delivery
    Send(2);
    h.Frame();
    EXPECT_EQ(mgr->got, std::vector<int>{2});
    mgr->gameObject()->SetActive(false);
    Send(3);
    h.Frames(2);
    EXPECT_EQ(mgr->got, std::vector<int>{2}) << "inactive: the message waits";
    mgr->gameObject()->SetActive(true);
    // Nothing new is sent before this frame, so the 3 that arrives is the one held while the
    // object was inactive.
    h.Frame();
    EXPECT_EQ(mgr->got, (std::vector<int>{2, 3}));
    Send(4);
    Send(5, rf::EventBus::GlobalTopic);
    h.Frame();
    EXPECT_EQ(mgr->got, (std::vector<int>{2, 3, 4})) << "only the default topic";
}

}  // namespace
