// The gold and grading rules the settlement, the sale and the campaign share.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "game/services/Economy.h"

namespace {

using rf::ResultType;
using rf::economy::GradeRun;

TEST(Economy, GradeOfARunAgainstItsRequest) {
    struct Case {
        int hasML, needML, hasFML, needFML, hasLML, needLML;
        ResultType grade;
    } cases[] = {
        {25, 25, 0, 0, 0, 0, ResultType::OK},        // exactly the request
        {24, 25, 0, 0, 0, 0, ResultType::Fail},      // one short
        {38, 25, 0, 0, 0, 0, ResultType::More},      // above one and a half
        {37, 25, 0, 0, 0, 0, ResultType::OK},        // 1.48
        {51, 25, 0, 0, 0, 0, ResultType::Perfect},   // above double
        {50, 25, 0, 0, 0, 0, ResultType::More},      // exactly double is not yet perfect
        {500, 170, 19, 20, 0, 0, ResultType::Fail},  // plenty of plain light, seal light short
        {170, 170, 20, 20, 0, 0, ResultType::OK},
        {900, 300, 0, 0, 39, 40, ResultType::Fail},  // slayer light short
        {0, 0, 0, 0, 0, 0, ResultType::Fail},        // nothing asked, nothing caught
        {10, 0, 0, 0, 0, 0, ResultType::Perfect},    // nothing asked, something caught
        {300, 260, 5, 0, 40, 40, ResultType::OK},    // seal light nobody asked for does no harm
    };
    for (const Case& c : cases)
        EXPECT_EQ(GradeRun(c.hasML, c.needML, c.hasFML, c.needFML, c.hasLML, c.needLML), c.grade)
            << c.hasML << "/" << c.needML << " " << c.hasFML << "/" << c.needFML << " " << c.hasLML << "/"
            << c.needLML;
}

TEST(Economy, RatioWithoutARequest) {
    EXPECT_TRUE(std::isnan(rf::economy::Ratio(0, 0)));
    EXPECT_TRUE(std::isinf(rf::economy::Ratio(3, 0)));
    EXPECT_FLOAT_EQ(rf::economy::Ratio(3, 4), 0.75f);
}

TEST(Economy, SaleGoldIsTheBaseAndOneToBelowTheHerosLevel) {
    struct Case {
        int lv, lo, hi;
    } cases[] = {{1, 2, 2}, {2, 2, 2}, {3, 2, 3}, {6, 2, 6}, {9, 2, 9}};
    for (const Case& c : cases) {
        engine::RandomStream rng(11);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(rf::economy::DrawSaleReward(c.lv, rng));
        EXPECT_EQ(*seen.begin(), c.lo) << "level " << c.lv;
        EXPECT_EQ(*seen.rbegin(), c.hi) << "level " << c.lv;
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1))
            << "every amount comes up, level " << c.lv;
    }
}

TEST(Economy, TheSharedSourceGivesTheSameRewardAsAStreamOfTheSameSeed) {
    engine::Random::InitState(5);
    engine::RandomStream rng(5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rf::economy::DrawSaleReward(7), rf::economy::DrawSaleReward(7, rng));
}

}  // namespace
