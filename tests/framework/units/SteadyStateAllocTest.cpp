// The registry's frame must not allocate once a run has settled: units live,
// die, go back and come out again, effects come and go.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "UnitsFixture.h"

// Every plain form of the global operator new counts; all of them pair with
// free, so the sanitizer sees one allocator on both sides.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace rfbench {
std::atomic<long long> gAllocations{0};
long long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
void* Count(std::size_t n) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
}  // namespace rfbench

void* operator new(std::size_t n) {
    if (void* p = rfbench::Count(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = rfbench::Count(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return rfbench::Count(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return rfbench::Count(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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
    long long before = rfbench::Allocations();
    for (int i = 0; i < 180; ++i) Churn();
    EXPECT_EQ(rfbench::Allocations() - before, 0);
    // The dead really came back and went out again: the pool never grew.
    EXPECT_GT(reg->GetAllUnit().size(), 500u);
    EXPECT_LE(reg->GetAllUnit().size(), 600u);
    EXPECT_EQ(reg->pools.at(spark).rentedCount() + reg->pools.at(spark).idleCount(), 20u);

    // The counter does see allocations.
    long long probe = rfbench::Allocations();
    auto* kept = new std::vector<int>(64);
    EXPECT_GT(rfbench::Allocations(), probe);
    delete kept;
}

}  // namespace
