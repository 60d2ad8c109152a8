/*
 * Drives one furnace controller through its statuses and checks what it counts, announces on the
 * bus, saves and rebuilds. A test sets a status directly or broadcasts a message through the
 * fixture, lets frames pass, then reads the controller's public fields and the messages that the
 * fixture's log copied. The frames matter: delivery is not immediate, so a check made straight
 * after a broadcast could see the old state. The last test looks controllers up in a whole group
 * instead.
 */
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "RongLuFixture.h"
#include "support/LogCapture.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/services/GameCfgVo.h"
#include "game/furnace/RongLuGroup.h"

namespace rongLutest {
namespace {

using rf::AtomPowerType;
using rf::Evts;
using rf::RongLuStatus;
using MLMap = rf::RongLuCtrl::MLMap;

// Pairs the amount of the Update_TimeLv item with the run length in seconds it must give: none
// gives 30, five give 35.
struct RunLengthCase {
    int timeLv;
    int ttl;
};

class RunLength : public RongLuTest, public ::testing::WithParamInterface<RunLengthCase> {};

TEST_P(RunLength, TimesOutInTheFirstFramePastTheRunLength) {
    player->AddItem(rf::ItemID::Update_TimeLv, GetParam().timeLv);
    ctrl->SetStatus(RongLuStatus::Load);
    Send(Evts::RongLuRun);
    ASSERT_EQ(ctrl->status, RongLuStatus::Running);
    EXPECT_EQ(ctrl->ttl, GetParam().ttl);
    EXPECT_TRUE(ctrl->faSheCtrl->runing);
    float lastRunningElapsed = 0;
    // The cap of 5000 frames makes a furnace that never times out fail the status check below
    // instead of hanging the test.
    for (int i = 0; i < 5000 && ctrl->status == RongLuStatus::Running; ++i) {
        // Read before the frame is run, so after the loop it holds the elapsed time of the last
        // moment the furnace was still running. Together with the later elapsed value it brackets
        // the stop to one frame: at or under ttl before it, above ttl after it.
        lastRunningElapsed = Now() - ctrl->startTime;
        h.Frame();
    }
    float elapsed = Now() - ctrl->startTime;
    EXPECT_EQ(ctrl->status, RongLuStatus::Stop);
    EXPECT_GT(elapsed, static_cast<float>(GetParam().ttl));
    EXPECT_LE(lastRunningElapsed, static_cast<float>(GetParam().ttl) + 1e-3f);  // a frame earlier: still running
    EXPECT_FALSE(ctrl->faSheCtrl->runing);
    // Two more frames deliver the report, and would also bring out a second one if stopping
    // repeated it.
    h.Frames(2);
    EXPECT_EQ(log->Of(Evts::RongLuTimeOut).size(), 1u);
    auto counters = log->Of(Evts::RongLuTimeCounter);
    ASSERT_FALSE(counters.empty());
    ASSERT_TRUE(counters.back().secondsLeft);
    EXPECT_GE(*counters.back().secondsLeft, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeLv, RunLength, ::testing::Values(RunLengthCase{0, 30}, RunLengthCase{5, 35}));

TEST_F(RongLuTest, PowGetTalliesAndEveryRunStartsFromZero) {
    ctrl->SetStatus(RongLuStatus::Running);
    SendCatch(7, AtomPowerType::FengMo);
    EXPECT_EQ(ctrl->HasML[AtomPowerType::FengMo], 7);
    SendCatch(2, AtomPowerType::Normal);
    EXPECT_EQ(ctrl->HasML[AtomPowerType::Normal], 2);
    ctrl->SetStatus(RongLuStatus::Stop);
    SendCatch(1, AtomPowerType::TuLong);  // counted in any status
    EXPECT_EQ(ctrl->HasML[AtomPowerType::TuLong], 1);
    ctrl->SetStatus(RongLuStatus::Running);
    // Compares the whole map: starting a run must leave the three kinds present at 0, in place of
    // the 7, 2 and 1 counted before.
    EXPECT_EQ(ctrl->HasML, (MLMap{{AtomPowerType::Normal, 0}, {AtomPowerType::FengMo, 0}, {AtomPowerType::TuLong, 0}}));
}

TEST_F(RongLuTest, TimeOutCarriesTheNeedsAndTheTallies) {
    ctrl->SetNeed(AtomPowerType::Normal, 3);
    ctrl->SetNeed(AtomPowerType::TuLong, 2);
    ctrl->SetNeed(AtomPowerType::FengMo, 0);
    ctrl->SetStatus(RongLuStatus::Running);
    SendCatch(4, AtomPowerType::Normal);
    // Timeout is only passed through: the same call makes the report and has already ended in Stop
    // when it returns.
    ctrl->SetStatus(RongLuStatus::Timeout);
    EXPECT_EQ(ctrl->status, RongLuStatus::Stop);
    SendCatch(5, AtomPowerType::Normal);  // after the report: not in the copy
    MLMap need{{AtomPowerType::Normal, 3}, {AtomPowerType::FengMo, 0}, {AtomPowerType::TuLong, 2}};
    EXPECT_EQ(ctrl->NeedML, need);
    auto out = log->Of(Evts::RongLuTimeOut);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(out[0].timeOut);
    EXPECT_EQ(out[0].timeOut->need, need);
    EXPECT_EQ(out[0].timeOut->has.at(AtomPowerType::Normal), 4);
    // The live tally goes on, 4 + 5 = 9, while the report keeps the 4 it was made with.
    EXPECT_EQ(ctrl->HasML[AtomPowerType::Normal], 9);
}

TEST_F(RongLuTest, SavesBoughtPartsAndRebuildsThemInPlace) {
    ctrl->SetStatus(RongLuStatus::Load);
    auto* a = Buy("jiasu", {1.0f, 2.0f});
    auto* b = Buy("jieshou", {-1.5f, 0.5f});
    std::string ua = a->uuid, ub = b->uuid;
    EXPECT_EQ(ua.size(), 36u);
    EXPECT_NE(ua, ub);
    ASSERT_EQ(Fixed(), 1);
    ctrl->SaveObjsData();
    // An ordered parse keeps the keys as written. The default json type sorts them, and since the
    // expected order is also alphabetical, the key check below would then pass for any order.
    auto saved = nlohmann::ordered_json::parse(player->db.at("RongluDB_xiaomu"));
    // Three parts stand in the furnace, but the fixed one is not saved.
    ASSERT_EQ(saved.size(), 2u);
    std::vector<std::string> keys;
    for (auto& [k, v] : saved[0].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "pos", "perfab", "uuid"}));
    EXPECT_EQ(saved[0]["pos"], nlohmann::ordered_json::parse("[1.0,2.0,0.0]"));

