#include <gtest/gtest.h>

#include "FurnaceFixture.h"

namespace {

using furnacetest::FurnaceTest;
using rf::AtomCtrl;
using rf::AtomPowerType;
using rf::AtomType;
using rf::Evts;
using rf::GameMgr;

class MergeRuleTest : public FurnaceTest {
protected:
    // Two standing atoms far apart, b made after a unless told otherwise.
    AtomCtrl* a = nullptr;
    AtomCtrl* b = nullptr;
    void SetUp() override {
        FurnaceTest::SetUp();
        WarmAtoms(16);
        NewPair();
    }
    void NewPair() {
        a = Atom({-3, 0}, {0, 0});
        b = Atom({3, 0}, {0, 0});
        Frames(1);
        a->creatTime = Now() - 2;
        b->creatTime = Now() - 1;
        log->seen.clear();
    }
    void Set(AtomCtrl* x, int power, AtomPowerType t, float speed) {
        x->SetPower(power);
        x->SetPowerType(t);
        x->SetSpeed(speed);
    }
};

TEST_F(MergeRuleTest, TheStrongerOrLaterAtomSurvivesWithTheSumAndTheStrongerLight) {
    using T = AtomPowerType;
    struct Case {
        int pa, pb;
        T ta, tb;
        bool aNewer;
        bool aSurvives;
        int power;
        T type;
    } cases[] = {
        {3, 5, T::Normal, T::FengMo, false, false, 8, T::FengMo},   // b stronger
        {5, 3, T::TuLong, T::Normal, false, true, 8, T::TuLong},    // a stronger
        {2, 2, T::Normal, T::TuLong, false, false, 4, T::TuLong},   // equal, b newer: b takes the sum
        {6, 6, T::Normal, T::Normal, false, false, 10, T::Normal},  // limited to MaxPower 10
        {4, 1, T::TuLong, T::FengMo, true, true, 5, T::FengMo},     // seal beats slayer
        {1, 1, T::Normal, T::Normal, false, false, 2, T::Normal},
    };
    for (auto& c : cases) {
        NewPair();
        Set(a, c.pa, c.ta, 4);
        Set(b, c.pb, c.tb, 4);
        a->creatTime = c.aNewer ? Now() - 1 : Now() - 2;
        b->creatTime = c.aNewer ? Now() - 2 : Now() - 1;
        a->time2Dead = b->time2Dead = 0;
        log->seen.clear();
        AtomCtrl::MergedAtom(a, b);
        AtomCtrl* survivor = c.aSurvives ? a : b;
        AtomCtrl* absorbed = c.aSurvives ? b : a;
        EXPECT_EQ(survivor->power, c.power) << c.pa << "+" << c.pb;
        EXPECT_EQ(survivor->powerType, c.type) << c.pa << "+" << c.pb;
        EXPECT_TRUE(DeathScheduled(absorbed)) << c.pa << "+" << c.pb;
        EXPECT_EQ(survivor->time2Dead, 0) << c.pa << "+" << c.pb;
        Frames(1);
        auto merged = log->Of(Evts::AtomMerge);
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].from, survivor);
        EXPECT_EQ(merged[0].value, 0);
        ASSERT_TRUE(merged[0].hasPos);
        EXPECT_NEAR(glm::distance(merged[0].pos, survivor->transform().position()), 0.0f, 1e-4f);
        EXPECT_EQ(log->CountFrom(Evts::AtomDead, absorbed), 1);
        survivor->Dead(0);
        Frames(3);
    }
}

TEST_F(MergeRuleTest, TheNewerOfTwoEqualAtomsSwallowsTheOtherQuietly) {
    Set(a, 3, AtomPowerType::TuLong, 4);
    Set(b, 3, AtomPowerType::FengMo, 4);
    a->creatTime = Now() - 1;  // a is the newer
    b->creatTime = Now() - 2;
    AtomCtrl::MergedAtom(a, b);
    EXPECT_EQ(a->power, 6);
    EXPECT_EQ(a->powerType, AtomPowerType::TuLong);  // b's seal light is lost
    EXPECT_TRUE(DeathScheduled(b));
    Frames(1);
    EXPECT_EQ(log->Count(Evts::AtomMerge), 0);
    EXPECT_EQ(log->CountFrom(Evts::AtomDead, b), 1);
    EXPECT_EQ(log->Count(Evts::BulletCommentPlay), 0);
}

