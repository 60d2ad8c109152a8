// Every hero's board with its reference layout, one whole 30-second run per
// iteration through the same code as `ringforge --simulate`: the processor
// time of a run, per board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "framework/data/PlayerData.h"
#include "game/furnace/FurnaceSimulation.h"
#include "game/furnace/RongLuObjDBVo.h"
#include "game/scene/boards/FurnaceBoards.h"

namespace {

namespace fs = std::filesystem;

std::vector<rf::RongLuObjDBVo> ReferenceLayout(const std::string& hero) {
    std::ifstream in(fs::path(RINGFORGE_SOURCE_DIR) / "tests" / "game" / "boards" / "layouts" / (hero + ".json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().empty() ? std::vector<rf::RongLuObjDBVo>{} : rf::LayoutFromJson(ss.str());
}

void BM_BoardRun(benchmark::State& state, std::string hero) {
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    rf::FurnaceSimulationOptions o;
    o.heroId = hero;
    o.layout = ReferenceLayout(hero);
    o.seed = 7;
    int32_t caught = 0;
    for (auto _ : state) {
        rf::FurnaceSimulationResult r = rf::RunFurnaceSimulation(o);
        caught = r.caughtNormal + r.caughtFengMo + r.caughtTuLong;
        benchmark::DoNotOptimize(caught);
    }
    state.counters["caught"] = caught;
}

int Register() {
    for (const rf::BoardDef& b : rf::FurnaceBoards())
        benchmark::RegisterBenchmark(("BoardRun/" + b.heroId).c_str(), BM_BoardRun, b.heroId)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime()
            ->Iterations(3);
    return 0;
}
const int kRegistered = Register();

}  // namespace

BENCHMARK_MAIN();
