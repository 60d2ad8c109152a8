// Crash trials: the real game plays a script headless and is killed with
// SIGKILL at a random moment; the next start on the same folder must open the
// save (no error box) with the progress of the step before the kill or the
// step after it, never less, and no sale left unpaid.
//
//   crash_trials [--trials N] [--chains K] [--seed S] [--app PATH] [--work DIR]
//
// K chains run side by side, each on its own data folder, N trials in all.
// A chain starts on an empty folder: its first scripts go through the first
// mission (consent, welcome, the part bought and placed, the run, the sale),
// later ones play the returning player's mission loop. Every third trial
// (and every one after a first mission that was cut short) starts again on
// an empty folder, so the save's creation and the first sale
// are killed into as often as the later runs. Progress is the sum of the
// chapters read over all heroes; a sale unlocks one chapter.
//
// The loop taps the settlement's one button (to the sale after a pass, back
// to the heroes after a failure; a returning hero asks for more than the
// best ring, so most loops fail) and then the sale's button at the same place.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    int trials = 300;
    int chains = 5;
    unsigned seed = 1;
    std::string app = RINGFORGE_APP_PATH;
    fs::path work = fs::temp_directory_path() / "ringforge-crash-trials";
};

// The editor's tip for the first hero shows on its first 20 openings; while
// it does, the loop closes it (kTipClose goes in at the marker).
const char* kTipClose = "tap UI_Tipes/btnClose\nframes 5\n";
constexpr int64_t kEditorTipShows = 20;
const char* kLoop = R"(frames 2
until-state Login 10
seconds 3
tap UI_Welcome/btnClick
until-state Hero
frames 5
tap UIItem_Hero[0]/btnClick
until-state MissionInfo
frames 5
tap UI_MissionInfo/btnStart
until-state Editor
frames 10
#TIP
tap UI_Editor/btnStart
until-state Running
until-state Settlement 40
seconds 1
tap-screen 540 1560
seconds 2
tap-screen 540 1560
seconds 2
quit
)";

const char* kCheck = R"(frames 5
dump start
until-state Login 10
seconds 3
dump check
quit
)";