TEST_F(MergeRuleTest, TheSurvivorGoesOnAtTheSlowerSpeedWithinItsLimit) {
    struct Case {
        float sa, sb;
        float maxSpeed;
        float expect;
    } cases[] = {{4, 9, 50, 4}, {9, 4, 50, 4}, {30, 40, 20, 20}};
    for (auto& c : cases) {
        Set(a, 1, AtomPowerType::Normal, 50);
        Set(b, 2, AtomPowerType::Normal, 50);
        a->speed = c.sa;
        b->speed = c.sb;
        b->MaxSpeed = c.maxSpeed;
        AtomCtrl::MergedAtom(a, b);
        EXPECT_EQ(b->speed, c.expect) << c.sa << " " << c.sb;
        b->MaxSpeed = 50;
        Frames(1);  // a new frame: the pair may merge again
        a->time2Dead = b->time2Dead = 0;
    }
    // The quiet case limits to the newer atom's own MaxSpeed.
    Set(a, 2, AtomPowerType::Normal, 30);
    Set(b, 2, AtomPowerType::Normal, 40);
    a->creatTime = Now();
    a->MaxSpeed = 10;
    AtomCtrl::MergedAtom(a, b);
    EXPECT_EQ(a->speed, 10);
}

TEST_F(MergeRuleTest, TheSameOrderedPairMergesOncePerFrame) {
    Set(a, 1, AtomPowerType::Normal, 4);
    Set(b, 2, AtomPowerType::Normal, 4);
    AtomCtrl::MergedAtom(a, b);
    AtomCtrl::MergedAtom(a, b);
    EXPECT_EQ(b->power, 3);
    ASSERT_EQ(GameMgr::MergedAtomComputing.size(), 1u);
    EXPECT_EQ(GameMgr::MergedAtomComputing[0], a->uuid + b->uuid);
    // The other order is another key.
    AtomCtrl::MergedAtom(b, a);
    EXPECT_EQ(b->power, 4);
    EXPECT_EQ(GameMgr::MergedAtomComputing.size(), 2u);
    Frames(1);
    EXPECT_TRUE(GameMgr::MergedAtomComputing.empty());
    AtomCtrl::MergedAtom(a, b);
    EXPECT_EQ(b->power, 5);
}

TEST_F(MergeRuleTest, ThePowerTypePrecedence) {
    using T = AtomPowerType;
    struct Case {
        T x, y, expect;
    } cases[] = {
        {T::Normal, T::Normal, T::Normal}, {T::Normal, T::TuLong, T::TuLong},
        {T::TuLong, T::Normal, T::TuLong}, {T::TuLong, T::FengMo, T::FengMo},
        {T::FengMo, T::Normal, T::FengMo}, {T::TuLong, T::TuLong, T::TuLong},
    };
    for (auto& c : cases) {
        a->powerType = c.x;
        b->powerType = c.y;
        EXPECT_EQ(AtomCtrl::GetPowerType(a, b), c.expect);
    }
}

TEST_F(MergeRuleTest, TheFirstMergeOfTheWholeSaveStartsCommentGroupTwo) {
    Set(a, 1, AtomPowerType::Normal, 4);
    Set(b, 2, AtomPowerType::Normal, 4);
    AtomCtrl::MergedAtom(a, b);
    Frames(1);
    auto tips = log->Of(Evts::BulletCommentPlay);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].commentLevel, 2);
    EXPECT_EQ(rf::OnceService::Instance->onceDb.at("BCTipes_2"), 1);
    a->time2Dead = 0;
    AtomCtrl::MergedAtom(b, a);
    Frames(1);
    EXPECT_EQ(log->Count(Evts::BulletCommentPlay), 1);
    EXPECT_EQ(log->Count(Evts::AtomMerge), 2);
    // A save that has seen its first merge shows nothing, also after a restart.
    rf::OnceService::Create().LoadData();
    EXPECT_EQ(rf::OnceService::Instance->onceDb.at("BCTipes_2"), 1);
    a->time2Dead = 0;
    Frames(1);
    AtomCtrl::MergedAtom(a, b);
    Frames(1);
    EXPECT_EQ(log->Count(Evts::BulletCommentPlay), 1);
}

TEST_F(MergeRuleTest, ThePowerPool) {
    EXPECT_EQ(mgr->PowerHolder(), 0);
    mgr->PowGet(2);
    EXPECT_FALSE(mgr->TryUsePower(3));
    EXPECT_EQ(mgr->PowerHolder(), 2);
    EXPECT_TRUE(mgr->TryUsePower(2));
    EXPECT_EQ(mgr->PowerHolder(), 0);
    EXPECT_TRUE(mgr->TryUsePower(0));
    EXPECT_FALSE(mgr->TryUsePower(1));
    EXPECT_EQ(GameMgr::instance, mgr);
}

