// The registry's frame must not allocate once a run has settled: units live,
// die, go back and come out again, effects come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitsFixture.h"
#include "support/AllocCounter.h"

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

}  // namespace
