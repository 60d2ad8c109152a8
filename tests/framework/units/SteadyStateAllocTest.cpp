// The registry's frame must not allocate once a run has settled: units live,
// die, go back and come out again, effects come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "support/AllocCounter.h"
#include "framework/units/UnitMsg.h"

namespace {

using unitstest::UnitsTest;

class SteadyStateAllocTest : public UnitsTest {
protected:
    const std::string atom = "Atom", spark = "Spark";
    engine::GameObject* furnace = nullptr;
    std::vector<rf::IUnit*> live;
    size_t next = 0;

    void SetUp() override {
        UnitsTest::SetUp();
        UnitTemplate("Atom");
        FxTemplate("Spark", 0.1f);
        Pool(atom, "Test/Atom", 600);
        Pool(spark, "Test/Spark", 20);
        furnace = h.scene().CreateObject("Furnace");
        for (int i = 0; i < 500; ++i) live.push_back(Take(atom, rf::UnitForce::G1, glm::vec3(0.0f), furnace));
    }
    // One frame of play: a few deaths, a few new units, one effect.
    void Churn() {
        for (int k = 0; k < 5; ++k) {
            live[next]->Dead(0);
            live[next] = reg->GetNewUnit(atom, rf::UnitForce::G1, furnace, glm::vec3(1, 2, 0),
                                         glm::vec3(0, 1, 0), false);
            next = (next + 7) % live.size();
        }
        reg->GetNewFx(spark, glm::vec3(3, 0, 0), furnace);
        h.Frame();
    }
};

TEST_F(SteadyStateAllocTest, ASettledRunAllocatesNothingPerFrame) {
    for (int i = 0; i < 180; ++i) Churn();  // past the per-second pass, pools at their working size
    long long before = rfalloc::Allocations();
    for (int i = 0; i < 180; ++i) Churn();
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    // The dead really came back and went out again: the pool never grew.
    EXPECT_GT(reg->GetAllUnit().size(), 500u);
    EXPECT_LE(reg->GetAllUnit().size(), 600u);
    EXPECT_EQ(reg->pools.at(spark).rentedCount() + reg->pools.at(spark).idleCount(), 20u);

    // The counter does see allocations.
    long long probe = rfalloc::Allocations();
    auto* kept = new std::vector<int>(64);
    EXPECT_GT(rfalloc::Allocations(), probe);
    delete kept;
}

// Reads the units of every hit back, as the feedback tables do.
class HitReader : public rf::IEvtHandle {
public:
    rf::IUnit *attacker = nullptr, *hit = nullptr;
    int matching = 0;
    void OnEvt(rf::GameMsg* m) override {
        auto h = rf::ReadUnitHit(*m);
        if (h && h->attacker == attacker && h->target == hit && h->from == attacker) ++matching;
    }
    bool Enable() override { return true; }
};

// Every hit boxes three units into its message; a busy furnace makes hundreds
// of hits a frame, so the boxes must fit in place.
TEST_F(SteadyStateAllocTest, HitMessagesAllocateNothingOnceTheBusIsWarm) {
    rf::IUnit* a = live[0];
    rf::IUnit* b = live[1];
    HitReader reader;
    reader.attacker = a;
    reader.hit = b;
    bus->AddEvtListener(&reader);
    a->killable->attrib.maxHp = b->killable->attrib.maxHp = 1 << 30;
    a->killable->ResetKillable();
    b->killable->ResetKillable();
    auto hitRound = [&] {
        for (int k = 0; k < 50; ++k) a->damageOnHit->Hurt(b->killable.get(), glm::vec2(0.5f, 0.0f));
        h.Frame();
    };
    for (int i = 0; i < 5; ++i) hitRound();
    long long before = rfalloc::Allocations();
    for (int i = 0; i < 20; ++i) hitRound();
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(reader.matching, 25 * 50) << "every hit still names who hit whom";
    bus->RemoveEvtListenerAtAllTopic(&reader);
}

}  // namespace