// --- meetings on real physics -------------------------------------------------

class MeetingTest : public FurnaceTest {
protected:
    void SetUp() override {
        FurnaceTest::SetUp();
        WarmAtoms(4);
    }
};

// Two atoms of power 1 fly at each other. Which sides may start the merge
// depends on their ages; the newer one is b.
TEST_F(MeetingTest, WhoStartsTheMergeDependsOnTheAtomsAges) {
    struct Case {
        float ageA, ageB;
        int newerEnds, olderEnds;  // 0: it died
        int olderDeaths;
    } cases[] = {
        // The first report merges; the atom it absorbs is gone at once, so
        // the pair's second report never comes.
        {2.0f, 1.0f, 2, 0, 1},
        {2.0f, 0.0f, 2, 0, 1},   // only the older a starts: b survives with the sum
        {0.0f, 0.0f, 1, 1, 0},   // neither is old enough: they only bounce
        {0.12f, 0.0f, 2, 0, 1},  // a little past the 0.1 s guard when they meet
        {0.02f, 0.0f, 1, 1, 0},  // still inside it
    };
    for (auto& c : cases) {
        AtomCtrl* a = Atom({-0.25f, 0}, {1, 0});
        AtomCtrl* b = Atom({0.25f, 0}, {-1, 0});
        a->creatTime = Now() - c.ageA - 1e-3f;  // b is the newer one even at equal age
        b->creatTime = Now() - c.ageB;
        log->seen.clear();
        ASSERT_TRUE(RunUntil(
            [&] { return a->Hiting.get() || b->Hiting.get() || !a->gameObject()->activeSelf(); }, 100));
        Frames(2);
        EXPECT_EQ(b->power, c.newerEnds) << c.ageA << "/" << c.ageB;
        EXPECT_EQ(DeathScheduled(a), c.olderEnds == 0) << c.ageA << "/" << c.ageB;
        EXPECT_EQ(log->CountFrom(Evts::AtomDead, a), c.olderDeaths) << c.ageA << "/" << c.ageB;
        EXPECT_FALSE(DeathScheduled(b));
        a->Dead(0);
        b->Dead(0);
        Frames(4);
    }
}

TEST_F(MeetingTest, AnAtomHeldByAWallStartsNoMergeButMayBeMergedInto) {
    Wall({1.0f, 0}, {1, 4});
    AtomCtrl* held = Atom({0, 0}, {0, 0});
    float r = held->coll->radius() * held->transform().localScale().x;
    held->PlaceAt({0.5f - r + 0.002f, 0, 0});  // resting against the wall's face at x = 0.5
    held->SetSpeed(0);
    Frames(3);
    ASSERT_NE(held->Hiting.get(), nullptr);
    AtomCtrl* comer = Atom({-1.0f, 0}, {1, 0});
    held->creatTime = Now() - 2;   // older
    comer->creatTime = Now() - 1;  // newer, both past the guard
    log->seen.clear();
    ASSERT_TRUE(RunUntil([&] { return DeathScheduled(held) || DeathScheduled(comer); }, 200));
    Frames(2);
    // Only the comer's report ran: equal powers and the comer is newer, so it
    // doubles quietly. Had the held atom run the rule as well, the comer would
    // have ended with 3 and a merge message.
    EXPECT_EQ(comer->power, 2);
    EXPECT_TRUE(DeathScheduled(held));
    EXPECT_EQ(log->Count(Evts::AtomMerge), 0);
    EXPECT_EQ(log->CountFrom(Evts::AtomDead, held), 1);
}

TEST_F(MeetingTest, DamageAtomsAreNotMergedWithButMayStartAMerge) {
    AtomCtrl* dmg = Atom({-0.5f, 0}, {1, 0});
    AtomCtrl* plain = Atom({0.5f, 0}, {-1, 0});
    dmg->SetType(AtomType::Damage);
    dmg->creatTime = Now() - 2;
    plain->creatTime = Now() - 1;
    ASSERT_TRUE(RunUntil([&] { return DeathScheduled(dmg) || DeathScheduled(plain); }, 200));
    Frames(2);
    // Only the damage atom's report merged (plain's side skips a Damage atom):
    // equal powers, plain is newer, so plain survives with 2.
    EXPECT_EQ(plain->power, 2);
    EXPECT_TRUE(DeathScheduled(dmg));
    EXPECT_EQ(log->CountFrom(Evts::AtomDead, dmg), 1);
}

}  // namespace