std::string Loop(bool tipShows) {
    std::string s = kLoop;
    s.replace(s.find("#TIP\n"), 5, tipShows ? kTipClose : "");
    return s;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Starts the game on a script; returns its pid.
pid_t Start(const Options& o, const fs::path& data, const fs::path& script, const fs::path& out,
            unsigned seed) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::string log = (out / "run.out").string();
        FILE* f = std::fopen(log.c_str(), "w");
        if (f) {
            ::dup2(::fileno(f), 1);
            ::dup2(::fileno(f), 2);
        }
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("LANGUAGE", "zh_CN", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        std::string s = std::to_string(seed);
        execl(o.app.c_str(), o.app.c_str(), "--headless", "--seed", s.c_str(), "--data-dir", data.c_str(),
              "--out", out.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    return pid;
}

// Waits for the child; kills it with SIGKILL after killAfter (never, when negative). True when it was killed.
bool WaitOrKill(pid_t pid, std::chrono::milliseconds killAfter, int& status) {
    auto until = Clock::now() + killAfter;
    while (true) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return false;
        if (killAfter.count() >= 0 && Clock::now() >= until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return WIFSIGNALED(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct Progress {
    bool opened = false;     // the save opened: no error box, a record loaded
    bool setUp = false;      // consent given and the first mission's part placed
    int64_t chapters = 0;    // chapters read over all heroes
    bool saleOpen = false;   // a sale still waiting to be paid after the start
    int64_t editorTips = 0;  // how often the editor's tip for the first hero has shown
    std::string why;         // what was wrong when it did not open
};

// The next start: it must open the save and shows the progress.
Progress Check(const Options& o, const fs::path& data, const fs::path& dir, unsigned seed) {
    Progress p;
    fs::path out = dir / "check";
    fs::remove_all(out);
    fs::create_directories(out);
    fs::path script = dir / "check.rf";
    std::ofstream(script) << kCheck;
    int status = 0;
    WaitOrKill(Start(o, data, script, out, seed), std::chrono::milliseconds(-1), status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Killed before the consent was given: the game asks for it again, with nothing to lose.
        json start = json::parse(Slurp(out / "start.json"), nullptr, false);
        bool consent = false;
        if (!start.is_discarded() && start["labels"].is_object())
            for (auto& [path, text] : start["labels"].items())
                consent |= path.find("UICtrl_PP/") != std::string::npos;
        if (consent) {
            p.opened = true;
            return p;
        }
        p.why = "the check run ended with " + std::to_string(status) + ": " +
                Slurp(out / "run.out").substr(0, 400);
        return p;
    }
    json d = json::parse(Slurp(out / "check.json"), nullptr, false);
    if (d.is_discarded()) {
        p.why = "no dump";
        return p;
    }
    for (auto& [path, text] : d["labels"].items())
        if (path.find("errorBox/txtError") != std::string::npos) {
            p.why = "the error box shows: " + text.get<std::string>();
            return p;
        }
    if (!d["bag"].is_object()) {
        p.why = "no record loaded";
        return p;
    }
    p.opened = true;
    const json& db = d["db"];
    if (db.contains("heroStoryUnlock") && db["heroStoryUnlock"].is_object())
        for (auto& [hero, idx] : db["heroStoryUnlock"].items()) p.chapters += idx.get<int64_t>() + 1;
    p.saleOpen = db.contains("saleOpen");
    if (db.contains("OnceService") && db["OnceService"].is_object())
        p.editorTips = db["OnceService"].value("heroTipes_xiaomu", int64_t{0});
    // A layout saved for a hero means the first mission placed its part.
    for (auto& [key, value] : db.items())
        if (key.rfind("RongluDB_", 0) == 0 && value.is_array() && !value.empty()) p.setUp = true;
    p.setUp = p.setUp && d["bag"].contains("OldPlayer");
    return p;
}

struct Tally {
    std::mutex m;
    int trials = 0, killed = 0, broken = 0, lost = 0, skipped = 0, unpaid = 0, stepped = 0;
    std::vector<std::string> notes;
};

void Chain(const Options& o, int index, int trials, std::chrono::milliseconds windowFirst,
           std::chrono::milliseconds windowLoop, Tally& tally) {
    std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(index));
    fs::path dir = o.work / ("chain-" + std::to_string(index));
    fs::remove_all(dir);
    fs::path data = dir / "data";
    fs::create_directories(data);
    const std::string first = Slurp(fs::path(RINGFORGE_SOURCE_DIR) / "scripts" / "mission.rf");
    std::ofstream(dir / "first.rf") << first;
    std::ofstream(dir / "loop.rf") << Loop(true);
    std::ofstream(dir / "loop-notip.rf") << Loop(false);
    Progress before;  // an empty folder: nothing yet
    before.opened = true;
    for (int t = 0; t < trials; ++t) {
        // A first mission cut short leaves its one-time steps half done: the next one starts afresh.
        if (t % 3 == 0 || !before.setUp) {
            fs::remove_all(data);
            fs::create_directories(data);
            before = Progress{};
            before.opened = true;
        }
        const bool setUp = before.setUp;
        const auto window = setUp ? windowLoop : windowFirst;
        std::uniform_int_distribution<int64_t> at(0, window.count());
        fs::path out = dir / "run";
        fs::remove_all(out);
        fs::create_directories(out);
        int status = 0;
        const unsigned seed = rng();
        const char* script = !setUp                                ? "first.rf"
                             : before.editorTips < kEditorTipShows ? "loop.rf"
                                                                   : "loop-notip.rf";
        bool killed =
            WaitOrKill(Start(o, data, dir / script, out, seed), std::chrono::milliseconds(at(rng)), status);
        Progress after = Check(o, data, dir, rng());
        std::lock_guard<std::mutex> lock(tally.m);
        ++tally.trials;
        tally.killed += killed;
        auto note = [&](const std::string& what) {
            if (tally.notes.size() < 20)
                tally.notes.push_back("chain " + std::to_string(index) + " trial " + std::to_string(t) +
                                      ": " + what);
        };
        if (!after.opened) {
            ++tally.broken;
            note("broken: " + after.why);
            continue;  // the next trial starts from what is there
        }
        if (after.chapters < before.chapters) {
            ++tally.lost;
            note("lost: " + std::to_string(before.chapters) + " chapters before, " +
                 std::to_string(after.chapters) + " after");
        } else if (after.chapters > before.chapters + 1) {
            ++tally.skipped;
            note("more than one step: " + std::to_string(before.chapters) + " -> " +
                 std::to_string(after.chapters));
        }
        tally.stepped += after.chapters == before.chapters + 1;
        if (after.saleOpen) {
            ++tally.unpaid;
            note("a sale is still open after the start");
        }
        before = after;
    }
}

// A whole run of a script, without a kill: its wall time.
std::chrono::milliseconds Measure(const Options& o, const fs::path& dir, const std::string& script,
                                  const fs::path& data) {
    fs::create_directories(dir);
    fs::path file = dir / "measure.rf";
    std::ofstream(file) << script;
    fs::path out = dir / "measure";
    fs::create_directories(out);
    auto t0 = Clock::now();
    int status = 0;
    WaitOrKill(Start(o, data, file, out, 7), std::chrono::milliseconds(-1), status);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "crash_trials: the script does not play through (%d):\n%s\n", status,
                     Slurp(out / "run.out").c_str());
        std::exit(2);
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "crash_trials: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--trials")
            o.trials = std::stoi(next());
        else if (a == "--chains")
            o.chains = std::max(1, std::stoi(next()));
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(next()));
        else if (a == "--app")
            o.app = next();
        else if (a == "--work")
            o.work = next();
        else {
            std::fprintf(
                stderr,
                "usage: crash_trials [--trials N] [--chains K] [--seed S] [--app PATH] [--work DIR]\n");
            return 2;
        }
    }
    fs::create_directories(o.work);
    // How long the two scripts play when nothing kills them: the kills fall anywhere in that time.
    fs::path cal = o.work / "calibration";
    fs::remove_all(cal);
    fs::create_directories(cal / "data");
    auto windowFirst =
        Measure(o, cal, Slurp(fs::path(RINGFORGE_SOURCE_DIR) / "scripts" / "mission.rf"), cal / "data");
    auto windowLoop = Measure(o, cal, Loop(true), cal / "data");
    std::printf("whole runs: first mission %lld ms, mission loop %lld ms\n",
                static_cast<long long>(windowFirst.count()), static_cast<long long>(windowLoop.count()));

    Tally tally;
    std::vector<std::thread> chains;
    for (int c = 0; c < o.chains; ++c) {
        int n = o.trials / o.chains + (c < o.trials % o.chains ? 1 : 0);
        chains.emplace_back(Chain, std::cref(o), c, n, windowFirst, windowLoop, std::ref(tally));
    }
    for (auto& t : chains) t.join();

    std::printf("trials %d, killed before the end %d, progress stepped %d\n", tally.trials, tally.killed,
                tally.stepped);
    std::printf("broken %d, lost %d, more than one step %d, sale unpaid after a start %d\n", tally.broken,
                tally.lost, tally.skipped, tally.unpaid);
    for (auto& n : tally.notes) std::printf("  %s\n", n.c_str());
    return tally.broken + tally.lost + tally.skipped + tally.unpaid == 0 ? 0 : 1;
}
