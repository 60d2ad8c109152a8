// The game's drawn frame on each of its main screens (welcome, roster, furnace
// editor, furnace running): the real program's scene reached by a driver
// script on a fresh save, then one engine frame plus one drawing of the whole
// screen into the software target per iteration. Reports the heap
// allocations per drawn frame once warm.
//
// With a display (DISPLAY set, e.g. under Xvfb) it also times the welcome
// screen in a real window: the frame as the main loop runs it, drawn and
// presented, without the pacing to 60 frames a second.
//
// RINGFORGE_BENCH_PICTURE=DIR keeps each headless screen as drawn after the
// timed frames, DIR/<screen>.png; with RINGFORGE_BENCH_DRAW_ALL=1 as well,
// every call of every picture is drawn by the software drawing itself (no
// kept first calls, no kept scaled pictures), to compare the drawings byte
// for byte.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "game/driver/ScriptDriver.h"
#include "game/driver/ScriptParser.h"
#include "game/scene/MainScene.h"
#include "game/scene/PrivacyScene.h"
#include "support/AllocCounter.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWarmFrames = 120;

const char* const kWelcome =
    "until-shown UICtrl_PP/btnOK 10\n"
    "tap UICtrl_PP/btnOK\n"
    "until-state Login 10\n"
    "seconds 3\n"
    "tap UI_Tipes/btnClose\n"
    "frames 5\n";
const char* const kRoster =
    "tap UI_Welcome/btnClick\n"
    "until-state Hero\n"
    "frames 5\n"
    "tap UI_Tipes/btnClose\n"
    "frames 5\n";
const char* const kEditor =
    "tap UIItem_Hero[0]/btnClick\n"
    "until-state MissionInfo\n"
    "frames 5\n"
    "tap UI_MissionInfo/btnStart\n"
    "until-state Editor\n"
    "frames 10\n"
    "tap UI_Tipes/btnClose\n"
    "frames 5\n";
const char* const kRunning =
    "tap UI_Editor/btnShop\n"
    "frames 10\n"
    "tap UIItem_Model[0]/btnClick\n"
    "frames 10\n"
    "drag RongLu_xiaomu/jieshou 0 -3\n"
    "frames 5\n"
    "tap UI_Editor/btnStart\n"
    "until-state Running\n"
    "seconds 2\n";

// A fresh save in a folder of its own, the game's program set-up, and its
// scene played up to a screen.
class Session {
public:
    Session(const std::string& script, bool window) {
        dir_ = fs::temp_directory_path() / ("ringforge-frame-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        using engine::Application;
        Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        Application::SetDataPath(Application::DefaultAssetsDir());
        Application::SetPersistentDataPath(dir_.string());
        engine::Random::InitState(1);
        engine::PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
        engine::EngineOptions opts;
        opts.headless = !window;
        opts.virtualFrameTime = 1.0 / rf::ScriptParser::kFramesPerSecond;
        engine_ = std::make_unique<engine::Engine>(opts);
        engine_->RegisterScene("Main", rf::BuildMainScene);
        engine_->LoadScene(rf::BuildPrivacyScene);
        rf::ScriptParser::Result parsed = rf::ScriptParser::Parse(script);
        if (!parsed.ok()) {
            error_ = "the script does not parse";
            return;
        }
        rf::ScriptDriver driver(*engine_, {"frame_bench", (dir_ / "shots").string()});
        rf::ScriptDriver::Result r = driver.Run(parsed.commands);
        if (r.exitCode != 0) error_ = r.message;
    }
    ~Session() {
        engine_->Shutdown();
        engine_.reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& error() const { return error_; }
    engine::RenderSystem& render() { return engine::RenderSystem::For(*engine_->scene()); }
    bool headless() const { return !engine_->hasWindow(); }
    // One engine frame; headless, the screen is drawn as a window frame would draw it.
    void Frame() {
        engine_->Step();
        if (!engine_->hasWindow()) engine::RenderSystem::For(*engine_->scene()).DrawFrame();
    }

private:
    fs::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    std::string error_;
};

void RunScreen(benchmark::State& state, const std::string& script, bool window, const char* screen = "") {
    Session s(script, window);
    if (!s.error().empty()) {
        state.SkipWithError(s.error().c_str());
        return;
    }
    const char* all = std::getenv("RINGFORGE_BENCH_DRAW_ALL");
    if (s.headless() && all && std::string(all) == "1") {
        s.render().graphics().SetKeepComposite(false);
        s.render().graphics().SetKeepScaled(false);
    }
    // The game asks for 60 frames a second: the frame is timed without the wait.
    engine::Application::SetTargetFrameRate(100000);
    for (int i = 0; i < kWarmFrames; ++i) s.Frame();
    long long before = rfalloc::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        s.Frame();
        ++frames;
    }
    long long allocs = rfalloc::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    // As many frames again, untimed: what is shown for the first time in the
    // timed frames (a glyph at a new size, a picture kept for the first time)
    // is not made again, so this is the screen once it has settled.
    const long long later = rfalloc::Allocations();
    for (long long i = 0; i < frames; ++i) s.Frame();
    state.counters["allocs_per_frame_later"] =
        frames ? static_cast<double>(rfalloc::Allocations() - later) / static_cast<double>(frames) : 0.0;
    if (const char* dir = std::getenv("RINGFORGE_BENCH_PICTURE"); dir && s.headless())
        s.render().SaveScreenshot(std::string(dir) + "/" + screen + ".png");
}

void BM_WelcomeFrame(benchmark::State& state) { RunScreen(state, kWelcome, false, "welcome"); }
void BM_RosterFrame(benchmark::State& state) { RunScreen(state, std::string(kWelcome) + kRoster, false, "roster"); }
void BM_EditorFrame(benchmark::State& state) {
    RunScreen(state, std::string(kWelcome) + kRoster + kEditor, false, "editor");
}
// The run lasts 30 seconds of game time: the timed frames and as many again
// (about 24 seconds with the way in) stay inside it.
void BM_RunningFrame(benchmark::State& state) {
    RunScreen(state, std::string(kWelcome) + kRoster + kEditor + kRunning, false, "running");
}
void BM_WelcomeFrameInWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under Xvfb for the window figure)");
        return;
    }
    RunScreen(state, kWelcome, true);
}

BENCHMARK(BM_WelcomeFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RosterFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_WelcomeFrameInWindow)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
