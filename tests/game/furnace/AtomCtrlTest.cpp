/*
 * Checks one atom at a time in a test furnace: first the rules of its own state, then what contact
 * with a collider does to it. Setters are checked directly on the atom, while deaths and turns are
 * read from the fixture's event log, usually after more frames have run. Frames last 0.01 s, and
 * many tests count them to land just before or just after a time limit. Where events are counted,
 * the log is cleared after the set-up so that only the action under test shows. Atoms come from a
 * pool, so a later atom may be the same object as one that died.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "FurnaceFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/units/Bufferable.h"
#include "framework/units/DamageOnHit.h"
#include "framework/units/Killable.h"
#include "game/furnace/DigitLabel.h"

namespace {

using furnacetest::FurnaceTest;

// 8-4-4-4-12 lowercase hex digits, version 4, RFC 4122 variant.
bool IsGuidForm(const std::string& s) {
    // The length test comes first because the fixed positions below are indexed without further
    // checks. Dashes must stand at 8, 13, 18 and 23 and nowhere else. Position 14 holds the
    // version digit and 19 the variant, whose top two bits are 10, which leaves 8, 9, a or b.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = s[i];
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return s[14] == '4' && std::string("89ab").find(s[19]) != std::string::npos;
}
using rf::AtomCtrl;
using rf::AtomPowerType;
using rf::AtomType;
using rf::Evts;

class AtomTest : public FurnaceTest {};

// Each write is cut to MaxPower, and the label and the size follow the stored value, not the
// written one. The scale is 1 + power / 10 whatever the maximum: writing 9 with a maximum of 8
// stores 8 and gives 1.8. MaxPower is a plain field, so it is set before the write that it has to
// limit.
TEST_F(AtomTest, PowerIsLimitedShownAndSizesTheAtom) {
    struct Case {
        int maxPower, write, stored;
        const char* label;
        float scale;
    } cases[] = {
        {10, 12, 10, "10", 2.0f}, {10, 1, 1, "1", 1.1f}, {10, 0, 0, "0", 1.0f},
        {8, 9, 8, "8", 1.8f},     {10, 7, 7, "7", 1.7f},
    };
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    for (auto& c : cases) {
        a->MaxPower = c.maxPower;
        a->SetPower(c.write);
        EXPECT_EQ(a->Power(), c.stored) << c.write;
        EXPECT_EQ(a->txtPower->text(), c.label) << c.write;
        EXPECT_NEAR(a->transform().localScale().x, c.scale, 1e-6f) << c.write;
        EXPECT_EQ(a->transform().localScale().x, a->transform().localScale().z);
    }
}

// A direction is stored with length 1, so (3, 4) becomes (0.6, 0.8). Very short vectors become
// zero instead of being scaled up: (-5e-6, 5e-6) is about 7e-6 long, and normalising it would turn
// rounding noise into full-speed flight.
TEST_F(AtomTest, DirectionIsNormalisedAndTinyOnesStandStill) {
    struct Case {
        glm::vec2 write, stored;
    } cases[] = {
        {{3, 4}, {0.6f, 0.8f}}, {{0, -2}, {0, -1}},        {{0, 0}, {0, 0}},
        {{1e-6f, 0}, {0, 0}},   {{-5e-6f, 5e-6f}, {0, 0}},
    };
    AtomCtrl* a = Atom({0, 0}, {1, 0});
    for (auto& c : cases) {
        a->SetDirect(c.write);
        EXPECT_NEAR(a->Direct().x, c.stored.x, 1e-6f);
        EXPECT_NEAR(a->Direct().y, c.stored.y, 1e-6f);
    }
    // A zero direction leaves the atom where it is.
    a->SetDirect({0, 0});
    glm::vec3 before = a->transform().position();
    Frames(20);
    EXPECT_NEAR(glm::distance(a->transform().position(), before), 0.0f, 1e-4f);
}

// The limit is 50 until changed, and SetSpeed applies whatever MaxSpeed holds at that moment. The
// values 19 and 21 test both sides of the lowered limit of 20.
TEST_F(AtomTest, SpeedIsLimitedByMaxSpeed) {
    AtomCtrl* a = Atom({0, 0}, {1, 0});
    a->SetSpeed(80);
    EXPECT_EQ(a->Speed(), 50);
    a->MaxSpeed = 20;
    a->SetSpeed(19);
    EXPECT_EQ(a->Speed(), 19);
    a->SetSpeed(21);
    EXPECT_EQ(a->Speed(), 20);
}

TEST_F(AtomTest, AFreeAtomFliesStraightAtItsSpeed) {
    WarmAtoms(1);
    AtomCtrl* a = Atom({0, 0}, {3, 4});
    a->SetSpeed(5);
    Frames(1);  // the first frame sets the move that the next step carries out
    glm::vec3 start = a->transform().position();
    Frames(FramesIn(0.5));
    glm::vec3 moved = a->transform().position() - start;
    // Speed 5 for half a second covers 2.5 units, split by the direction (0.6, 0.8) into 1.5 and
    // 2.0. One frame is worth 0.05 units along the path, so the tolerance of 0.03 notices a lost
    // step in y.
    EXPECT_NEAR(moved.x, 0.6f * 2.5f, 0.03f);
    EXPECT_NEAR(moved.y, 0.8f * 2.5f, 0.03f);
}

TEST_F(AtomTest, PlacingAnAtomMovesItsBodyAndDropsTheMoveItWasMaking) {
    WarmAtoms(1);
    AtomCtrl* a = Atom({0, 0}, {1, 0});
    Frames(3);  // flying, with its next move asked for
    a->PlaceAt({5, 5, 0});
    // Read before any frame runs: the body itself has to be moved at once, not only the transform.
    EXPECT_EQ(a->rig2D->position(), glm::vec2(5, 5));
    Frames(1);  // one step of flight from there, no pull back toward the old path
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(5, 5, 0)), 0.0f, a->speed * kFrame + 1e-3);
    Frames(10);
    // The old path ran along y = 0, so staying at y = 5 shows that nothing of the earlier move is
    // left, while the growing x shows that the atom still flies.
    EXPECT_NEAR(a->transform().position().y, 5.0f, 1e-4f);
    EXPECT_GT(a->transform().position().x, 5.2f);
}

// Writes the body's velocity directly, past SetSpeed, so the atom has to correct it during the
// frame. The length of (300, 400) is 500 and is cut to 50; the ratio of 0.75 shows that both parts
// shrink together and the heading is kept.
TEST_F(AtomTest, TheBodysVelocityIsKeptUnderMaxSpeed) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    Frames(1);
    a->rig2D->SetVelocity({300, 400});
    Frames(1);
    EXPECT_NEAR(glm::length(a->rig2D->velocity()), 50.0f, 1e-3f);
    EXPECT_NEAR(a->rig2D->velocity().x / a->rig2D->velocity().y, 0.75f, 1e-4f);
}

// Reset renews the identity, creation time, speed, look and name, and powerType goes back to
// Normal. Power, type and MaxPower stay, and so do the cooldown marks: a key used before the reset
// is still on record after it. The atom is given values unlike the defaults first, or a Reset that
// did nothing could pass.
TEST_F(AtomTest, ResetMakesAFreshAtomAndKeepsPowerTypeAndLimits) {
    AtomCtrl* a = Atom({0, 0}, {1, 0}, 3);
    a->MaxPower = 7;
    a->SetType(AtomType::Damage);
    a->SetPowerType(AtomPowerType::TuLong);
    a->SetSpeed(9);
    a->SetTigger("ZengQiang");
    std::string oldId = a->uuid;
    // Lets the clock move on, so a creatTime equal to Now() must have been written by Reset and
    // not at creation.
    Frames(5);
    a->Reset();
    EXPECT_FLOAT_EQ(a->creatTime, Now());
    EXPECT_NE(a->uuid, oldId);
    EXPECT_TRUE(IsGuidForm(a->uuid)) << a->uuid;
    EXPECT_EQ(a->powerType, AtomPowerType::Normal);
    EXPECT_TRUE(a->view[0]->activeSelf());
    EXPECT_FALSE(a->view[2]->activeSelf());
    EXPECT_EQ(a->speed, a->InitSpeed);
    EXPECT_EQ(a->gameObject()->name(), "Atom");
    EXPECT_EQ(a->power, 3);
    EXPECT_EQ(a->type, AtomType::Damage);
    EXPECT_EQ(a->MaxPower, 7);
    EXPECT_EQ(a->LastTimeMap.count("ZengQiang"), 1u);
    EXPECT_EQ(a->Hiting.get(), nullptr);
}

// No frame passes between the resets, so an id made from the game clock alone would repeat and the
// set would hold fewer than 50.
TEST_F(AtomTest, EveryResetGivesANewIdentity) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        a->Reset();
        ids.insert(a->uuid);
    }
    EXPECT_EQ(ids.size(), 50u);
}

// On the editor platform the name is built from type, power and power type, and each of the
// setters used here refreshes it. On Android SetPower leaves the name alone. Reset comes before
// the switch of platform so that the last check starts from the plain "Atom".
TEST_F(AtomTest, DevelopmentRunsNameTheAtomAfterItsStateAndPhonesDoNot) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    a->SetPower(3);
    a->SetPowerType(AtomPowerType::FengMo);
    EXPECT_EQ(a->gameObject()->name(), "Power_3_FengMo");
    a->SetType(AtomType::Damage);
    EXPECT_EQ(a->gameObject()->name(), "Damage_3_FengMo");
    a->Reset();  // its last step renames the object
    EXPECT_EQ(a->gameObject()->name(), "Atom");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    a->SetPower(5);
    EXPECT_EQ(a->gameObject()->name(), "Atom");
}

// The numeric value of the power type is the index into view, so the order of the enum and the
// order of the views must stay in step. Normal comes last in the loop to show that the two special
// looks are also switched off again.
TEST_F(AtomTest, ThePowerTypeShowsItsOwnLookOnly) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    ASSERT_EQ(a->view.size(), 3u);
    for (AtomPowerType t : {AtomPowerType::FengMo, AtomPowerType::TuLong, AtomPowerType::Normal}) {
        a->SetPowerType(t);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(a->view[i]->activeSelf(), i == static_cast<size_t>(t))
                << engine::EnumName(t) << " view " << i;
    }
    a->SetPowerType(AtomPowerType::TuLong);
    a->SetType(AtomType::Damage);  // keeps showing the current light
    EXPECT_TRUE(a->view[2]->activeSelf());
}

// Tags are compared exactly as spelled: "Recriver" lets the atom in, while "Receiver" turns it
// like an untagged wall. Changing the spelling in one place only would make receivers reflect
// atoms.
TEST_F(AtomTest, LensesAndReceiversLetAtomsInWithoutTurning) {
    struct Case {
        const char* tag;
        bool turns;
    } cases[] = {{"Lens", false}, {"Recriver", false}, {"Receiver", true}, {"Untagged", true}, {"", true}};
    for (auto& c : cases) EXPECT_EQ(AtomCtrl::IsChangeDirect(c.tag), c.turns) << c.tag;
}

// IsCD is a question with a side effect. False means the key is free, and the call records this
// moment as its new use; true means it is still cooling and records nothing. Asking again and
// again therefore cannot prolong the cooldown. Code that only wants to look must not call it on a
// free key.
TEST_F(AtomTest, ACooldownKeyRefusesUseForItsTimeThenStoresTheNewUse) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    float first = Now();
    EXPECT_FALSE(a->IsCD("k", 0.1f));
    EXPECT_FLOAT_EQ(a->LastTimeMap.at("k"), first);
    Frames(5);  // 0.05 s
    EXPECT_TRUE(a->IsCD("k", 0.1f));
    EXPECT_FLOAT_EQ(a->LastTimeMap.at("k"), first);  // a refusal stores nothing
    Frames(15);                                      // 0.2 s after the first use
    EXPECT_FALSE(a->IsCD("k", 0.1f));
    EXPECT_FLOAT_EQ(a->LastTimeMap.at("k"), Now());
    // Keys cool down apart, and SetTigger marks a use.
    EXPECT_FALSE(a->IsCD("other", 0.1f));
    // After 0.15 s the 0.1 s cooldown of "k" is over and IsCD alone would answer false. The
    // refusal that follows can only come from the mark SetTigger has just made.
    Frames(15);
    a->SetTigger("k");
    EXPECT_TRUE(a->IsCD("k", 0.1f));
}

TEST_F(AtomTest, TheAgeTestAndThePowerUpDraw) {
    AtomCtrl* a = Atom({0, 0}, {0, 0});
    EXPECT_FALSE(a->canHitOtherAtom());
    // The atom is 0.09 s old after this wait and about 0.12 s after the next, so the age limit is
    // pinned between the two without testing the exact edge, where float rounding could decide.
    Frames(FramesIn(0.09));
    EXPECT_FALSE(a->canHitOtherAtom());
    Frames(FramesIn(0.03));
    EXPECT_TRUE(a->canHitOtherAtom());
    // Chances of 0 and 1.01 lie at or beyond the ends of the scale, so the result is certain and
    // the test does not depend on luck.
    EXPECT_FALSE(a->IsPowerUp(0.0f));
    EXPECT_TRUE(a->IsPowerUp(1.01f));
}

// The two ways to die differ in more than time. Dead(0) switches the object off inside the call
// and sends AtomDead with the place of death. Dead(0.5) only stores a due time on the war clock,
// now plus 0.5, and when that passes the atom is gone without any AtomDead event from it.
TEST_F(AtomTest, DeadAtOnceAnnouncesTheDeathAndLeavesAtOnceAWaitOnlySchedulesIt) {
    AtomCtrl* a = Atom({1, 2}, {0, 0});
    AtomCtrl* b = Atom({-1, 2}, {0, 0});
    Frames(1);
    log->seen.clear();
    a->Dead(0);
    b->Dead(0.5f);
    // Gone from the furnace in the same step: it can touch nothing more.
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(a->IsDead());
    EXPECT_NEAR(b->time2Dead, clock->TimePassedInWar() + 0.5f, 1e-5f);
    Frames(1);
    auto dead = log->Of(Evts::AtomDead);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0].from, a);
    ASSERT_TRUE(dead[0].hasPos);
    EXPECT_NEAR(glm::distance(dead[0].pos, glm::vec3(1, 2, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(dead[0].value, 0);
    EXPECT_FALSE(b->IsDead());
    // 60 frames are 0.6 s, enough to pass the due time of 0.5 s.
    Frames(60);
    EXPECT_TRUE(b->gameObject()->activeSelf() == false || b->IsDead());
    EXPECT_EQ(log->CountFrom(Evts::AtomDead, b), 0);
}

TEST_F(AtomTest, AnAtomKeepsWhatItsCreatorGaveItFreshCloneOrNot) {
    // Which clone of the pool an atom happens to be must not change the run:
    // a fresh clone's start-up step does not reset it again.
    AtomCtrl* a = Atom({0, 0}, {1, 0}, 3);
    a->MaxPower = 9;
    a->SetSpeed(9);
    a->SetPowerType(AtomPowerType::FengMo);
    std::string id = a->uuid;
    Frames(1);
    EXPECT_EQ(a->speed, 9);
    EXPECT_EQ(a->powerType, AtomPowerType::FengMo);
    EXPECT_EQ(a->uuid, id);
    EXPECT_EQ(a->Direct(), glm::vec2(1, 0));
    EXPECT_EQ(a->power, 3);
    EXPECT_EQ(a->MaxPower, 9);
    a->Dead(0);
    Frames(4);
    ASSERT_FALSE(a->gameObject()->activeSelf());
    AtomCtrl* again = Atom({0, 0}, {0, 1}, 2);
    // The pool has to return the atom that just died, or the second half would test another fresh
    // clone. The same checks are then repeated on a reused one.
    ASSERT_EQ(again, a);
    again->SetSpeed(9);
    again->SetPowerType(AtomPowerType::TuLong);
    id = again->uuid;
    Frames(1);
    EXPECT_EQ(again->speed, 9);
    EXPECT_EQ(again->powerType, AtomPowerType::TuLong);
    EXPECT_EQ(again->uuid, id);
}

// --- contacts -----------------------------------------------------------------

class AtomContactTest : public FurnaceTest {
protected:
    void SetUp() override {
        FurnaceTest::SetUp();
        WarmAtoms(4);
    }
};

// A turn mirrors the direction at the contact normal: d - 2(d·n)n. For (0.6, 0.8) against the
// normal (-1, 0), d·n is -0.6, so x becomes 0.6 - 1.2 = -0.6 and y stays 0.8. The speed must not
// change, and one hit must give exactly one event, with the atom as both sender and subject.
TEST_F(AtomContactTest, AWallReflectsTheAtomAtTheSameSpeed) {
    struct Case {
        glm::vec2 wallCenter, wallSize, dir, after;
    } cases[] = {
        {{2, 0}, {1, 6}, {1, 0}, {-1, 0}},                 // head-on, normal (-1, 0)
        {{2, 0}, {1, 6}, {0.6f, 0.8f}, {-0.6f, 0.8f}},     // a glancing blow off a right wall
        {{0, 2}, {6, 1}, {0.6f, 0.8f}, {0.6f, -0.8f}},     // the top
        {{-2, 0}, {1, 6}, {-0.8f, -0.6f}, {0.8f, -0.6f}},  // the left
    };
    for (auto& c : cases) {
        engine::GameObject* wall = Wall(c.wallCenter, c.wallSize);
        AtomCtrl* a = Atom({0, 0}, c.dir);
        a->SetSpeed(6);
        log->seen.clear();
        ASSERT_TRUE(RunUntil([&] { return log->Count(Evts::AtomChangeDirect) > 0; }, 200));
        EXPECT_NEAR(a->Direct().x, c.after.x, 1e-4f);
        EXPECT_NEAR(a->Direct().y, c.after.y, 1e-4f);
        EXPECT_EQ(a->Speed(), 6);
        auto turned = log->Of(Evts::AtomChangeDirect);
        ASSERT_EQ(turned.size(), 1u);
        EXPECT_EQ(turned[0].from, a);
        EXPECT_EQ(turned[0].atom, a);
        EXPECT_TRUE(turned[0].hasPos);
        // It flies off the wall.
        Frames(30);
        EXPECT_GT(glm::distance(glm::vec2(a->transform().position()), c.wallCenter), 1.2f);
        // The atom and the wall are removed before the next case, whose wall stands elsewhere, and
        // a few frames let the removal take effect.
        a->Dead(0);
        h.scene().Destroy(wall);
        Frames(3);
    }
}

TEST_F(AtomContactTest, TaggedCollidersOfLensesAndReceiversDoNotTurnTheAtom) {
    for (const char* tag : {"Lens", "Recriver"}) {
        engine::GameObject* wall = Wall({1.5f, 0}, {1, 4}, tag);
        AtomCtrl* a = Atom({0, 0}, {1, 0});
        log->seen.clear();
        // Hiting is set even though the tag prevents a turn. Waiting for it proves that the atom
        // arrived; without that, the checks below would also pass for an atom that never touched
        // the collider.
        ASSERT_TRUE(RunUntil([&] { return a->Hiting.get() == wall; }, 200)) << tag;
        Frames(30);  // staying in contact well past the guard
        EXPECT_EQ(a->Direct(), glm::vec2(1, 0)) << tag;
        EXPECT_EQ(log->Count(Evts::AtomChangeDirect), 0) << tag;
        a->Dead(0);
        h.scene().Destroy(wall);
        Frames(3);
    }
}

// An atom with a box collider: its flat side meets a wall in two points.
TEST_F(AtomContactTest, AContactOfTwoPointsDoesNotTurnTheAtom) {
    // Builds an atom that differs in its collider shape. No gravity and a frozen rotation keep the
    // box's side parallel to the wall; a tilted box would touch with one corner, give a single
    // contact point and be reflected.
    engine::Templates::Register("Test/BoxAtom", [](engine::GameObject* parent) {
        auto* go = engine::GameObject::Create("BoxAtom", parent);
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetFreezeRotation(true);
        go->AddComponent<engine::BoxCollider2D>(glm::vec2(0.3f));
        go->AddComponent<rf::DamageOnHit>();
        go->AddComponent<rf::Killable>();
        go->AddComponent<rf::Bufferable>();
        go->AddComponent<AtomCtrl>();
        go->SetLayer(rf::AtomLayer());
        return go;
    });
    Pool("BoxAtom", "Test/BoxAtom", 0);
    Wall({1.5f, 0}, {1, 4});
    auto* a = dynamic_cast<AtomCtrl*>(
        reg->GetNewUnit("BoxAtom", rf::UnitForce::G1, furnace, glm::vec3(0.0f), glm::vec3(0.0f), false));
    a->Reset();
    a->SetDirect({1, 0});
    ASSERT_TRUE(RunUntil([&] { return a->Hiting.get() != nullptr; }, 200));
    Frames(30);
    EXPECT_EQ(a->Direct(), glm::vec2(1, 0));
    EXPECT_EQ(log->Count(Evts::AtomChangeDirect), 0);
    // Templates are registered by name outside the fixture, so this one is taken out again by
    // hand.
    engine::Templates::Unregister("Test/BoxAtom");
}

TEST_F(AtomContactTest, ALastingContactReflectsAgainAfterTheGuard) {
    // An atom resting against a wall: every stay report past 0.1 s reflects it again.
    Wall({0.6f, 0}, {1, 4});
    AtomCtrl* a = Atom({0, 0}, {1, 0});
    // At speed 0 the atom cannot fly off after the first turn, so the contact lasts and keeps
    // producing stay reports.
    a->SetSpeed(0.0f);
    // The collider's radius is local, and power changes the atom's scale, so the radius in the
    // world is the product. Placing the centre at 0.1 - r would just touch the wall face; the
    // extra 0.003 makes a small overlap that counts as contact.
    float r = a->coll->radius() * a->transform().localScale().x;
    a->PlaceAt({0.1f - r + 0.003f, 0, 0});  // just into the wall's face at x = 0.1
    log->seen.clear();
    Frames(2);
    ASSERT_NE(a->Hiting.get(), nullptr);
    int first = log->Count(Evts::AtomChangeDirect);
    EXPECT_EQ(first, 1);
    // With the two frames above this makes about 0.07 s of contact, still under the 0.1 s guard.
    Frames(FramesIn(0.05));  // inside the guard, the stay reports turn nothing
    EXPECT_EQ(log->Count(Evts::AtomChangeDirect), first);
    // Contact now lasts about 0.22 s, which leaves roughly a dozen frames past the guard. Asking
    // for four more turns leaves room for how many stay reports the physics step delivers.
    Frames(FramesIn(0.15));  // past 0.1 s: each report turns it again
    EXPECT_GE(log->Count(Evts::AtomChangeDirect), first + 4);
}

}  // namespace
