// Boot time: from the start of the game's process to the welcome screen
// shown, headless on the virtual clock, for a returning player (consent
// given, save present). Each iteration starts the real program with a script
// that waits for the welcome screen and quits. Reports the wall time of a
// start (the benchmark's time) and the processor time the game's process
// used, user and system together (the counter cpu_ms, per start).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::temp_directory_path() / "ringforge-boot-bench";

// Runs the game with a script; returns its exit status and adds the
// processor time of its process to *cpuSeconds.
int RunGame(const std::string& script, double* cpuSeconds = nullptr) {
    fs::path file = kDir / "boot.rf";
    std::ofstream(file) << script;
    std::vector<std::string> args = {RINGFORGE_APP_PATH, "--headless", "--data-dir", (kDir / "data").string(),
                                     "--out", (kDir / "shots").string(), "--script", file.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    struct rusage use {};
    wait4(pid, &status, 0, &use);
    if (cpuSeconds)
        *cpuSeconds += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_BootToWelcome(benchmark::State& state) {
    fs::remove_all(kDir);
    fs::create_directories(kDir);
    // The first start: the player gives consent; the save is made.
    if (RunGame("until-shown UICtrl_PP/btnOK 10\ntap UICtrl_PP/btnOK\nuntil-shown UI_Welcome 20\nquit\n") != 0) {
        state.SkipWithError("the first start did not reach the welcome screen");
        return;
    }
    double cpu = 0;
    long long starts = 0;
    for (auto _ : state) {
        if (RunGame("until-shown UI_Welcome 20\nquit\n", &cpu) != 0) {
            state.SkipWithError("the game did not reach the welcome screen");
            return;
        }
        ++starts;
    }
    state.counters["cpu_ms"] = starts ? 1000.0 * cpu / static_cast<double>(starts) : 0.0;
    fs::remove_all(kDir);
}
BENCHMARK(BM_BootToWelcome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
