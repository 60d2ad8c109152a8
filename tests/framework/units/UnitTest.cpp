/*
 * Checks single units, their hit points, their contact damage and the way they travel in messages,
 * with units built by hand instead of taken from a pool. Init binds the companions, builds the
 * state machine and leaves the unit in Stop; events, activation and deactivation then move it
 * between states. A hit draws its damage, lowers the target's hit points at once and queues a
 * message, which the bus delivers in the next frame. Some tests change process-wide settings such
 * as the platform, a layer name or the main camera, so those steps have an order.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "UnitsFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/bus/GameMsg.h"
#include "framework/units/AIBrain.h"
#include "framework/units/UnitMsg.h"
#include "framework/util/CameraHolder.h"

namespace {

using rf::IUnit;
using rf::UnitFsmEnumStatus;
using rf::UnitFsmEvt;
using unitstest::BuildUnitOn;
using unitstest::TestUnit;
using unitstest::Ticker;
using unitstest::UnitsTest;
using S = UnitFsmEnumStatus;
using E = UnitFsmEvt;

// Units placed in the scene by hand, built with Init as the furnace does.
class UnitTest : public UnitsTest {
protected:
    // A unit built here is unknown to the registry, because neither building nor Init registers
    // it.
    TestUnit* Placed(const std::string& name = "Unit") {
        auto* u = BuildUnitOn(h.scene().CreateObject(name));
        u->Init();
        return u;
    }
    // The answer tells whether the state machine accepted the event in its present state.
    bool Send(IUnit* u, E e) { return u->SendEvt(rf::FsmMsg<E>(e)); }
};

TEST_F(UnitTest, InitBuildsTheUnitOnceAndLeavesItStopped) {
    auto* u = Placed();
    EXPECT_EQ(u->id, u->gameObject()->GetInstanceID());
    EXPECT_EQ(u->currFSMStatus, S::Stop);
    ASSERT_NE(u->fsm, nullptr);
    EXPECT_EQ(u->killable->unit.get(), u);
    EXPECT_EQ(u->damageOnHit->unit.get(), u);
    // The address is kept so that a rebuilt machine would be noticed even if it came up in the
    // same state.
    auto* machine = u->fsm.get();
    u->Init();
    EXPECT_EQ(u->fsm.get(), machine) << "built once";
    EXPECT_EQ(u->currFSMStatus, S::Stop);
}

TEST_F(UnitTest, TheStateTableAcceptsOnlyItsTransitions) {
    // The events in reach lead from Stop to the state under test, and each of them must be
    // accepted. For example, Kill then Reset goes from Stop to Dead to Inited, from where Ready
    // leads back to Stop and Move is refused. A refused event leaves the state as it was.
    struct Case {
        std::vector<E> reach;  // from Stop, right after Init
        E evt;
        bool accepted;
        S after;
    } cases[] = {
        {{}, E::Move, true, S::Moving},
        {{}, E::Paralysis, true, S::Uncontrolled},
        {{}, E::Kill, true, S::Dead},
        {{}, E::Ready, false, S::Stop},
        {{}, E::Reset, false, S::Stop},
        {{}, E::Recover, false, S::Stop},
        {{E::Move}, E::Stop, true, S::Stop},
        {{E::Move}, E::Paralysis, true, S::Uncontrolled},
        {{E::Move}, E::Kill, true, S::Dead},
        {{E::Move}, E::Move, false, S::Moving},
        {{E::Paralysis}, E::Recover, true, S::Stop},
        {{E::Paralysis}, E::Kill, true, S::Dead},
        {{E::Paralysis}, E::Move, false, S::Uncontrolled},
        {{E::Kill}, E::Reset, true, S::Inited},
        {{E::Kill}, E::Kill, false, S::Dead},
        {{E::Kill}, E::Ready, false, S::Dead},
        {{E::Kill, E::Reset}, E::Ready, true, S::Stop},
        {{E::Kill, E::Reset}, E::Kill, true, S::Dead},
        {{E::Kill, E::Reset}, E::Move, false, S::Inited},
    };
    int n = 0;
    for (auto& c : cases) {
        // Each row gets a fresh unit, so no state carries over from the row before.
        auto* u = Placed("Unit" + std::to_string(n++));
        for (E e : c.reach) ASSERT_TRUE(Send(u, e));
        S before = u->currFSMStatus;
        EXPECT_EQ(Send(u, c.evt), c.accepted) << engine::EnumName(before) << " + " << engine::EnumName(c.evt);
        EXPECT_EQ(u->currFSMStatus, c.after) << engine::EnumName(before) << " + " << engine::EnumName(c.evt);
        // The unit keeps its own copy of the state beside the machine's, and the two must agree
        // after refused events as well.
        EXPECT_EQ(u->fsm->GetCurrStatus(), c.after);
    }
}

TEST_F(UnitTest, DyingHidesTheModelAndLeavingTheFirstStateReadiesANewLife) {
    auto* u = Placed();
    int revived = 0;
    u->OnRevive = [&](IUnit* who) {
        EXPECT_EQ(who, u);
        ++revived;
    };
    Send(u, E::Kill);
    EXPECT_FALSE(u->model->activeSelf());
    EXPECT_TRUE(u->canDestroy);
    // The model is shown again by hand, because only then would a second entry into Dead be seen
    // to hide it.
    u->model->SetActive(true);
    EXPECT_FALSE(Send(u, E::Kill));
    EXPECT_TRUE(u->model->activeSelf()) << "a refused Kill does not enter Dead again";
    // This stands for a due time left over from the last life. Reset must not be relied on to
    // clear it; that happens when Ready takes the unit out of Inited.
    u->time2Dead = 7;
    Send(u, E::Reset);
    EXPECT_EQ(revived, 1) << "leaving Dead";
    EXPECT_TRUE(u->canDestroy) << "cleared only when Inited is left";
    Send(u, E::Ready);
    EXPECT_FALSE(u->canDestroy);
    EXPECT_EQ(u->time2Dead, 0.0f);
    EXPECT_TRUE(u->model->activeSelf());
    // Revival is reported on leaving either of two states, Dead or Uncontrolled, so recovering
    // from paralysis raises the count to 2.
    Send(u, E::Paralysis);
    Send(u, E::Recover);
    EXPECT_EQ(revived, 2) << "leaving Uncontrolled";
}

TEST_F(UnitTest, OnMoveRunsEveryUpdateWhileMoving) {
    auto* u = Placed();
    int moves = 0;
    u->OnMove = [&](IUnit*) { ++moves; };
    u->OnUpdate();
    Send(u, E::Move);
    u->OnUpdate();
    u->OnUpdate();
    Send(u, E::Stop);
    u->OnUpdate();
    // Four updates ran, but the first came before Move and the last after Stop, which leaves two.
    EXPECT_EQ(moves, 2);
}

TEST_F(UnitTest, ActivationResetsADeadUnitAndDeactivationKillsALivingOne) {
    auto* u = Placed();
    u->gameObject()->SetActive(false);
    EXPECT_EQ(u->currFSMStatus, S::Dead);
    EXPECT_TRUE(u->canDestroy);
    // Activation takes a dead unit only as far as Inited. The step to Stop is a separate one, made
    // here by Try2Ready.
    u->gameObject()->SetActive(true);
    EXPECT_EQ(u->currFSMStatus, S::Inited);
    u->Try2Ready();
    EXPECT_EQ(u->currFSMStatus, S::Stop);
}

// Each row leaves out one companion, and the error must name that one, so that a wrongly built
// template can be traced.
TEST_F(UnitTest, AUnitWithoutItsThreeCompanionsCannotBeBuilt) {
    struct Case {
        const char* missing;
        bool dmg, kill, buf;
    } cases[] = {{"DamageOnHit", false, true, true},
                 {"Killable", true, false, true},
                 {"Bufferable", true, true, false}};
    for (auto& c : cases) {
        auto* go = h.scene().CreateObject(std::string("No") + c.missing);
        if (c.dmg) go->AddComponent<rf::DamageOnHit>();
        if (c.kill) go->AddComponent<rf::Killable>();
        if (c.buf) go->AddComponent<rf::Bufferable>();
        auto* u = go->AddComponent<TestUnit>();
        try {
            u->Init();
            ADD_FAILURE() << c.missing;
        } catch (const engine::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
        }
        // The companions are checked before the state machine is built, so a failed Init leaves no
        // machine behind.
        EXPECT_EQ(u->fsm, nullptr);
    }
}

TEST_F(UnitTest, DevelopmentRunsRefuseAUnitBesideAnEarlierUnit) {
    auto* go = h.scene().CreateObject("Twin");
    auto* first = BuildUnitOn(go);
    // Only the second unit has another one before it on the object, so the first passes the check
    // and the second fails.
    auto* second = go->AddComponent<TestUnit>();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
    EXPECT_NO_THROW(first->Init());
    try {
        second->Init();
        ADD_FAILURE();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "IUnit不能递归包含IUnit");
    }
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // The failed Init did not mark the unit as built, so it can be tried again once the platform
    // no longer asks for the check.
    EXPECT_NO_THROW(second->Init()) << "the phone does not check";
}

TEST_F(UnitTest, CompanionsOfAnActiveUnitAreUpdatedAndBound) {
    auto* go = h.scene().CreateObject("Unit");
    auto* ticker = go->AddComponent<Ticker>();
    auto* child = engine::GameObject::Create("Child", go);
    auto* childTicker = child->AddComponent<Ticker>();
    auto* off = engine::GameObject::Create("Off", go);
    // This has to happen before Init, because Init collects the companions and looks at the active
    // state only then.
    off->SetActive(false);
    auto* offTicker = off->AddComponent<Ticker>();
    auto* u = BuildUnitOn(go);
    u->Init();
    EXPECT_EQ(ticker->boundTo, u);
    EXPECT_EQ(childTicker->boundTo, u);
    EXPECT_EQ(offTicker->boundTo, nullptr) << "inactive objects are skipped";
    u->OnUpdate();
    u->OnUpdatePerSecond();
    EXPECT_EQ(ticker->updates, 1);
    EXPECT_EQ(childTicker->perSecond, 1);
    EXPECT_EQ(offTicker->updates, 0);
    // The unit stands in its own list of updateables. Without skipping itself it would call its
    // own update again without end.
    EXPECT_EQ(u->updates, 1) << "the unit is among its updateables but does not update itself again";
}

TEST_F(UnitTest, AUnitBuiltWhileInactiveUpdatesNoCompanions) {
    auto* go = h.scene().CreateObject("Unit");
    auto* ticker = go->AddComponent<Ticker>();
    auto* u = BuildUnitOn(go);
    go->SetActive(false);
    // The object is inactive at the moment of collecting, so the list stays empty, even without
    // the unit itself. Activating the object afterwards does not collect again.
    u->Init();
    go->SetActive(true);
    u->OnUpdate();
    EXPECT_EQ(ticker->updates, 0);
    EXPECT_TRUE(u->onUpdateables.empty());
}

class RecordingFeedback : public engine::Component, public rf::IUnitFeedback {
public:
    IUnit* bound = nullptr;
    void Init(IUnit* src) override { bound = src; }
};

class TestBrain : public rf::AIBrain {
public:
    std::vector<int> changes, steps;
    void OnAIStatusChange(int s) override { changes.push_back(s); }
    void OnStatusUpdate(int s) override { steps.push_back(s); }
    void OnUpdatePerSecond() override {}
};

TEST_F(UnitTest, FeedbackTablesEvenInactiveOnesAndTheBrainAreBound) {
    auto* go = h.scene().CreateObject("Unit");
    auto* off = engine::GameObject::Create("Off", go);
    // Unlike updateables, feedback tables are collected from inactive objects too, so this one
    // must still be bound.
    off->SetActive(false);
    auto* fb = off->AddComponent<RecordingFeedback>();
    auto* brain = go->AddComponent<TestBrain>();
    auto* u = BuildUnitOn(go);
    // The force is set before Init, so it is already there when the brain is bound and takes it
    // over.
    u->SetTeamForce(rf::UnitForce::G3, false);
    u->Init();
    EXPECT_EQ(fb->bound, u);
    ASSERT_EQ(u->mFeedbackCfg.size(), 1u);
    EXPECT_EQ(u->brain.get(), brain);
    EXPECT_EQ(brain->unit.get(), u);
    EXPECT_EQ(brain->teamForce, rf::UnitForce::G3);
    // One change of status gives one change call, and one update of the unit gives one step with
    // the present status.
    brain->SetAIStatus(4);
    u->OnUpdate();
    EXPECT_EQ(brain->changes, std::vector<int>{4});
    EXPECT_EQ(brain->steps, std::vector<int>{4}) << "the brain is one of the unit's updateables";
}

TEST_F(UnitTest, AttributesAreTheBasePlusEveryAddition) {
    auto* u = Placed();
    u->attribute.attack = 10;
    u->attribute.hp = 100;
    rf::UnitAttribute a, b;
    a.attack = 5;
    b.attack = -2;
    b.skillCD = 3;
    u->AddAttribute(a);
    u->AddAttribute(b);
    // The sum starts from the base, so attack is 10 + 5 - 2 = 13 and skillCD is 0 + 3 = 3. Keeping
    // the base apart lets the total be worked out without counting an addition twice.
    EXPECT_EQ(u->currAtt.attack, 13);
    EXPECT_EQ(u->currAtt.hp, 100);
    EXPECT_EQ(u->currAtt.skillCD, 3);
    EXPECT_EQ(u->attribute.attack, 10) << "the base stays";
}

TEST_F(UnitTest, TheForceLayerCoversEveryNodeOnlyWhenAsked) {
    // The layer is looked up by the name of the force, so a layer called "G2" must exist before
    // one is asked for.
    engine::LayerMask::Define(12, "G2");
    auto* u = Placed();
    auto* child = engine::GameObject::Create("Child", u->gameObject());
    child->SetActive(false);
    auto* grandchild = engine::GameObject::Create("Grandchild", child);
    u->SetTeamForce(rf::UnitForce::G2, false);
    EXPECT_EQ(u->GetForce(), rf::UnitForce::G2);
    // Without the flag only the force changes and the object stays on layer 0.
    EXPECT_EQ(u->gameObject()->layer(), 0);
    u->SetTeamForce(rf::UnitForce::G2, true);
    for (auto* g : {u->gameObject(), u->model.get(), child, grandchild})
        EXPECT_EQ(g->layer(), 12) << g->name();
    EXPECT_THROW(u->SetTeamForce(rf::UnitForce::Box, true), engine::Exception) << "no layer named Box";
    // The layer table is not part of the fixture, so the name is taken out again to keep it from
    // later tests.
    engine::LayerMask::Define(12, "");
}

TEST_F(UnitTest, TheOnScreenTestIsRefreshedEveryThirtiethFrame) {
    auto* camObj = h.scene().CreateObject("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    rf::CameraHolder::MainCamera = camObj->AddComponent<engine::Camera>();
    auto* u = Placed();
    while (engine::Time::frameCount() < 29) h.Frame();
    u->transform().SetPosition({100, 0, 0});
    EXPECT_TRUE(u->IsInScreenByUpdate()) << "frame 29 still holds the first value";
    // A wrong value is planted in the stored answer, so a true result at frame 30 can only come
    // from a new test.
    u->lastInScreen = false;
    u->transform().SetPosition({0, 0, 0});
    h.Frame();
    ASSERT_EQ(engine::Time::frameCount(), 30);
    EXPECT_TRUE(u->IsInScreenByUpdate());
    u->transform().SetPosition({100, 0, 0});
    h.Frame();
    // IsInScreen tests the position at once, while IsInScreenByUpdate repeats the stored answer
    // until the next frame whose number divides by 30. Here they disagree, and at frame 60 they
    // agree again.
    EXPECT_FALSE(u->IsInScreen());
    EXPECT_TRUE(u->IsInScreenByUpdate()) << "frame 31 answers what frame 30 found";
    while (engine::Time::frameCount() < 60) h.Frame();
    EXPECT_FALSE(u->IsInScreenByUpdate());
    // The camera belongs to this test's scene, so the shared pointer must not keep it after the
    // scene is gone.
    rf::CameraHolder::MainCamera = nullptr;
    EXPECT_TRUE(u->IsInScreen()) << "no camera: everything counts as on screen";
}

TEST_F(UnitTest, AForceIsAppliedToTheBody) {
    auto* go = h.scene().CreateObject("Unit");
    go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<engine::CircleCollider2D>(0.5f);
    auto* u = BuildUnitOn(go);
    u->Init();
    // A force changes the velocity only when physics steps, so frames must run before the check.
    // Gravity is off, so any speed along y would come from the force itself.
    u->ForceTo({1, 0, 0}, 50);
    h.Frames(3);
    EXPECT_GT(u->mRigidbody->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(u->mRigidbody->velocity().y, 0.0f);
}

// Hit points.
class KillableTest : public UnitTest {};

TEST_F(KillableTest, DamageLowersHitPointsToZeroAndReportsDeath) {
    struct Case {
        // The stored value stops at zero: 100 - 150 gives 0. Negative damage adds, so 50 with -5
        // becomes 55. A unit already at 0 reports its death again when it is hit.
        int hp, damage;
        bool dies;
        int after;
    } cases[] = {{100, 30, false, 70},
                 {100, 100, true, 0},
                 {100, 150, true, 0},
                 {0, 10, true, 0},
                 {50, -5, false, 55}};
    for (auto& c : cases) {
        auto* u = Placed();
        rf::Killable* k = u->killable.get();
        k->hp = c.hp;
        std::vector<std::string> calls;
        k->OnHpChange = [&](rf::Killable* who, int hp, int max) {
            EXPECT_EQ(who, k);
            calls.push_back("hp " + std::to_string(hp) + "/" + std::to_string(max));
        };
        k->OnDamage = [&](int d, int hp) {
            calls.push_back("damage " + std::to_string(d) + " " + std::to_string(hp));
        };
        k->OnDead = [&] { calls.push_back("dead"); };
        EXPECT_EQ(k->Damage(c.damage), c.dies) << c.hp << " - " << c.damage;
        EXPECT_EQ(k->hp, c.after);
        EXPECT_EQ(k->isDead, c.dies);
        // The order is fixed: new hit points first, then the damage, then the death. The damage is
        // reported as given, so a hit of 150 on 100 hit points reads as 150.
        std::vector<std::string> want{"hp " + std::to_string(c.after) + "/100",
                                      "damage " + std::to_string(c.damage) + " " + std::to_string(c.after)};
        if (c.dies) want.push_back("dead");
        EXPECT_EQ(calls, want);
    }
}

TEST_F(KillableTest, SetHpStoresAtMostTheMaximumButReportsTheValueGiven) {
    auto* k = Placed()->killable.get();
    int reported = -1;
    k->OnHpChange = [&](rf::Killable*, int hp, int) { reported = hp; };
    // The listener gets 150 although 100 is stored, so one that needs the real value must read hp.
    k->SetHp(150, 0);
    EXPECT_EQ(k->hp, 100);
    EXPECT_EQ(reported, 150);
    k->SetHp(40, 0);
    EXPECT_EQ(k->hp, 40);
}

TEST_F(KillableTest, HitPointsComeBackEachSecondAndOnActivation) {
    auto* k = Placed()->killable.get();
    k->attrib.hpUpperSercond = 30;
    k->hp = 50;
    k->OnUpdatePerSecond();
    EXPECT_EQ(k->hp, 80);
    // 80 + 30 would be 110, so the maximum of 100 cuts it off.
    k->OnUpdatePerSecond();
    EXPECT_EQ(k->hp, 100) << "capped at the maximum";
    k->Damage(500);
    k->gameObject()->SetActive(false);
    k->gameObject()->SetActive(true);
    EXPECT_EQ(k->hp, 100);
    EXPECT_FALSE(k->isDead);
    // A hit that uses up exactly all hit points counts as deadly: 100 of 100 kills, 99 leaves one.
    EXPECT_TRUE(k->IsWillDead(100));
    EXPECT_FALSE(k->IsWillDead(99));
}

TEST_F(KillableTest, AKillingHitSchedulesTheUnitsDeath) {
    // The clock is moved off zero so that the expected due time differs from the bare delay of
    // 0.25.
    h.Frames(2);
    auto* u = Placed();
    u->HitBy(nullptr, nullptr, 40, 0.25f);
    EXPECT_EQ(u->time2Dead, 0.0f);
    // The first hit left 60, so this one reaches exactly zero and schedules the death at the
    // present time plus the delay. The null arguments show that a hit needs no attacker.
    u->HitBy(nullptr, nullptr, 60, 0.25f);
    EXPECT_FLOAT_EQ(u->time2Dead, clock->TimePassedInWar() + 0.25f);
}

// Contact damage and the hit message.
struct Hit {
    // The default of -1 is a damage no case here expects, so a field that was not filled would be
    // noticed.
    int damage = -1;
    IUnit *attacker = nullptr, *hit = nullptr, *from = nullptr;
    glm::vec2 pos{-1};
};

class HitRecorder : public rf::IEvtHandle {
public:
    std::vector<Hit> hits;
    void OnEvt(rf::GameMsg* m) override {
        auto hit = rf::ReadUnitHit(*m);
        // Other messages may come on the same topic, so what cannot be read as a hit is skipped.
        if (!hit) return;
        hits.push_back({hit->damage, hit->attacker, hit->target, hit->from, hit->pos});
    }
    bool Enable() override { return true; }
};

class DamageOnHitTest : public UnitTest {
protected:
    HitRecorder rec;
    void SetUp() override {
        UnitTest::SetUp();
        bus->AddEvtListener(&rec);
    }
};

TEST_F(DamageOnHitTest, CriticalHitsFollowTheRateAndTheMessageNamesWhoHitWhom) {
    struct Case {
        int critRate;
        float critK;
        bool credit;
        int damage;
    } cases[] = {{0, 2.5f, false, 10}, {100, 2.5f, false, 25}, {100, 1.99f, true, 19}};
    for (auto& c : cases) {
        rec.hits.clear();
        auto* attacker = Placed("Attacker");
        auto* credited = Placed("Credited");
        auto* target = Placed("Target");
        auto* d = attacker->damageOnHit.get();
        // The range 10 to 11 leaves out its upper end, so the draw is always 10. A rate of 0 never
        // gives a critical hit and 100 always does. The result is cut to a whole number: 10 * 1.99
        // = 19.9 becomes 19.
        d->attrib = {10, 11, c.critRate, c.critK};
        // The credit changes only who is named as attacker. The from field still names the unit
        // that owns the damage component.
        if (c.credit) d->damageFrom = credited;
        d->Hurt(target->killable.get(), {1.5f, -2});
        EXPECT_EQ(target->killable->hp, 100 - c.damage);
        EXPECT_TRUE(rec.hits.empty()) << "delivered by the bus, not inside the hit";
        h.Frame();
        ASSERT_EQ(rec.hits.size(), 1u);
        const Hit& got = rec.hits[0];
        EXPECT_EQ(got.damage, c.damage);
        EXPECT_EQ(got.attacker, c.credit ? static_cast<IUnit*>(credited) : attacker);
        EXPECT_EQ(got.hit, target);
        EXPECT_EQ(got.from, attacker) << "feedback comes from the owner";
        EXPECT_EQ(got.pos, glm::vec2(1.5f, -2));
    }
}

TEST_F(DamageOnHitTest, DamageIsDrawnBelowTheMaximum) {
    auto* attacker = Placed("Attacker");
    auto* target = Placed("Target");
    // 300 hits of at most 5 take 1500, far less than this, so the hit points never reach zero and
    // the difference before and after is the exact damage.
    target->killable->attrib.maxHp = 1000000;
    target->killable->hp = 1000000;
    attacker->damageOnHit->attrib = {3, 6, 0, 1};
    // A fixed seed makes the draws the same in each run, so the checks that 3 and 5 appear cannot
    // fail by chance.
    engine::Random::InitState(7);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 300; ++i) {
        int before = target->killable->hp;
        attacker->damageOnHit->Hurt(target->killable.get(), {0, 0});
        ++seen[static_cast<size_t>(before - target->killable->hp)];
    }
    // Only 3, 4 and 5 may be drawn. The slot for 6 is there to catch an upper end that is wrongly
    // included.
    EXPECT_EQ(seen[0] + seen[1] + seen[2] + seen[6], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[5], 0);
    attacker->damageOnHit->Hurt(nullptr, {0, 0});  // nothing to hurt
}

TEST_F(DamageOnHitTest, ATriggerHurtsRegisteredUnitsOnly) {
    // The attacker: a still trigger. The targets: bodies that drift into it.
    auto* attacker = h.scene().CreateObject("Spikes");
    attacker->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
    auto* spikes = BuildUnitOn(attacker);
    // The damage component asks this registry whether the object it touched is a unit, so the link
    // is needed before any contact.
    spikes->contaner = reg;
    spikes->Init();
    spikes->damageOnHit->attrib = {7, 8, 0, 1};

    auto makeTarget = [&](const std::string& name, float x) {
        auto* go = h.scene().CreateObject(name);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<engine::BoxCollider2D>(glm::vec2(1, 1));
        auto* u = BuildUnitOn(go);
        u->Init();
        return u;
    };
    // At 3 units the boxes start at 2.5, clear of the trigger's radius of 1, so moving them in
    // later makes a new contact.
    auto* registered = makeTarget("Registered", 3.0f);
    auto* stranger = makeTarget("Stranger", -3.0f);
    // Registered by hand, since the unit did not come from a pool. This is the only difference
    // that matters between the two targets.
    reg->TryReg(registered);
    h.Frames(2);
    // The box is 1 wide, so its near side lies at 1.2 - 0.5 = 0.7, inside the radius of 1. That
    // side is also the contact point expected below.
    registered->transform().SetPosition({1.2f, 0, 0});
    stranger->transform().SetPosition({-1.2f, 0, 0});
    h.Frames(4);
    // One hit of 7 in four frames of overlap: the damage comes on entering the trigger, not in
    // each frame.
    EXPECT_EQ(registered->killable->hp, 93);
    EXPECT_EQ(stranger->killable->hp, 100) << "not a registered unit";
    ASSERT_EQ(rec.hits.size(), 1u);
    EXPECT_EQ(rec.hits[0].hit, registered);
    EXPECT_NEAR(rec.hits[0].pos.x, 0.7f, 1e-3f) << "the point of the other collider nearest to the attacker";
    EXPECT_NEAR(rec.hits[0].pos.y, 0.0f, 1e-3f);
}

TEST(UnitPayloadTest, UnitsAreBoxedAsReferencesThatEmptyWhenTheUnitGoes) {
    rftest::Headless h;
    auto* go = h.scene().CreateObject("Unit");
    auto* u = go->AddComponent<TestUnit>();
    std::any boxed = rf::AnyUnit(u);
    EXPECT_EQ(rf::UnitFromAny(boxed), u);
    // A null unit becomes an empty box, and an empty box reads back as null, so a hit without an
    // attacker needs no special value.
    EXPECT_FALSE(rf::AnyUnit(nullptr).has_value());
    EXPECT_EQ(rf::UnitFromAny(std::any()), nullptr);
    {
        // A payload of another type is no unit, and said so: a bare pointer
        // could outlive its unit, so it is never followed.
        rftest::LogCapture log;
        EXPECT_EQ(rf::UnitFromAny(std::any(static_cast<IUnit*>(u))), nullptr);
        EXPECT_EQ(rf::UnitFromAny(std::any(42)), nullptr);
        EXPECT_EQ(log.Count("a unit payload of the wrong type"), 2);
    }
    // Destroy takes effect with the frame, so the box is read after one has run. DestroyImmediate
    // further down needs no frame.
    h.scene().Destroy(go);
    h.Frame();
    EXPECT_EQ(rf::UnitFromAny(boxed), nullptr);

    // A unit made after it may take the same slot: the old box still reads as
    // empty and the new one as the new unit.
    auto* next = h.scene().CreateObject("Next")->AddComponent<TestUnit>();
    // The new unit gets its own box, so each box can be checked against the unit it was made for.
    std::any nextBoxed = rf::AnyUnit(next);
    EXPECT_EQ(rf::UnitFromAny(boxed), nullptr);
    EXPECT_EQ(rf::UnitFromAny(nextBoxed), next);
    // A destroyed unit reads as empty before its memory goes at the end of the frame.
    h.scene().DestroyImmediate(next->gameObject());
    EXPECT_EQ(rf::UnitFromAny(nextBoxed), nullptr);
}

}  // namespace
