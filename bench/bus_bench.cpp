// Bus throughput: messages broadcast and delivered per second with 10, 100 and
// 1000 listeners, and heap allocations per delivered message once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/bus/EventBus.h"
#include "support/AllocCounter.h"
#include "framework/bus/GameMsg.h"

namespace {

// Measures what one frame of bus traffic costs: each listener adds a field of every message it
// gets to a sum, and the benchmark queues 16 broadcasts and then lets the bus update, over and
// over. Warm-up frames run before the allocation count is read, so the counters describe the
// settled state.
class Sink : public rf::IEvtHandle {
public:
    long long sum = 0;
    void OnEvt(rf::GameMsg* m) override { sum += m->intP1; }
    bool Enable() override { return true; }
};

void BM_BusBroadcastAndDeliver(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    const int listeners = static_cast<int>(state.range(0));
    const int perFrame = 16;
    engine::Scene scene("bench");
    auto* bus = scene.CreateObject("EventBus")->AddComponent<rf::EventBus>();
    std::vector<std::unique_ptr<Sink>> sinks;
    for (int i = 0; i < listeners; ++i) {
        // Held by pointer so that a listener's address, which the bus is given, stays the same
        // when the vector grows.
        sinks.push_back(std::make_unique<Sink>());
        bus->AddEvtListener(sinks.back().get());
    }
    auto frame = [&] {
        for (int i = 0; i < perFrame; ++i)
            bus->broadcast(bus->GetNewMsg(rf::Evts::PowGet, i), rf::EventBus::DefaultTopic);
        bus->Update();
    };
    for (int i = 0; i < 50; ++i) frame();  // warm up: queues and stock settle

    // Read after the warm-up, so the first growth of the queues is not charged to the timed
    // frames.
    long long before = rfalloc::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    long long allocs = rfalloc::Allocations() - before;
    // Worked out, not counted: 10 frames with 100 listeners give 10 * 16 * 100 = 16000 deliveries.
    long long delivered = frames * perFrame * listeners;
    state.SetItemsProcessed(delivered);
    state.counters["msgs_per_s"] =
        benchmark::Counter(static_cast<double>(frames * perFrame), benchmark::Counter::kIsRate);
    state.counters["deliveries_per_s"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.counters["allocs_per_delivery"] =
        delivered ? static_cast<double>(allocs) / static_cast<double>(delivered) : 0.0;
    benchmark::DoNotOptimize(sinks.front()->sum);
}

BENCHMARK(BM_BusBroadcastAndDeliver)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
