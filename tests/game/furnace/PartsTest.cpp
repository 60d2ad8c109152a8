/*
 * Checks what the furnace parts do to an atom that touches them: its power, speed, light, course
 * and death, together with the part's own pulse and messages. Some tests fly an atom into a part
 * on real physics and run frames until a message or a position shows that the meeting happened.
 * Others call the part's trigger handler directly, so that the time between two touches is exact.
 * The event log is shared by the whole test and is cleared before a step whose messages are
 * counted. Tests that loop over cases destroy the part and retire the atoms after each case,
 * because leftovers would be hit or counted by the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FurnaceFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/furnace/EatPowerCtrl.h"
#include "game/furnace/FaSheCtrl.h"
#include "game/furnace/FenLieCtrl.h"
#include "game/furnace/JiaSuCtrl.h"
#include "game/furnace/JiaoHuaJieShouCtrl.h"
#include "game/furnace/JieShouCtrl.h"
#include "game/furnace/TouJing.h"
#include "game/furnace/YongGanCtrl.h"

namespace {

using furnacetest::FurnaceTest;
using rf::AtomCtrl;
using rf::AtomPowerType;
using rf::AtomType;
using rf::Evts;
using P = rf::FurnaceTemplatePaths;

// Base of the part tests. A part placed at x = 1.5 and an atom from Shoot share the line y = 0, so
// the atom starts at the origin and meets the part head on unless something else stands in
// between.
class PartsTest : public FurnaceTest {
protected:
    void SetUp() override {
        FurnaceTest::SetUp();
        WarmAtoms(24);
    }
    // An atom flying at the part from 1.5 units to its left.
    AtomCtrl* Shoot(glm::vec2 partAt, int power = 1, float speed = 4) {
        AtomCtrl* a = Atom(partAt - glm::vec2(1.5f, 0), {1, 0}, power);
        a->SetSpeed(speed);
        return a;
    }
    // Reads x alone, which is enough for comparing with modelViewScaleSrc.x: above it a pulse is
    // running, equal to it the model is at rest.
    static float ModelScale(rf::IRongLuObjBase* p) { return p->modelView->transform().localScale().x; }
};

TEST_F(PartsTest, EveryPartBelongsToTheFixedLayoutUntilTheFurnaceSaysOtherwise) {
    // Each id serves twice, as the end of the template path and as the expected name of the itemID
    // enum value, so the two spellings have to stay the same.
    for (const char* id : {"jiasu", "tj_jq", "fenlie", "tj_fenmo", "tj_tulong", "jieshou"}) {
        auto* p = Part<rf::IRongLuObjBase>(P::ModelPrefix + id, {0, 5});
        EXPECT_TRUE(p->ByInit) << id;
        EXPECT_FALSE(p->CanDrag) << id;
        EXPECT_EQ(engine::EnumName(p->itemID), id);
        ASSERT_NE(p->modelView.get(), nullptr) << id;
        EXPECT_EQ(p->modelViewScaleSrc, p->modelView->transform().localScale()) << id;
    }
    // These two are built directly instead of from a template, so the value seen is the default of
    // the class and not something a template has set.
    EXPECT_TRUE(rf::FaSheCtrl().ByInit);
    EXPECT_TRUE(rf::FenLieCtrl().ByInit);
}

TEST_F(PartsTest, AHitPulsesTheModelUpFifteenPercentAndBackInTwoTenthsOfASecond) {
    auto* p = Part<rf::JiaSuCtrl>(P::ModelPrefix + "jiasu", {0, 0});
    Frames(1);
    float src = p->modelViewScaleSrc.x;
    p->PlayAnimOnHit();
    float top = 0;
    // The scale is sampled after each frame and the largest value kept, so the peak is found
    // without depending on the exact frame it falls on.
    for (int i = 0; i < FramesIn(0.1); ++i) {
        Frames(1);
        top = std::max(top, ModelScale(p));
    }
    EXPECT_NEAR(top, src * 1.15f, src * 1e-4f);  // the top at 0.1 s
    Frames(FramesIn(0.05));
    // At 0.15 s the pulse is on its way down: clearly above rest, yet below the peak of 1.15 times
    // the source scale.
    EXPECT_GT(ModelScale(p), src * 1.01f);
    EXPECT_LT(ModelScale(p), src * 1.15f);
    Frames(FramesIn(0.05));
    // Exact equality is meant here: the pulse has to end on the stored scale itself, not just
    // close to it. The later check shows that it also stays there.
    EXPECT_EQ(ModelScale(p), src);  // back at 0.2 s
    Frames(FramesIn(0.1));
    EXPECT_EQ(ModelScale(p), src);
}

// --- absorber ---------------------------------------------------------------------

TEST_F(PartsTest, TheAbsorberKillsEveryAtom) {
    // Both atom types are tried because several other parts ignore Damage atoms, while the
    // absorber makes no such exception.
    for (AtomType t : {AtomType::Power, AtomType::Damage}) {
        auto* eat = Part<rf::EatPowerCtrl>(P::EatPower, {1.5f, 0});
        AtomCtrl* a = Shoot({1.5f, 0});
        a->SetType(t);
        log->seen.clear();
        ASSERT_TRUE(RunUntil([&] { return DeathScheduled(a); }, 100)) << engine::EnumName(t);
        Frames(1);
        EXPECT_EQ(log->CountFrom(Evts::AtomDead, a), 1);
        h.scene().Destroy(eat->gameObject());
        Frames(3);
    }
}

// --- accelerator ------------------------------------------------------------------

TEST_F(PartsTest, TheAcceleratorSpeedsUpAndStrengthensWithinTheLimits) {
    // The expected values follow from the default factor 1.5 and the default gain of 1, with
    // limits of 50 for speed and 10 for power. So 4 becomes 6, 40 would become 60 but stops at 50,
    // and 30 becomes 45. A power of 3 becomes 4, and a power of 10 stays at 10 while the speed
    // still grows.
    struct Case {
        float speed;
        int power;
        float speedAfter;
        int powerAfter;
    } cases[] = {{4, 1, 6, 2}, {40, 3, 50, 4}, {4, 10, 6, 10}, {30, 10, 45, 10}};
    for (auto& c : cases) {
        auto* acc = Part<rf::JiaSuCtrl>(P::ModelPrefix + "jiasu", {1.5f, 0});
        AtomCtrl* a = Shoot({1.5f, 0}, c.power, c.speed);
        log->seen.clear();
        // Waiting for the message instead of a fixed time makes the checks below read the atom as
        // it is just after the hit.
        ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomJiaSu) > 0; }, 100)) << c.speed;
        EXPECT_EQ(a->speed, c.speedAfter);
        EXPECT_EQ(a->power, c.powerAfter);
        auto sped = log->Of(Evts::AtomJiaSu);
        ASSERT_EQ(sped.size(), 1u);
        EXPECT_EQ(sped[0].from, acc);
        ASSERT_TRUE(sped[0].hasPos);
        EXPECT_NEAR(glm::distance(sped[0].pos, glm::vec3(1.5f, 0, 0)), 0.0f, 1e-5f);
        EXPECT_EQ(a->Direct(), glm::vec2(-1, 0));  // and the atom bounces off it as off a wall
        a->Dead(0);
        h.scene().Destroy(acc->gameObject());
        Frames(3);
    }
}

TEST_F(PartsTest, TheAcceleratorTakesItsFactorAndPowerFromItsSettings) {
    auto* acc = Part<rf::JiaSuCtrl>(P::ModelPrefix + "jiasu", {1.5f, 0});
    // The settings are changed on the live part before the atom arrives. Speed 5 times 2 gives 10
    // and power 2 plus 3 gives 5, both well under the limits, so the result shows the settings and
    // not a cap.
    acc->speedK = 2;
    acc->AddPower = 3;
    AtomCtrl* a = Shoot({1.5f, 0}, 2, 5);
    ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomJiaSu) > 0; }, 100));
    EXPECT_EQ(a->speed, 10);
    EXPECT_EQ(a->power, 5);
}

// --- receiver ---------------------------------------------------------------------

TEST_F(PartsTest, AReceiverCatchesTheAtomAndReportsItsLight) {
    auto* rec = Part<rf::JieShouCtrl>(P::ModelPrefix + "jieshou", {1.5f, 0.5f});
    // The pool starts at 2 and not at 0, so that the total of 9 after catching 7 proves the
    // receiver adds to the pool instead of overwriting it.
    mgr->ResetPower(2);
    AtomCtrl* a = Atom({0, 0.5f}, {1, 0}, 7);
    a->SetPowerType(AtomPowerType::FengMo);
    log->seen.clear();
    ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::PowGet) > 0; }, 100));
    EXPECT_EQ(mgr->PowerHolder(), 9);
    EXPECT_EQ(a->power, 0);
    EXPECT_TRUE(DeathScheduled(a));
    EXPECT_EQ(a->Direct(), glm::vec2(1, 0));  // caught, not bounced
    EXPECT_EQ(log->Count(Evts::AtomChangeDirect), 0);
    auto got = log->Of(Evts::PowGet);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0].caught);
    // The atom's power is already 0 by now, so the message has to carry the amount that was taken;
    // a listener reading the atom would find nothing.
    EXPECT_EQ(got[0].caught->amount, 7);
    EXPECT_EQ(got[0].caught->left, 0);
    EXPECT_EQ(got[0].caught->kind, AtomPowerType::FengMo);
    EXPECT_EQ(got[0].value, 7);
    EXPECT_EQ(got[0].from, rec);
    ASSERT_TRUE(got[0].hasPos);
    EXPECT_NEAR(glm::distance(got[0].pos, glm::vec3(1.5f, 0.5f, 0)), 0.0f, 1e-5f);
    // One more frame is needed before the scheduled death is reported and before the pulse has
    // raised the model's scale.
    Frames(1);
    EXPECT_EQ(log->CountFrom(Evts::AtomDead, a), 1);
    EXPECT_GT(ModelScale(rec), rec->modelViewScaleSrc.x);
}

TEST_F(PartsTest, TheMovingReceiverGlidesToRandomPointsNearTheOriginOnceASecond) {
    auto* rec = Part<rf::JiaoHuaJieShouCtrl>(P::JiaoHuaJieShou, {0, 0});
    // The radius must be set before ResetForRun, since that call picks the first point; otherwise
    // the first target would come from the old radius and could lie more than 2 from the origin.
    rec->r = 2;
    rec->ResetForRun();  // a run's start picks the first point
    Frames(1);
    ASSERT_TRUE(rec->IsMoving());
    std::set<float> xs;
    for (int move = 0; move < 5; ++move) {
        glm::vec3 target = rec->MoveTarget();
        EXPECT_LE(glm::length(glm::vec2(target)), 2.0f);
        EXPECT_EQ(target.z, 0.0f);
        xs.insert(target.x);
        Frames(FramesIn(0.5));  // half way, easing in and out
        EXPECT_GT(glm::distance(rec->transform().position(), target), 1e-4f);
        // A changed target marks the start of the next glide. The part should then still be next
        // to the old target, which is why the distance is compared with the saved value and not
        // with MoveTarget().
        ASSERT_TRUE(RunUntil([&] { return rec->MoveTarget() != target; }, FramesIn(0.6)));
        EXPECT_NEAR(glm::distance(rec->transform().position(), target), 0.0f, 1e-3f);
    }
    // Five different x values show that a new point is drawn for each glide instead of one point
    // being reused.
    EXPECT_EQ(xs.size(), 5u);
    // A shorter interval stops each glide half way.
    rec->moveInterval = 0.5f;
    rec->timer = 0;
    glm::vec3 last = rec->MoveTarget();
    std::vector<int> changedAt;
    // Records the frame numbers at which the target changes. Three seconds at 0.5 s per move give
    // about six changes, and asking for five leaves room for where the first and last ones fall.
    for (int i = 0; i < FramesIn(3.0); ++i) {
        Frames(1);
        // The comma operator puts both actions under the one if; as two statements without braces,
        // last would be updated on each frame regardless of the condition.
        if (rec->MoveTarget() != last) changedAt.push_back(i), last = rec->MoveTarget();
    }
    ASSERT_GE(changedAt.size(), 5u);
    // Starts at 1 because each change is compared with the one before it. One frame of tolerance
    // covers an interval that ends between two frames.
    for (size_t k = 1; k < changedAt.size(); ++k)
        EXPECT_NEAR(changedAt[k] - changedAt[k - 1], FramesIn(0.5), 1);
}

// --- splitter ---------------------------------------------------------------------

TEST_F(PartsTest, TheSplitterBreaksAnAtomIntoOneMoreThanItsPower) {
    // An atom of power n gives n + 1 atoms of power 1, so 3 gives 4. The last column counts
    // AtomDead messages from the split atom: an atom of power 1 leaves without one, while the
    // stronger ones send one.
    struct Case {
        int power;
        int made;
        int deaths;
    } cases[] = {{1, 2, 0}, {3, 4, 1}, {5, 6, 1}};
    for (auto& c : cases) {
        auto* split = Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {1.5f, 0});
        AtomCtrl* a = Shoot({1.5f, 0}, c.power, 6);
        log->seen.clear();
        ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomFenglie) > 0; }, 100)) << c.power;
        // The split atom must be inactive by the time the message is seen, or it would be counted
        // among the new atoms by ActiveAtoms below.
        EXPECT_FALSE(a->gameObject()->activeSelf());
        auto atoms = ActiveAtoms();
        ASSERT_EQ(static_cast<int>(atoms.size()), c.made) << c.power;
        // The uuids have to differ because merging uses the two joined uuids as the key that stops
        // a pair from merging twice in a frame; equal ids would make different pairs look like the
        // same one.
        std::set<std::string> ids;
        for (AtomCtrl* m : atoms) {
            EXPECT_EQ(m->power, 1);
            EXPECT_EQ(m->speed, 6);
            EXPECT_NEAR(glm::length(m->Direct()), 1.0f, 1e-5f);
            EXPECT_TRUE(split->Remembers(m));
            ids.insert(m->uuid);
        }
        EXPECT_EQ(static_cast<int>(ids.size()), c.made);
        // Together with the Remembers checks this shows one entry per new atom, with no duplicates
        // and no entry for the atom that was split.
        EXPECT_EQ(static_cast<int>(split->hited.size()), c.made);
        EXPECT_EQ(log->CountFrom(Evts::AtomDead, a), c.deaths);
        auto splits = log->Of(Evts::AtomFenglie);
        ASSERT_EQ(splits.size(), 1u);
        EXPECT_EQ(splits[0].from, split);
        EXPECT_NEAR(glm::distance(splits[0].pos, glm::vec3(1.5f, 0, 0)), 0.0f, 1e-5f);
        for (AtomCtrl* m : atoms) m->Dead(0);
        h.scene().Destroy(split->gameObject());
        Frames(3);
    }
}

TEST_F(PartsTest, NewAtomsStartOnACircleRoundTheSplitAtom) {
    // The splitter stands at (3, 3), far from the atom at (-2, 2), and FenLie is called directly.
    // That tells the two possible centres apart: the ring has to lie round the atom, not round the
    // splitter.
    auto* split = Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {3, 3});
    Frames(1);
    AtomCtrl* a = Atom({-2, 2}, {0, 0}, 4);
    split->FenLie(a);
    auto atoms = ActiveAtoms();
    ASSERT_EQ(atoms.size(), 5u);
    // Splitter radius plus the split atom's radius (both as configured), times 1.2.
    float ring = (0.35f + rf::kAtomRadius) * 1.2f;
    for (AtomCtrl* m : atoms) {
        // The offset from the split atom's place, divided by the ring radius, is a unit vector, so
        // it can be compared directly with the flight direction of the new atom.
        glm::vec2 off = glm::vec2(m->transform().position()) - glm::vec2(-2, 2);
        EXPECT_NEAR(glm::length(off), ring, 1e-4f);
        EXPECT_NEAR(off.x / ring, m->Direct().x, 1e-4f);  // each flies straight out
        EXPECT_NEAR(off.y / ring, m->Direct().y, 1e-4f);
        EXPECT_NEAR(m->rig2D->position().x, m->transform().position().x, 1e-5f);  // the body is there too
    }
}

TEST_F(PartsTest, AtomsFromFreshClonesKeepTheSpeedTheSplitterGaveThem) {
    // The pool filled in SetUp has to go first, because its atoms would be handed out again and
    // the start-up of a fresh clone would never be exercised.
    reg->pools.erase(rf::AtomCtrl::PoolName);
    Pool(rf::AtomCtrl::PoolName, P::Atom, 0);  // only clones never used
    Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {1.5f, 0});
    AtomCtrl* a = Shoot({1.5f, 0}, 2, 7);
    Frames(1);
    // The shot atom is a fresh clone as well, so its speed is set again after its first frame;
    // this way it surely reaches the splitter at 7, the speed the new atoms are expected to take
    // over.
    a->SetSpeed(7);
    ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomFenglie) > 0; }, 100));
    Frames(1);  // their start-up step changes nothing
    auto atoms = ActiveAtoms();
    ASSERT_EQ(atoms.size(), 3u);
    for (AtomCtrl* m : atoms) EXPECT_EQ(m->speed, 7);
}

TEST_F(PartsTest, TheSplitterForgetsItsAtomsAfterTwoTenthsOfASecond) {
    auto* split = Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {1.5f, 0});
    Shoot({1.5f, 0}, 2);
    ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomFenglie) > 0; }, 100));
    // The entry's own time is the reference, not the moment the test noticed the message, so the
    // measured age does not depend on when RunUntil looked.
    float t0 = split->hited.front().time;
    ASSERT_EQ(split->hited.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return split->hited.empty(); }, 100));
    float forgotAfter = Now() - t0;
    // The entries go on the first frame after their age has passed 0.2 s. The age is therefore
    // strictly above 0.2 and at most about one frame more, with 5 ms of slack.
    EXPECT_GT(forgotAfter, 0.2f);
    EXPECT_LT(forgotAfter, 0.2 + kFrame + 0.005);
}

TEST_F(PartsTest, AnAtomTheSplitterMadeIsNotSplitAgainWhileRemembered) {
    auto* split = Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {1.5f, 0});
    Shoot({1.5f, 0}, 1);
    ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomFenglie) > 0; }, 100));
    // Send one of the new atoms straight back into the splitter (its twin out of the way).
    auto made = ActiveAtoms();
    ASSERT_EQ(made.size(), 2u);
    AtomCtrl* m = made[0];
    made[1]->gameObject()->SetActive(false);
    // From one unit above at speed 10 the atom needs at most 0.1 s to reach the splitter, well
    // inside the 0.2 s for which it is remembered.
    m->PlaceAt({1.5f, 1.0f, 0});
    m->SetDirect({0, -1});
    m->SetSpeed(10);
    // The contact itself is asserted; without it, an atom that missed the splitter would also
    // leave the message count at 1 and the test would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return m->Hiting.get() == split->gameObject(); }, 10));
    EXPECT_LT(Now() - split->hited.front().time, 0.2f);
    Frames(2);
    EXPECT_EQ(log->Count(Evts::AtomFenglie), 1);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->power, 1);
}

TEST_F(PartsTest, ASplitterThatRemembersMoreThanTenAtomsIgnoresTouches) {
    struct Case {
        // The limit lies between the two cases: with 10 remembered atoms a touch still splits,
        // with 11 it is ignored.
        int remembered;
        bool splits;
    } cases[] = {{10, true}, {11, false}};
    for (auto& c : cases) {
        auto* split = Part<rf::FenLieCtrl>(P::ModelPrefix + "fenlie", {1.5f, 0});
        Frames(1);
        std::vector<AtomCtrl*> parked;
        for (int i = 0; i < c.remembered; ++i) {
            // Real atoms are parked far from the flight line, one unit apart, so they fill the
            // memory without meeting the shot atom or each other.
            parked.push_back(Atom({-20.0f - i, 20}, {0, 0}));
            // A time 10 s in the future keeps the entry's age negative, so the 0.2 s rule cannot
            // drop it while the shot atom is on its way.
            split->hited.push_back({parked.back(), Now() + 10});  // remembered for long
        }
        AtomCtrl* a = Shoot({1.5f, 0}, 2);
        log->seen.clear();
        // Either outcome ends the wait: an ignored touch leaves the atom active with Hiting set,
        // while a split deactivates it. The checks below then tell the two apart.
        RunUntil([&] { return a->Hiting.get() != nullptr || !a->gameObject()->activeSelf(); }, 100);
        Frames(2);
        EXPECT_EQ(log->Count(Evts::AtomFenglie), c.splits ? 1 : 0) << c.remembered;
        EXPECT_EQ(a->gameObject()->activeSelf(), !c.splits) << c.remembered;
        EXPECT_EQ(ModelScale(split) > split->modelViewScaleSrc.x, c.splits)
            << c.remembered;  // an ignored touch does not pulse
        split->hited.clear();
        for (auto* p : parked) p->Dead(0);
        // Which atoms are left depends on the case, either the new ones or the unsplit one, so
        // whatever is still active is retired.
        for (auto* m : ActiveAtoms()) m->Dead(0);
        h.scene().Destroy(split->gameObject());
        Frames(3);
    }
}

// --- Damage atoms -------------------------------------------------------------------

TEST_F(PartsTest, DamageAtomsAreLeftAloneBySplittersAcceleratorsReceiversAndLenses) {
    // The splitter is the odd one out: it pulses when a Damage atom touches it but does not split
    // it. The other parts listed do not even pulse.
    struct Case {
        std::string path;
        bool pulses;
    } cases[] = {
        {P::ModelPrefix + "fenlie", true},    {P::ModelPrefix + "jiasu", false},
        {P::ModelPrefix + "jieshou", false},  {P::ModelPrefix + "tj_jq", false},
        {P::ModelPrefix + "tj_fenmo", false},
    };
    for (auto& c : cases) {
        auto* part = Part<rf::IRongLuObjBase>(c.path, {1.5f, 0});
        AtomCtrl* a = Shoot({1.5f, 0}, 2, 4);
        a->SetType(AtomType::Damage);
        log->seen.clear();
        float top = 0;
        // There is no message to wait for when nothing is supposed to happen, so a fixed number of
        // frames is run and the highest scale in that time is kept.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            top = std::max(top, ModelScale(part));
        }
        EXPECT_EQ(a->power, 2) << c.path;
        EXPECT_EQ(a->speed, 4) << c.path;
        EXPECT_EQ(a->powerType, AtomPowerType::Normal) << c.path;
        EXPECT_TRUE(a->gameObject()->activeSelf()) << c.path;
        EXPECT_FALSE(DeathScheduled(a)) << c.path;
        EXPECT_EQ(mgr->PowerHolder(), 0) << c.path;
        for (Evts e : {Evts::AtomFenglie, Evts::AtomJiaSu, Evts::PowGet, Evts::TouJing_ZQ, Evts::TouJing_FM})
            EXPECT_EQ(log->Count(e), 0) << c.path;
        EXPECT_EQ(top > part->modelViewScaleSrc.x, c.pulses) << c.path;
        a->Dead(0);
        h.scene().Destroy(part->gameObject());
        Frames(3);
    }
}

// --- lenses -----------------------------------------------------------------------

TEST_F(PartsTest, AnAtomFliesThroughALensUnturnedAndStronger) {
    auto* lens = Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {1.5f, 0});
    AtomCtrl* a = Shoot({1.5f, 0}, 2);
    // Waiting until the atom is a full unit beyond the lens makes sure that the whole crossing is
    // over before power, course and message count are read.
    ASSERT_TRUE(RunUntil([&] { return a->transform().position().x > 2.5f; }, 200));
    EXPECT_EQ(a->power, 3);
    EXPECT_EQ(a->Direct(), glm::vec2(1, 0));
    auto seen = log->Of(Evts::TouJing_ZQ);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].from, lens);
    EXPECT_NEAR(glm::distance(seen[0].pos, glm::vec3(1.5f, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(PartsTest, StrengtheningLensesShareTheAtomsCooldown) {
    struct Case {
        // The second lens has not been used before, yet at a gap of 0.3 it adds nothing, so the
        // cooldown must travel with the atom and not with the lens. At 0.8 the atom arrives after
        // the cooldown has run out and gains from both: 1 becomes 3.
        float gap;  // between two lenses across the atom's way
        int gained;
    } cases[] = {{0.3f, 1}, {0.8f, 2}};
    for (auto& c : cases) {
        auto* l1 = Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {1.0f, 0});
        auto* l2 = Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {1.0f + c.gap, 0});
        // Turned by 90 degrees the lenses stand across the flight path, so the gap between their
        // centres is the way flown between the two touches.
        for (auto* l : {l1, l2}) l->transform().SetEulerAngles({0, 0, 90});
        AtomCtrl* a = Atom({0, 0}, {1, 0}, 1);
        ASSERT_TRUE(RunUntil([&] { return a->transform().position().x > 2.5f; }, 200));
        EXPECT_EQ(a->power, 1 + c.gained) << c.gap;
        a->Dead(0);
        h.scene().Destroy(l1->gameObject());
        h.scene().Destroy(l2->gameObject());
        Frames(3);
    }
}

TEST_F(PartsTest, ALensCrossedTwiceWithinItsCooldownAddsOnceButPulsesTwice) {
    // Lens and atom stand far apart, so physics adds no touches of its own and the direct calls
    // below are the only ones.
    auto* lens = Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {3, 3});
    AtomCtrl* a = Atom({-3, -3}, {0, 0}, 1);
    Frames(1);
    float src = lens->modelViewScaleSrc.x;
    lens->OnTriggerEnter2D(a->coll.get());
    Frames(FramesIn(0.05));
    lens->OnTriggerEnter2D(a->coll.get());  // 0.05 s later
    EXPECT_EQ(a->power, 2);
    // The pulses last 0.2 s: the first ran from 0 to 0.2 s, the second runs from 0.05 to 0.25 s.
    // At 0.22 s the model is still raised, and at 0.27 s it is back at rest.
    Frames(FramesIn(0.17));  // 0.22 s after the first pass: only the second pulse is still on
    EXPECT_GT(ModelScale(lens), src);
    Frames(FramesIn(0.05));
    EXPECT_EQ(ModelScale(lens), src);
    EXPECT_EQ(log->Count(Evts::TouJing_ZQ), 1);
    // The lens's own cd sets the cooldown: 0.27 s after the first use is too soon for 0.5 s.
    lens->cd = 0.5f;
    lens->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 2);
    // Now 0.57 s have passed since the first use, so power rises to 3. The refused touch at 0.27 s
    // did not restart the cooldown; if it had, only 0.3 s would have passed and this touch would
    // be refused too.
    Frames(FramesIn(0.3));
    lens->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 3);
    // The count starts again from the accepted touch at 0.57 s: after 0.3 s the lens still
    // refuses, and after 0.55 s it adds once more.
    Frames(FramesIn(0.3));
    lens->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 3);
    Frames(FramesIn(0.25));
    lens->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 4);
}

// A lens replaces the light whatever it was before. This differs from merging, where FengMo wins
// over TuLong: here the tj_tulong lens turns a FengMo atom into TuLong.
TEST_F(PartsTest, SealAndSlayerLensesGiveTheirLightOutright) {
    struct Case {
        const char* id;
        AtomPowerType before, after;
        Evts msg;
        glm::vec4 color;
    } cases[] = {
        {"tj_fenmo", AtomPowerType::Normal, AtomPowerType::FengMo, Evts::TouJing_FM, {1, 0, 0, 1}},
        {"tj_fenmo", AtomPowerType::TuLong, AtomPowerType::FengMo, Evts::TouJing_FM, {1, 0, 0, 1}},
        {"tj_tulong",
         AtomPowerType::FengMo,
         AtomPowerType::TuLong,
         Evts::TouJing_TJ,
         {1, 0.92156863f, 0.015686275f, 1}},
    };
    for (auto& c : cases) {
        auto* lens = Part<rf::TouJing>(P::ModelPrefix + c.id, {1.5f, 0});
        AtomCtrl* a = Shoot({1.5f, 0}, 3);
        a->SetPowerType(c.before);
        log->seen.clear();
        ASSERT_TRUE(RunUntil([&] { return a->transform().position().x > 2.5f; }, 200)) << c.id;
        EXPECT_EQ(a->powerType, c.after) << c.id;
        // The view array is indexed by the numeric value of the power type, so the order of the
        // enum and the order of the views must agree.
        EXPECT_TRUE(a->view[static_cast<size_t>(c.after)]->activeSelf());
        EXPECT_EQ(a->power, 3) << c.id;
        EXPECT_EQ(a->Direct(), glm::vec2(1, 0)) << c.id;
        EXPECT_EQ(log->Count(c.msg), 1) << c.id;
        EXPECT_EQ(log->Of(c.msg)[0].from, lens);
        EXPECT_EQ(lens->spriteRenderer->color, c.color) << c.id;
        a->Dead(0);
        h.scene().Destroy(lens->gameObject());
        Frames(3);
    }
}

TEST_F(PartsTest, ALensIsColouredByItsLightAndPlainLightKeepsTheColour) {
    auto* jq = Part<rf::TouJing>(P::ModelPrefix + "tj_jq", {0, 3});
    auto* tl = Part<rf::TouJing>(P::ModelPrefix + "tj_tulong", {0, -3});
    // Read from the model before the first frame runs, so that the comparison after it would
    // reveal a colour changed during start-up.
    glm::vec4 before = jq->modelView->GetComponent<engine::SpriteRenderer>()->color;
    Frames(1);
    EXPECT_EQ(jq->spriteRenderer->color, before);
    EXPECT_EQ(tl->spriteRenderer->color, glm::vec4(1, 0.92156863f, 0.015686275f, 1));
    engine::SpriteRenderer* sr = jq->spriteRenderer.get();
    // A colour that none of the light types uses, so that any write made for Normal would show up.
    sr->color = glm::vec4(0.1f, 0.2f, 0.3f, 0.4f);
    rf::TouJing::SetColorByType(sr, AtomPowerType::Normal);
    EXPECT_EQ(sr->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    rf::TouJing::SetColorByType(sr, AtomPowerType::FengMo);
    EXPECT_EQ(sr->color, glm::vec4(1, 0, 0, 1));
    rf::TouJing::SetColorByType(nullptr, AtomPowerType::FengMo);  // nothing to colour
}

// --- multiplier -------------------------------------------------------------------

TEST_F(PartsTest, TheMultiplierDoublesEvenPowersOnceASecondAndDestroysOddOnes) {
    // The direct calls make the touch times exact. The power goes from 4 to 8 at once, stays at 8
    // at 0.5 s and 0.95 s, and at 1.05 s would double to 16 but stops at the limit of 10.
    auto* mul = Part<rf::YongGanCtrl>(P::YongGan, {3, 3});
    AtomCtrl* a = Atom({-3, -3}, {0, 0}, 4);
    Frames(1);
    mul->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 8);
    Frames(FramesIn(0.5));  // 0.5 s later: still resting
    mul->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 8);
    Frames(FramesIn(0.45));  // 0.95 s
    mul->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 8);
    Frames(FramesIn(0.1));  // 1.05 s: doubled again, up to the limit
    mul->OnTriggerEnter2D(a->coll.get());
    EXPECT_EQ(a->power, 10);

    // Odd powers are fatal for both atom types. The power stays at 3, so the atom is destroyed
    // without being doubled first.
    for (AtomType t : {AtomType::Power, AtomType::Damage}) {
        AtomCtrl* odd = Atom({-2, -3}, {0, 0}, 3);
        odd->SetType(t);
        log->seen.clear();
        mul->OnTriggerEnter2D(odd->coll.get());
        EXPECT_EQ(odd->power, 3);
        EXPECT_TRUE(DeathScheduled(odd));
        Frames(1);
        EXPECT_EQ(log->CountFrom(Evts::AtomDead, odd), 1);
        Frames(3);
    }
    // Unlike the accelerator and the strengthening lens, the multiplier also works on Damage
    // atoms: 2 becomes 4.
    AtomCtrl* dmg = Atom({-1, -3}, {0, 0}, 2);
    dmg->SetType(AtomType::Damage);
    mul->OnTriggerEnter2D(dmg->coll.get());
    EXPECT_EQ(dmg->power, 4);
    EXPECT_EQ(log->Count(Evts::AtomJiaSu) + log->Count(Evts::TouJing_ZQ), 0);  // it sends nothing
}

TEST_F(PartsTest, AnAtomFliesThroughTheMultiplierUnturned) {
    Part<rf::YongGanCtrl>(P::YongGan, {1.5f, 0});
    AtomCtrl* a = Shoot({1.5f, 0}, 2);
    // The same effect on real physics: one crossing doubles 2 to 4 exactly once, and the atom
    // comes out on the far side with its course unchanged.
    ASSERT_TRUE(RunUntil([&] { return a->transform().position().x > 2.5f; }, 200));
    EXPECT_EQ(a->power, 4);
    EXPECT_EQ(a->Direct(), glm::vec2(1, 0));
}

}  // namespace
