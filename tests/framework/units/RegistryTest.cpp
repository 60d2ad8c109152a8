/*
 * Follows units and effects through the registry over simulated frames: handed out from a pool,
 * found again, ended and put back. A unit is registered when it is first handed out and stays
 * registered while it rests. A death is only scheduled by the call; a later frame carries it out,
 * and the registry's next pass returns the unit. Effects use the same pools but end by their own
 * end time. Times come from a game clock that moves with frames and stands still at time scale
 * zero, so the tests step frames instead of waiting.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace {

using rf::IUnit;
using rf::UnitForce;
using rf::UnitFsmEnumStatus;
using unitstest::TestUnit;
using unitstest::Unit;
using unitstest::UnitsTest;

class RegistryTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        UnitTemplate("Atom");
        // Two clones are made up front. Tests that empty the pool or count idle clones depend on
        // this number.
        Pool("Atom", "Test/Atom", 2);
    }
};

TEST_F(RegistryTest, AHandedOutUnitIsBuiltPlacedActiveAndRegistered) {
    auto* furnace = h.scene().CreateObject("Furnace");
    // With the parent at x = 10, a position taken as local would read back as x = 13. Reading (3,
    // 4, 0) below shows that the position given is in world space.
    furnace->transform().SetPosition({10, 0, 0});
    IUnit* u = reg->GetNewUnit("Atom", UnitForce::G2, furnace, {3, 4, 0}, glm::vec3(0.0f), false);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->contaner.get(), reg);
    EXPECT_EQ(u->objName, "Atom");
    EXPECT_EQ(u->Force, UnitForce::G2);
    EXPECT_EQ(u->id, u->gameObject()->GetInstanceID());
    // Stop is the state from which a unit accepts Move, Paralysis and Kill, so the caller can use
    // the unit at once.
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop);
    EXPECT_TRUE(u->gameObject()->activeInHierarchy());
    EXPECT_EQ(u->gameObject()->parent(), furnace);
    EXPECT_EQ(u->transform().position(), glm::vec3(3, 4, 0));
    EXPECT_EQ(reg->TryGetUnitObj(u->gameObject()), u);
    EXPECT_EQ(reg->FindUnitByID(u->id), u);
    ASSERT_EQ(reg->GetUnitByForce(UnitForce::G2).size(), 1u);
    EXPECT_EQ(reg->GetUnitByForce(UnitForce::G2)[0].get(), u);
}

// The direction is normalized before use: (3, 4, 0) has length 5 and gives the x axis (0.6, 0.8,
// 0). The length of the vector has no effect on the turn.
TEST_F(RegistryTest, ADirectionTurnsTheXAxisAlongItAndZeroKeepsTheLastTurn) {
    struct Case {
        glm::vec3 direct;
        glm::vec3 right;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}},
        {{-2, 0, 0}, {-1, 0, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
        {{0, 0, 5}, {0, 0, 1}},
    };
    for (auto& c : cases) {
        IUnit* u = reg->GetNewUnit("Atom", UnitForce::G1, nullptr, glm::vec3(0.0f), c.direct, false);
        glm::vec3 r = u->transform().right();
        EXPECT_NEAR(glm::distance(r, c.right), 0.0f, 1e-5f)
            << c.direct.x << "," << c.direct.y << "," << c.direct.z;
        // The unit must go back before the next request, or the other spare clone would come out.
        // A return resets the position but leaves the rotation, and 1e-6 is short enough to count
        // as no direction, so the old turn shows again.
        reg->ReturnObj(u);
        // The same clone comes back next with a zero direction and keeps its turn.
        IUnit* again =
            reg->GetNewUnit("Atom", UnitForce::G1, nullptr, glm::vec3(0.0f), glm::vec3(1e-6f, 0, 0), false);
        EXPECT_EQ(again, u);
        EXPECT_NEAR(glm::distance(again->transform().right(), c.right), 0.0f, 1e-5f);
        reg->ReturnObj(again);
    }
}

TEST_F(RegistryTest, AUnitIsRegisteredOnceAndStaysRegisteredInItsPool) {
    IUnit* u = Take("Atom");
    reg->ReturnObj(u);
    EXPECT_EQ(Take("Atom"), u);
    // Two hand-outs of the same clone give one entry. A second entry would make each pass over the
    // list visit the unit twice.
    EXPECT_EQ(reg->GetAllUnit().size(), 1u);
    reg->ReturnObj(u);
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_EQ(reg->TryGetUnitObj(u->gameObject()), u) << "resting in the pool, still registered";
}

TEST_F(RegistryTest, LookupsMissUnitsNeverHandedOut) {
    auto* byHand = h.scene().CreateObject("ByHand");
    auto* placed = unitstest::BuildUnitOn(byHand);
    // Building and initializing a unit by hand does not register it. The two lookups then miss in
    // different ways: the one by object answers null, the one by id throws.
    placed->Init();
    EXPECT_EQ(reg->TryGetUnitObj(byHand), nullptr);
    EXPECT_EQ(reg->TryGetUnitObj(nullptr), nullptr);
    try {
        reg->FindUnitByID(placed->id);
        ADD_FAILURE() << "not registered";
    } catch (const engine::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "no unit for id " + std::to_string(placed->id));
    }
}

TEST_F(RegistryTest, ForceListsStartWithTheFourGroupsAndAnEmptyForceIsNotKept) {
    for (UnitForce f : {UnitForce::G1, UnitForce::G2, UnitForce::G3, UnitForce::G4})
        EXPECT_EQ(reg->allUnitsByType.count(f), 1u);
    // Asking for a force that has no units gives an empty list without adding a key, so the map
    // does not grow from lookups alone.
    EXPECT_TRUE(reg->GetUnitByForce(UnitForce::N).empty());
    EXPECT_EQ(reg->allUnitsByType.count(UnitForce::N), 0u);
    Take("Atom", UnitForce::Box);
    EXPECT_EQ(reg->GetUnitByForce(UnitForce::Box).size(), 1u)
        << "a new force gets its list with its first unit";
}

TEST_F(RegistryTest, APoolThatRunsDryGrowsByOneClonePerRequest) {
    std::vector<IUnit*> out;
    for (int i = 0; i < 4; ++i) out.push_back(Take("Atom"));
    EXPECT_TRUE(root->children().empty()) << "both spare clones and two new ones are out";
    EXPECT_EQ(reg->GetAllUnit().size(), 4u);
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) EXPECT_NE(out[i], out[j]);
    // Spare clones leave the pool inactive and fresh ones leave it active. The registry evens that
    // out, so all four are active here.
    for (auto* u : out) EXPECT_TRUE(u->gameObject()->activeInHierarchy());
    for (auto* u : out) reg->ReturnObj(u);
    // The pool does not shrink back to its first size: two clones made up front plus two made on
    // demand leave four idle.
    EXPECT_EQ(reg->pools.at("Atom").idleCount(), 4u);
    EXPECT_EQ(root->children().size(), 4u) << "returned units rest under the registry";
}

TEST_F(RegistryTest, RequestsForUnknownPoolsAndWrongTemplatesFail) {
    FxTemplate("Spark", 1);
    Pool("Spark", "Test/Spark", 1);
    struct Case {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { Take("Nope"); }, "no pool for Nope"},
        {[&] { reg->GetNewFx("Nope", glm::vec3(0.0f), nullptr); }, "no pool for Nope"},
        {[&] { reg->GetNewFx("Atom", glm::vec3(0.0f), nullptr); }, "no Fx for Atom"},
    };
    for (auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const engine::Exception& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // The clone is rented before its effect component is looked for, so the failed request has
    // already moved one of the two spares.
    EXPECT_EQ(reg->pools.at("Atom").rentedCount(), 1u) << "the clone without Fx stays out";
    EXPECT_EQ(reg->pools.at("Atom").idleCount(), 1u);
}

TEST_F(RegistryTest, AUnitOfAnUnknownPoolFailsUnlessTheRegistryKeepsIntrinsicUnits) {
    IUnit* u = Take("Atom");
    // The return looks up the pool by objName, not by the name of the object, so changing it cuts
    // the unit off from its pool. The error text gives both names.
    u->objName = "Ghost";
    try {
        reg->ReturnObj(u);
        ADD_FAILURE();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "no pool for name=Atom objName=Ghost");
    }
    IUnit* v = Take("Atom");
    v->objName = "Ghost";
    // With this tag on the registry's object, a unit without a pool is no error: it is only
    // deactivated and parked under the registry.
    root->SetTag("IntrinsicUnit");
    EXPECT_NO_THROW(reg->ReturnObj(v));
    EXPECT_FALSE(v->gameObject()->activeSelf());
    EXPECT_EQ(v->gameObject()->parent(), root);
}

TEST_F(RegistryTest, AScheduledDeathIsCarriedOutAndTheUnitComesBackOverTwoFrames) {
    h.Frames(2);  // the clock must have moved for a death now to count
    auto* furnace = h.scene().CreateObject("Furnace");
    IUnit* u = Take("Atom", UnitForce::G1, {5, 5, 0}, furnace);
    auto& pool = reg->pools.at("Atom");
    // Read after the unit was taken, so idle + 1 later means that it came back exactly once.
    size_t idle = pool.idleCount();
    u->Dead(0);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop) << "never inside the call";
    h.Frame();
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Dead);
    EXPECT_TRUE(u->canDestroy);
    EXPECT_FALSE(u->model->activeSelf()) << "a dead unit hides its model";
    EXPECT_TRUE(u->gameObject()->activeSelf()) << "returned only in the registry's next pass";
    // This pass returns the unit. Deactivating a living unit kills it, so the unit ends the frame
    // in Dead although it is already in the pool.
    h.Frame();
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_EQ(u->gameObject()->parent(), root);
    EXPECT_EQ(u->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(pool.idleCount(), idle + 1);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Dead) << "the deactivation killed it again";
    // The registry finds the unit dead once more. Its object is already inactive, so no
    // deactivation follows the reset and the unit can settle in Inited. It is no longer rented, so
    // the pool count stays as it was.
    h.Frame();
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Inited);
    EXPECT_EQ(pool.idleCount(), idle + 1) << "the second return is ignored";
    h.Frame();
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Inited) << "resting";

    // Handing the unit out moves it from Inited to Stop, and leaving Inited clears the marks of
    // the last life. An old death time left in place would already be past.
    IUnit* again = Take("Atom");
    EXPECT_EQ(again, u);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop);
    EXPECT_FALSE(u->canDestroy);
    EXPECT_EQ(u->time2Dead, 0.0f);
    EXPECT_TRUE(u->model->activeSelf());
}

TEST_F(RegistryTest, AUnitTakenBackOutWhileStillDeadIsRevivedByItsActivation) {
    h.Frames(2);
    IUnit* u = Take("Atom");
    u->Dead(0);
    h.Frames(2);  // dead, then returned (and killed again by the deactivation)
    ASSERT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Dead);
    // This request falls between the return and the pass that would have settled the unit in
    // Inited. Activation must therefore take it from Dead through Inited to Stop by itself.
    EXPECT_EQ(Take("Atom"), u);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop);
    EXPECT_TRUE(u->model->activeSelf());
    h.Frames(3);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop) << "alive: the registry leaves it out";
}

TEST_F(RegistryTest, DeathsWaitForTheirTimeOnTheGameClock) {
    h.Frames(2);
    IUnit* u = Take("Atom");
    // No frame runs between this reading and the call to Dead, so the death is due at exactly
    // start + 0.5.
    float start = clock->TimePassedInWar();
    u->Dead(0.5f);
    RunClockPast(start + 0.45f);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop);
    // Frames go on at time scale zero but the clock does not. A death counted in frames or real
    // time would come due in this stretch.
    engine::Time::SetTimeScale(0);
    h.Frames(120);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop) << "the clock stands still while paused";
    engine::Time::SetTimeScale(1);
    RunClockPast(start + 0.5f);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Dead);
}

TEST_F(RegistryTest, ADeathAskedForWhileTheClockReadsZeroNeverHappens) {
    IUnit* u = Take("Atom");
    ASSERT_EQ(clock->TimePassedInWar(), 0.0f);
    // The due time is clock plus delay, here 0 + 0 = 0, and zero also means that no death is
    // scheduled. This is why tests that use Dead(0) step two frames first.
    u->Dead(0);
    EXPECT_EQ(u->time2Dead, 0.0f);
    h.Frames(30);
    EXPECT_EQ(u->currFSMStatus, UnitFsmEnumStatus::Stop);
}

TEST_F(RegistryTest, ThePerSecondPassRunsOnTheGameClockAndNotWhilePaused) {
    auto* out = Unit(Take("Atom"));
    auto* resting = Unit(Take("Atom"));
    // A resting unit stays in the registry's list, so both counters of this unit must go on rising
    // as those of the active one do.
    reg->ReturnObj(resting);
    h.Frames(30);
    EXPECT_EQ(out->perSecond, 0);
    EXPECT_GT(out->updates, 0);
    EXPECT_GT(resting->updates, 0) << "units resting in a pool are updated too";
    // The pass runs once a full second has gone by since the last one: once by 1.5 and a second
    // time by 2.6.
    RunClockPast(1.5f);
    EXPECT_EQ(out->perSecond, 1);
    EXPECT_EQ(resting->perSecond, 1);
    engine::Time::SetTimeScale(0);
    h.Frames(200);
    EXPECT_EQ(out->perSecond, 1) << "paused";
    engine::Time::SetTimeScale(1);
    RunClockPast(2.6f);
    EXPECT_EQ(out->perSecond, 2);
    // The passes fall just after 1 and 2 seconds, so the stored time is near 2. The tolerance
    // covers the part of a frame by which a pass comes late.
    EXPECT_NEAR(reg->lastOnUpdatePerSecondRunTime, 2.0f, 0.05f);
}

TEST_F(RegistryTest, ReturnAllPutsEveryUnitAndEffectBack) {
    FxTemplate("Spark", 5);
    Pool("Spark", "Test/Spark", 1);
    UnitTemplate("Part");
    Pool("Part", "Test/Part", 0);
    // Atom has two spares, Part has none and Spark has one, so this mixes prepared clones with
    // ones made on demand. Both kinds must end up idle: 2, 1 and 2.
    std::vector<IUnit*> units{Take("Atom"), Take("Atom"), Take("Part")};
    reg->GetNewFx("Spark", glm::vec3(0.0f), nullptr);
    reg->GetNewFx("Spark", glm::vec3(0.0f), nullptr);
    reg->ReturnAll();
    for (auto* u : units) EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_EQ(reg->pools.at("Atom").idleCount(), 2u);
    EXPECT_EQ(reg->pools.at("Part").idleCount(), 1u);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 2u);
    EXPECT_EQ(reg->pools.at("Spark").rentedCount(), 0u);
}

class FxTest : public UnitsTest {};

TEST_F(FxTest, AnEffectShowsForItsTtlThenGoesBackAFrameLater) {
    FxTemplate("Spark", 1);
    Pool("Spark", "Test/Spark", 1);
    // These frames move the clock off zero, so an end time that left out the start time would
    // differ from shownAt + 1.
    h.Frames(3);
    auto* holder = h.scene().CreateObject("Holder");
    reg->GetNewFx("Spark", {2, 3, 0}, holder);
    ASSERT_EQ(reg->allFx.size(), 1u);
    rf::Fx* fx = reg->allFx[0].get();
    engine::GameObject* go = fx->gameObject();
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->layer(), 1);
    EXPECT_EQ(go->parent(), holder);
    EXPECT_EQ(go->transform().position(), glm::vec3(2, 3, 0));
    EXPECT_EQ(fx->objName, "Spark");
    float shownAt = clock->TimePassedInWar();
    EXPECT_FLOAT_EQ(fx->et, shownAt + 1);

    // The check inside runs after the frame, so the effect must still show in each frame that has
    // not passed its end. The loop stops right after the first frame that has.
    while (clock->TimePassedInWar() <= shownAt + 1) {
        h.Frame();
        if (clock->TimePassedInWar() <= shownAt + 1) {
            ASSERT_TRUE(go->activeSelf());
        }
    }
    EXPECT_FALSE(go->activeSelf()) << "gone in the first frame past its end";
    // Ending has two steps. The effect hides itself first and keeps its parent, and the pool takes
    // it back only in the next frame.
    EXPECT_EQ(go->parent(), holder);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 0u);
    h.Frame();
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 1u);
    EXPECT_EQ(go->parent(), root);
    // The change count rises when the transform is written, so an equal count later shows that the
    // resting effect was left alone.
    uint32_t resting = go->transform().changeCount();
    h.Frames(3);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 1u) << "a resting effect is not pooled twice";
    EXPECT_EQ(go->transform().changeCount(), resting) << "a resting effect is not parked again every frame";

    // Handed out again, it goes back again when it ends.
    reg->GetNewFx("Spark", {1, 1, 0}, holder);
    EXPECT_EQ(fx->gameObject(), go);
    EXPECT_TRUE(go->activeSelf());
    // The same clone is used again, so its effect is not listed a second time.
    EXPECT_EQ(reg->allFx.size(), 1u);
    // The parent becomes the registry's object only when the pool takes the effect back, so this
    // waits for the full return and not just for the hiding. The limit of 200 frames keeps a
    // failure from looping forever.
    for (int i = 0; i < 200 && go->parent() != root; ++i) h.Frame();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->parent(), root);
    EXPECT_EQ(reg->pools.at("Spark").idleCount(), 1u);
}

TEST_F(FxTest, WithoutAParentAnEffectGoesToTheSceneRoot) {
    FxTemplate("Spark", 1);
    Pool("Spark", "Test/Spark", 1);
    reg->GetNewFx("Spark", {1, 1, 0}, nullptr);
    // The clone rested under the registry's object, so a null parent has to detach it, not leave
    // it where it was.
    EXPECT_EQ(reg->allFx[0]->gameObject()->parent(), nullptr);
}

TEST_F(FxTest, AnEffectsSoundsAreRoutedToItsMixerGroupOnce) {
    auto mixer = engine::AudioMixer::CreateStandard("Test");
    auto group = mixer->FindGroup("Sound");
    auto* go = h.scene().CreateObject("Fx");
    engine::Scene::BuildScope scope(h.scene());
    auto* own = go->AddComponent<engine::AudioSource>();
    auto* child = engine::GameObject::Create("Child", go);
    child->SetActive(false);
    auto* hidden = child->AddComponent<engine::AudioSource>();
    auto* fx = go->AddComponent<rf::Fx>();
    fx->mixerGroup = group;
    fx->FillSoundMix();
    EXPECT_TRUE(fx->mixFilled);
    ASSERT_EQ(fx->audioSources.size(), 2u) << "inactive sources are collected too";
    EXPECT_EQ(own->outputAudioMixerGroup, group);
    EXPECT_EQ(hidden->outputAudioMixerGroup, group);
    // Clearing the output by hand makes a second routing visible, since it would put the group
    // back.
    hidden->outputAudioMixerGroup = nullptr;
    fx->FillSoundMix();
    EXPECT_EQ(hidden->outputAudioMixerGroup, nullptr) << "later calls do nothing";
}

TEST_F(FxTest, SoundsWithoutAMixerGroupAreAnError) {
    auto* go = h.scene().CreateObject("Fx");
    engine::Scene::BuildScope scope(h.scene());
    auto* src = go->AddComponent<engine::AudioSource>();
    auto* fx = go->AddComponent<rf::Fx>();
    fx->objName = "Boom";
    // The source is listed by hand and no mixer group is set. The exception comes before mixFilled
    // is set, so the effect does not count as routed.
    fx->audioSources.emplace_back(src);
    try {
        fx->FillSoundMix();
        ADD_FAILURE();
    } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), "No AudioMixerGroup found for Boom");
    }
    EXPECT_FALSE(fx->mixFilled);
}

// What goes back to its pool is silenced: bodies stop, trails and particles clear.
class SilencingTest : public UnitsTest {};

TEST_F(SilencingTest, AReturnedUnitsBodyStops) {
    UnitTemplate("Ball",
                 [](engine::GameObject* go) { go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0); });
    Pool("Ball", "Test/Ball", 1);
    IUnit* u = Take("Ball");
    ASSERT_NE(u->mRigidbody.get(), nullptr);
    // Without gravity the speed comes from this line alone, about 3.6 at the start. It is still
    // above 1 two frames later, so the zero after the return is the work of the return.
    u->mRigidbody->SetVelocity({3, -2});
    h.Frames(2);
    ASSERT_GT(glm::length(u->mRigidbody->velocity()), 1.0f);
    reg->ReturnObj(u);
    EXPECT_EQ(u->mRigidbody->velocity(), glm::vec2(0.0f));
}

TEST_F(SilencingTest, AFinishedEffectsTrailAndParticlesAreCleared) {
    // The two parts are wired differently: the effect finds the trail on its own object, while the
    // particle system must be listed in particleSystems.
    FxTemplate("Comet", 0.5f, [](engine::GameObject* go) {
        go->AddComponent<engine::TrailRenderer>();
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        go->GetComponent<rf::Fx>()->particleSystems.emplace_back(ps);
    });
    Pool("Comet", "Test/Comet", 1);
    h.Frames(2);
    reg->GetNewFx("Comet", glm::vec3(0.0f), nullptr);
    rf::Fx* fx = reg->allFx[0].get();
    h.Frame();
    ASSERT_NE(fx->trail.get(), nullptr) << "the trail is taken from the effect's own object";
    auto* trail = fx->trail.get();
    auto* ps = fx->particleSystems[0].get();
    ps->Emit(5);
    // A trail needs movement to leave points, so the effect shifts by one unit before each sample.
    // Without points and particles the later checks for zero would prove nothing.
    for (int i = 0; i < 3; ++i) {
        fx->transform().Translate({1, 0, 0});
        trail->Sample(clock->TimePassedInWar());
    }
    ASSERT_GT(trail->positionCount(), 0);
    ASSERT_GT(ps->particleCount(), 0);
    ASSERT_TRUE(ps->isPlaying());

    RunClockPast(fx->et);
    h.Frame();
    ASSERT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(trail->enabled());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // Clearing switched off both the trail's emission and the trail itself, so a reused clone
    // would show no trail unless the new showing turned both on again.
    reg->GetNewFx("Comet", glm::vec3(0.0f), nullptr);
    EXPECT_TRUE(trail->emitting) << "a new showing restarts the trail";
    EXPECT_TRUE(trail->enabled());
}

}  // namespace
