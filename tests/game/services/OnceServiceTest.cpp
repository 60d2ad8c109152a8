// One-shot flags: run counts, their limit, and their survival across restarts.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "ServicesFixture.h"
#include "game/services/OnceService.h"

namespace {

using rf::OnceService;

class OnceServiceTest : public svctest::ServiceTest {
protected:
    // A new service on a restarted game, as the login makes it.
    static OnceService& Reborn() {
        // The order matters: the restart comes first, so that LoadData on the new service fills
        // its counts from the saved record.
        Restart();
        OnceService& s = OnceService::Create();
        s.LoadData();
        return s;
    }
};

TEST_F(OnceServiceTest, TheGamesFlagsRunAtMostTheirCountAcrossRestarts) {
    struct Flag {
        const char* key;
        int maxCount;
    } flags[] = {
        {"GameTipes", 1}, {"jgd", 1}, {"BCTipes_1", 2}, {"heroTipes_xiaomu", 20}, {"BCTipes_2", 1},
    };
    std::map<std::string, int> runs;
    // 25 starts are more than the highest limit of 20, so each flag reaches its limit and is then
    // refused. BCTipes_1 runs at the first two starts and is skipped at the other 23.
    for (int start = 0; start < 25; ++start) {
        OnceService& svc = Reborn();
        for (auto& f : flags)
            svc.TryRun(
                f.key, [&] { ++runs[f.key]; }, f.maxCount);
    }
    for (auto& f : flags) {
        EXPECT_EQ(runs[f.key], f.maxCount) << f.key;
        EXPECT_EQ(StoredDb("OnceService")[f.key], f.maxCount) << f.key;
    }
}

TEST_F(OnceServiceTest, CountsAreSavedAfterEachRun) {
    OnceService svc;
    svc.LoadData();
    EXPECT_TRUE(svc.onceDb.empty());
    int n = 0;
    svc.TryRun(
        "BCTipes_1", [&] { ++n; }, 2);
    EXPECT_EQ(StoredDb("OnceService"), (nlohmann::json{{"BCTipes_1", 1}}));
    svc.TryRun(
        "BCTipes_1", [&] { ++n; }, 2);
    // The count has reached the limit of 2, so the action is not called and the stored count stays
    // at 2.
    svc.TryRun(
        "BCTipes_1", [&] { ++n; }, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(StoredDb("OnceService"), (nlohmann::json{{"BCTipes_1", 2}}));
}

// A flag without an entry runs before its limit is looked at. The second "zero" call finds a count
// of 1 and stops, so n is 1 from "zero" plus 1 from "negative".
TEST_F(OnceServiceTest, ANewFlagRunsOnceWhateverItsLimit) {
    OnceService svc;
    svc.LoadData();
    int n = 0;
    svc.TryRun(
        "zero", [&] { ++n; }, 0);
    svc.TryRun(
        "zero", [&] { ++n; }, 0);
    svc.TryRun(
        "negative", [&] { ++n; }, -3);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(svc.onceDb.at("zero"), 1);
}

// The limit comes with each call and is not stored. The first loop runs once; the second goes on
// from that count and adds two.
TEST_F(OnceServiceTest, ARaisedLimitLetsAFlagRunAgain) {
    OnceService svc;
    svc.LoadData();
    int n = 0;
    for (int i = 0; i < 3; ++i)
        svc.TryRun(
            "tip", [&] { ++n; }, 1);
    for (int i = 0; i < 3; ++i)
        svc.TryRun(
            "tip", [&] { ++n; }, 3);
    EXPECT_EQ(n, 3);
}

TEST_F(OnceServiceTest, AFlagWithoutActionStillCounts) {
    OnceService svc;
    svc.LoadData();
    // An empty action is skipped but uses up the only run, so the real action that follows under
    // the same key is refused.
    svc.TryRun("quiet", nullptr, 1);
    int n = 0;
    svc.TryRun(
        "quiet", [&] { ++n; }, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(StoredDb("OnceService")["quiet"], 1);
}

// The count goes up before the action runs, and the save comes after it. A throw therefore leaves
// the count in memory only, until the next successful run writes the whole map.
TEST_F(OnceServiceTest, AFailingActionUsesItsRunAndTheNextRunSavesIt) {
    OnceService svc;
    svc.LoadData();
    EXPECT_THROW(svc.TryRun(
                     "boom", [] { throw std::runtime_error("tip failed"); }, 3),
                 std::runtime_error);
    EXPECT_EQ(svc.onceDb.at("boom"), 1);
    EXPECT_EQ(StoredDb("OnceService"), nullptr);  // not saved yet
    svc.TryRun(
        "fine", [] {}, 1);
    EXPECT_EQ(StoredDb("OnceService"), (nlohmann::json{{"boom", 1}, {"fine", 1}}));
}

}  // namespace
