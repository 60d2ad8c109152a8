// Every hero's board with its reference layout, one whole 30-second run per
// iteration through the same code as `ringforge --simulate`: the time of a
// whole simulation (board built, run, torn down) and of the run alone, per board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "framework/data/PlayerData.h"
#include "game/scene/FurnaceSimulation.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/scene/boards/FurnaceBoards.h"

namespace {

namespace fs = std::filesystem;

std::vector<rf::RongLuObjDBVo> ReferenceLayout(const std::string& hero) {
    std::ifstream in(fs::path(RINGFORGE_SOURCE_DIR) / "tests" / "game" / "scene" / "boards" / "layouts" / (hero + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().empty() ? std::vector<rf::RongLuObjDBVo>{} : rf::LayoutFromJson(ss.str());
}

void BM_BoardRun(benchmark::State& state, const std::string& hero) {
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    rf::FurnaceSimulationOptions o;
    o.heroId = hero;
    o.layout = ReferenceLayout(hero);
    o.seed = 7;
    int32_t caught = 0;
    double runMs = 0;
    for (auto _ : state) {
        rf::FurnaceSimulationResult r = rf::RunFurnaceSimulation(o);
        caught = r.caughtNormal + r.caughtFengMo + r.caughtTuLong;
        runMs += r.wallMs;
        benchmark::DoNotOptimize(caught);
        rf::PlayerData::ResetForTests();
    }
    // The run alone (what --simulate reports as wall_ms), without building the board.
    state.counters["run_ms"] = benchmark::Counter(runMs / static_cast<double>(state.iterations()));
    state.counters["caught"] = caught;
}

}  // namespace

int main(int argc, char** argv) {
    // Registered here, not during static set-up: the boards are built from
    // tables that must exist first.
    for (const rf::BoardDef& b : rf::FurnaceBoards())
        benchmark::RegisterBenchmark(("BoardRun/" + b.heroId).c_str(), BM_BoardRun, b.heroId)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
