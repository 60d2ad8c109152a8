/*
 * Runs weapons through their firing cycle on a headless scene, stepping frames and reading the
 * weapon's status and the game clock. Fire moves a weapon from Standby to Charge and leaves a
 * deferred entry on the clock; when that falls due the weapon shoots, cools down and returns to
 * Standby. The second fixture builds on the first and mounts several weapons on one ship, so that
 * a skill can be followed through the group to each weapon. Both share one projectile unit and the
 * clock that the base fixture creates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "framework/units/WeaponBase.h"
#include "framework/units/WeaponGroup.h"
#include "support/LogCapture.h"

namespace {

using rf::IUnit;
using rf::SkillId;
using rf::WeaponBase;
using rf::WeaponFsmEnumStatus;
using rf::WeaponFsmEvt;
using unitstest::TestUnit;
using unitstest::UnitsTest;
using W = WeaponFsmEnumStatus;

class WeaponTest : public UnitsTest {
protected:
    TestUnit* shell = nullptr;
    void SetUp() override {
        UnitsTest::SetUp();
        shell = h.scene().CreateObject("Shell")->AddComponent<TestUnit>();
    }
    // The projectile is set before Init, so a test that wants a weapon without one clears it
    // afterwards.
    WeaponBase* Gun(const std::string& name = "Gun", float charge = 0.5f, float cd = 2.0f) {
        auto* w = h.scene().CreateObject(name)->AddComponent<WeaponBase>();
        w->chargeTime = charge;
        w->cdtime = cd;
        w->srcZd = shell;
        w->Init();
        return w;
    }
    // Frames until the weapon's status is s; the clock reading then.
    float ClockWhen(WeaponBase* w, W s, int maxFrames = 2000) {
        // The status is tested before each step, so a weapon already in s costs no frame. If s is
        // not reached within maxFrames the clock is still returned, and the caller's own time
        // check has to catch it.
        for (int i = 0; i < maxFrames && w->WeaponStatus != s; ++i) h.Frame();
        return clock->TimePassedInWar();
    }
};

TEST_F(WeaponTest, OneCycleChargesShootsAndCoolsDownOnTheGameClock) {
    WeaponBase* w = Gun();
    EXPECT_EQ(w->fsm->GetCurrStatusObj(), nullptr) << "no first event: it waits in Standby";
    EXPECT_TRUE(w->isInit);
    // Starting well after zero shows that the delays count from the shot: a charge due at clock
    // time 0.5 would already have passed here.
    RunClockPast(10.0f);
    float firedAt = clock->TimePassedInWar();
    w->Fire(shell, nullptr);
    EXPECT_EQ(w->WeaponStatus, W::Charge);
    auto params = w->fsm->GetCurrStatusEvtParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(rf::GetParam<rf::UnitRef<IUnit>>(params, "zd")->get(), shell);
    EXPECT_EQ(rf::GetParam<rf::UnitRef<IUnit>>(params, "src")->get(), shell);
    EXPECT_TRUE(params->count("target"));

    float cdAt = ClockWhen(w, W::CD);
    // Charge takes 0.5 s, with one and a half frames of slack at 60 frames a second because the
    // change is only seen on a frame.
    EXPECT_NEAR(cdAt - firedAt, 0.5f, 1.5f / 60) << "Shooting passes straight on to CD";
    float readyAt = ClockWhen(w, W::Standby);
    // Charge plus cooldown is 0.5 + 2.0 = 2.5 s from the shot. The slack is a frame wider because
    // two waits follow each other, and each can end a little late.
    EXPECT_NEAR(readyAt - firedAt, 2.5f, 2.5f / 60);
    EXPECT_EQ(w->fsm->GetCurrStatus(), W::Standby);
}

TEST_F(WeaponTest, ASecondFireWhileChargingIsRefused) {
    WeaponBase* w = Gun();
    h.Frame();
    w->Fire(shell, nullptr);
    w->Fire(shell, nullptr);
    EXPECT_EQ(w->WeaponStatus, W::Charge);
    // The status alone would read Charge either way; the queue length shows that the second call
    // added no entry of its own.
    EXPECT_EQ(clock->mDeferredExecutionData.size(), 1u) << "one charge scheduled";
}

TEST_F(WeaponTest, ThePausedGameHoldsTheCycle) {
    WeaponBase* w = Gun("Gun", 0.2f, 2.0f);
    h.Frame();
    w->Fire(shell, nullptr);
    engine::Time::SetTimeScale(0);
    // At 60 frames a second this is 5 s of frames, far beyond the 0.2 s charge, so only a clock
    // that stands still keeps the weapon in Charge.
    h.Frames(300);
    EXPECT_EQ(w->WeaponStatus, W::Charge);
    engine::Time::SetTimeScale(1);
    // Half a second is past the 0.2 s charge but well short of the cooldown's end at 2.2 s, so CD
    // is the one state expected here.
    h.Frames(30);
    EXPECT_EQ(w->WeaponStatus, W::CD);
}

TEST_F(WeaponTest, WithoutAProjectileTheWeaponWarnsAndStaysInStandby) {
    WeaponBase* w = Gun("Cannon");
    w->srcZd = nullptr;
    rftest::LogCapture log;
    w->Fire(shell, nullptr);
    EXPECT_TRUE(log.Contains("srcZd is null.weapon:Cannon"));
    EXPECT_EQ(log.CountType(engine::LogType::Warning), 1);
    EXPECT_EQ(w->WeaponStatus, W::Standby);
    EXPECT_EQ(w->fsm->GetCurrStatusObj(), nullptr);
}

TEST_F(WeaponTest, ADestroyedWeaponRefusesItsLateEventUntilRepaired) {
    WeaponBase* w = Gun();
    h.Frame();
    w->Fire(shell, nullptr);
    // Sent while the charge is still pending, so its deferred entry falls due when the weapon is
    // already in Damage.
    w->fsm->SendEvt(rf::FsmMsg<WeaponFsmEvt>(WeaponFsmEvt::Destroy));
    EXPECT_EQ(w->WeaponStatus, W::Damage);
    RunClockPast(clock->TimePassedInWar() + 1.0f);
    EXPECT_EQ(w->WeaponStatus, W::Damage) << "the late ChargeComplete is refused";
    w->Fire(shell, nullptr);
    EXPECT_EQ(w->WeaponStatus, W::Damage);
    // Repair leads to Standby and does not resume the interrupted charge.
    w->fsm->SendEvt(rf::FsmMsg<WeaponFsmEvt>(WeaponFsmEvt::Repair));
    EXPECT_EQ(w->WeaponStatus, W::Standby);
}

TEST_F(WeaponTest, AWeaponThatGoesAwayLeavesItsLateEventHarmless) {
    WeaponBase* w = Gun();
    h.Frame();
    w->Fire(shell, nullptr);
    h.scene().Destroy(w->gameObject());
    h.Frame();
    // One second covers the 0.5 s charge, so the entry falls due after its weapon has gone.
    RunClockPast(clock->TimePassedInWar() + 1.0f);
    EXPECT_TRUE(clock->mDeferredExecutionData.empty());
}

TEST_F(WeaponTest, AnActiveWeaponListensOnTheDefaultTopic) {
    WeaponBase* w = Gun();
    auto listens = [&] {
        auto* l = bus->Listeners(rf::EventBus::DefaultTopic);
        // The cast gives the address of the weapon's IEvtHandle base, which is the pointer to look
        // for in the list.
        return std::find(l->begin(), l->end(), static_cast<rf::IEvtHandle*>(w)) != l->end();
    };
    EXPECT_TRUE(listens());
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(listens());
    w->gameObject()->SetActive(true);
    EXPECT_TRUE(listens());
}

class WeaponGroupTest : public WeaponTest {
protected:
    TestUnit* owner = nullptr;
    rf::WeaponGroup* group = nullptr;
    WeaponBase *left = nullptr, *right = nullptr, *off = nullptr, *disabled = nullptr, *missile = nullptr;
    void SetUp() override {
        WeaponTest::SetUp();
        auto* ship = h.scene().CreateObject("Ship");
        // A quarter turn about z points the ship's right axis along (0, 1, 0), the direction the
        // aiming test expects when there is no target.
        ship->transform().SetEulerAngles({0, 0, 90});
        owner = unitstest::BuildUnitOn(ship);
        group = ship->AddComponent<rf::WeaponGroup>();
        // Unlike Gun, this leaves Init uncalled: the group's Init has to reach the weapons listed
        // in its entries.
        auto mount = [&](const char* name, glm::vec3 at) {
            auto* w = engine::GameObject::Create(name, ship)->AddComponent<WeaponBase>();
            w->transform().SetPosition(at);
            w->srcZd = shell;
            w->chargeTime = w->cdtime = 1;
            return w;
        };
        left = mount("Left", {-1, 0, 0});
        right = mount("Right", {1, 0, 0});
        off = mount("Off", {0, 1, 0});
        disabled = mount("Disabled", {0, 2, 0});
        missile = mount("Missile", {0, 3, 0});
        group->skill2WeaponCfgs.push_back({SkillId::QS, {left, off}});
        group->skill2WeaponCfgs.push_back({SkillId::Daodan, {missile}});
        // QS appears in two entries on purpose, so a lookup that stopped at the first match would
        // leave Right unfired.
        group->skill2WeaponCfgs.push_back({SkillId::QS, {right, disabled}});
        owner->Init();  // binds the group to its unit
        group->Init();
        // Switched off only after the group's Init, so these two are initialised like the rest and
        // differ only in being unusable when the skill fires.
        off->gameObject()->SetActive(false);
        disabled->SetEnabled(false);
    }
};

TEST_F(WeaponGroupTest, ASkillFiresEveryUsableWeaponListedForIt) {
    EXPECT_EQ(group->src.get(), owner);
    for (auto* w : {left, right, off, disabled, missile}) EXPECT_TRUE(w->isInit);
    // No source is passed, yet the event read below must carry the ship's unit as src.
    EXPECT_TRUE(group->UseSkill(SkillId::QS, nullptr, nullptr));
    EXPECT_EQ(left->WeaponStatus, W::Charge);
    EXPECT_EQ(right->WeaponStatus, W::Charge) << "every entry of the skill";
    EXPECT_EQ(off->WeaponStatus, W::Standby) << "inactive object";
    EXPECT_EQ(disabled->WeaponStatus, W::Standby) << "disabled component";
    EXPECT_EQ(missile->WeaponStatus, W::Standby) << "another skill";
    EXPECT_EQ(rf::GetParam<rf::UnitRef<IUnit>>(left->fsm->GetCurrStatusEvtParams(), "src")->get(), owner)
        << "the group's own owner fires";
}

TEST_F(WeaponGroupTest, AnUnknownSkillFiresNothing) {
    // HeiDong is in none of the entries set up above, so both the query and the use must answer
    // false.
    EXPECT_FALSE(group->CanTigerrSkillId(SkillId::HeiDong));
    EXPECT_FALSE(group->UseSkill(SkillId::HeiDong, owner, nullptr));
    for (auto* w : {left, right, missile}) EXPECT_EQ(w->WeaponStatus, W::Standby);
}

TEST_F(WeaponGroupTest, WeaponsAimAtTheTargetOrAlongTheOwner) {
    auto* target = h.scene().CreateObject("Target")->AddComponent<TestUnit>();
    // Straight above Left at (-1, 0, 0), so the aim is (0, 4, 0), or (0, 1, 0) at unit length.
    target->transform().SetPosition({-1, 4, 0});
    // If it could turn, Right at (1, 0, 0) would aim along (-2, 4, 0), so an unchanged axis shows
    // the flag is obeyed.
    right->CanLoockAt = false;
    glm::vec3 rightBefore = right->transform().right();
    group->FireBySkill(SkillId::QS, target);
    EXPECT_NEAR(glm::distance(left->transform().right(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(right->transform().right(), rightBefore), 0.0f, 1e-6f) << "may not turn";
    EXPECT_EQ(rf::GetParam<rf::UnitRef<IUnit>>(left->fsm->GetCurrStatusEvtParams(), "target")->get(), target);

    // With no target, the weapon takes its direction from the owner's right axis.
    group->FireBySkill(SkillId::Daodan, nullptr);
    EXPECT_NEAR(glm::distance(missile->transform().right(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f)
        << "the owner faces up";
    EXPECT_EQ(missile->WeaponStatus, W::Charge);
}

}  // namespace