    ctrl->SetStatus(RongLuStatus::Close);
    h.Frames(3);
    EXPECT_FALSE(furnace->activeSelf());
    ctrl->SetStatus(RongLuStatus::Load);
    EXPECT_EQ(ctrl->status, RongLuStatus::Stop);
    h.Frames(3);
    auto parts = Bought();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->uuid, ua);
    EXPECT_EQ(parts[1]->uuid, ub);
    EXPECT_EQ(parts[0]->transform().localPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(parts[1]->transform().localPosition(), glm::vec3(-1.5f, 0.5f, 0.0f));
    // Price and item are not among the four saved keys, so a rebuilt part has to get them from
    // somewhere other than the layout.
    EXPECT_EQ(parts[1]->price, 1);
    EXPECT_EQ(parts[1]->itemID, rf::ItemID::jieshou);
    EXPECT_TRUE(parts[0]->CanDrag);
}

TEST_F(RongLuTest, ClearingRefundsTheBoughtPartsAndKeepsTheFixedOnes) {
    ctrl->SetStatus(RongLuStatus::Load);
    player->AddItem(rf::ItemID::jiasu, 2);
    player->AddItem(rf::ItemID::fenlie, 1);
    Buy("jiasu", {1, 1})->price = 10;
    Buy("fenlie", {-1, 1})->price = 20;
    // Read after buying, so that only what clearing pays, 10 + 20 = 30, shows in the difference.
    int64_t gold = player->GetItem(rf::ItemID::Gold);
    Send(Evts::ClearRongLuModels);
    h.Frames(2);
    EXPECT_EQ(player->GetItem(rf::ItemID::Gold), gold + 30);
    EXPECT_EQ(player->GetItem(rf::ItemID::jiasu), 1);
    EXPECT_EQ(player->GetItem(rf::ItemID::fenlie), 0);
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Fixed(), 1);
    EXPECT_TRUE(ctrl->faSheCtrl);
}

TEST_F(RongLuTest, ABrokenLayoutStopsAtTheUnknownPartAndTheFurnaceStillStops) {
    // The unknown id stands between two known ones: the first part must be built, and the third
    // shows that loading does not go on past the error.
    std::string text =
        R"([{"id":"jiasu","pos":[1,1,0],"perfab":"Prefabs/Model/jiasu","uuid":"u1"},)"
        R"({"id":"nope","pos":[0,0,0],"perfab":"Prefabs/Model/nope","uuid":"u2"},)"
        R"({"id":"fenlie","pos":[2,2,0],"perfab":"Prefabs/Model/fenlie","uuid":"u3"}])";
    player->db["RongluDB_xiaomu"] = text;
    rftest::LogCapture logs;  // the error is logged
    // The editor must open as usual: nothing escapes, the furnace ends in Stop.
    EXPECT_NO_THROW(ctrl->SetStatus(RongLuStatus::Load));
    EXPECT_EQ(ctrl->status, RongLuStatus::Stop);
    EXPECT_TRUE(logs.Contains("零件目录里没有 nope"));
    h.Frames(3);
    auto parts = Bought();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->uuid, "u1");
    // The stored layout stays as it was; saving the one part that was built would lose the other
    // entries.
    EXPECT_EQ(player->db["RongluDB_xiaomu"], text);
}

struct TipCase {
    float left;
    bool banner;
};

class LastSeconds : public RongLuTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(LastSeconds, BannerInEveryFrameOfTheWarningSecond) {
    ctrl->SetStatus(RongLuStatus::Running);
    h.Frame();
    log->seen.clear();
    // The run's clock jumps so that the next step leaves `left` seconds.
    ctrl->runSteps = std::lround((static_cast<double>(ctrl->ttl) - GetParam().left) / kFrame) - 1;
    // With a ttl of 30 and 5.9 left, the jump puts the counter one step short of 24.1 seconds. The
    // first of these frames then lands on 5.9 and the second one kFrame lower, hence two banners
    // or none. The step count is rounded because the division by kFrame need not come out whole.
    h.Frames(2);
    // Written straight to the field, which bypasses whatever SetStatus does on a change.
    ctrl->status = RongLuStatus::Stop;  // no more banners; the last ones are delivered next frame
    h.Frame();
    auto tips = log->Of(Evts::BigTipes);
    EXPECT_EQ(tips.size(), GetParam().banner ? 2u : 0u) << ctrl->leftTime;
    for (auto& t : tips) EXPECT_EQ(t.banner, "最后5秒");
}

INSTANTIATE_TEST_SUITE_P(Left, LastSeconds,
                         ::testing::Values(TipCase{5.9f, true}, TipCase{5.5f, true}, TipCase{4.99f, false},
                                           TipCase{6.5f, false}));

TEST_F(RongLuTest, GroupFindsFurnacesByHeroAndNamesTheMissingOne) {
    engine::GameObject* groupGo = rf::BuildFurnaceGroup(root);
    auto* group = groupGo->GetComponent<rf::RongLuGroup>();
    group->Init();
    ASSERT_EQ(group->rongLuCtrls.size(), rf::FurnaceBoards().size());
    EXPECT_EQ(group->GetRongLu("aqing")->id, "aqing");
    EXPECT_TRUE(group->GetRongLu("aqing")->faSheCtrl);
    // Strictly rising names between neighbours prove the list both sorted and free of duplicates.
    for (size_t i = 1; i < group->rongLuCtrls.size(); ++i)
        EXPECT_LT(group->rongLuCtrls[i - 1]->gameObject()->name(), group->rongLuCtrls[i]->gameObject()->name());
    try {
        // Caught by hand because the text matters too: it must name the object looked for, RongLu_
        // followed by the id.
        group->GetRongLu("ghost");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "RongLuCtrl not found:RongLu_ghost");
    }
}

}  // namespace
}  // namespace rongLutest
