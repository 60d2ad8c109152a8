// ringforge: the game in a window, or headless on the virtual clock; in the
// browser, the page is its window (and a driver script plays in it).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/host/Page.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/Campaign.h"
#include "game/driver/ScriptDriver.h"
#include "game/driver/ScriptParser.h"
#include "game/driver/TreePrinter.h"
#include "game/furnace/FurnaceLayers.h"
#include "game/scene/FurnaceSimulation.h"
#include "game/scene/MainScene.h"
#include "game/scene/PrivacyScene.h"

namespace {

// Starts the program in one of three ways. main first looks for --simulate and --campaign, whose
// own functions parse their arguments, print JSON and give the exit code. Otherwise ParseArgs
// fills this struct and a script, if named, is read and parsed in full. Then the paths, the log,
// the random seed and the preferences are set up in that order, since log and preferences both lie
// under the persistent data path. After that a script, the window loop or a fixed number of frames
// drives the engine, and the preferences are saved once it is gone.
struct Args {
    bool headless = false;
    // Optional, so that --frames 0 still counts as given: the tests in ParseArgs and main ask
    // whether a value is present, not whether it is above zero.
    std::optional<long long> frames;
    // Left unset, main seeds from std::random_device, so that runs differ.
    std::optional<unsigned long long> seed;
    std::string dataDir;
    bool dev = false;
    std::string script;  // headless (or in the browser's page): the script to play
    std::string outDir = "shots";
    bool printTree = false;
};

// Each option listed here is parsed by hand in ParseArgs, SimulateMain or CampaignMain, so a new
// one has to be added in both places.
const char* kUsage =
    "usage: ringforge [--dev] [--data-dir DIR] [--seed N]\n"
    "       ringforge --headless --frames N [--seed N] [--data-dir DIR] [--dev] [--print-tree]\n"
    "       ringforge --headless --script FILE [--out DIR] [--seed N] [--data-dir DIR] [--dev] "
    "[--print-tree]\n"
    "       ringforge --headless --print-tree [--seed N] [--data-dir DIR] [--dev]\n"
    "       ringforge --simulate HEROID [--layout FILE] [--upgrades L1,L2,L3] [--seconds S] [--seed N]\n"
    "       ringforge --campaign [--seed N]\n";

const char* kScriptHelp =
    "\n"
    "A script has one command a line; # starts a comment; \"quoted words\" may hold spaces.\n"
    "One frame is 1/60 s of virtual time.\n"
    "  frames N | seconds S | until-state STATE [S]    run frames (until-state fails after S s, default 10)\n"
    "  until-shown PATH [S]      run frames until the object at PATH is active (fails after S s, default "
    "10)\n"
    "  tap PATH                  press and release at the centre of an active object\n"
    "  tap-screen X Y            the same at a point of the 1080 x 1920 reference, from the top left\n"
    "  tap-world X Y             the same at a world point, through the main camera\n"
    "  drag PATH X Y             press on the object, move to world X Y over 10 frames, release\n"
    "  wheel PATH N              the mouse over the object, the wheel turned N notches down (N < 0: up)\n"
    "  host OBJECT METHOD [TEXT] deliver a text to a named object and method, as the host does\n"
    "  screenshot NAME | dump NAME   write OUT/NAME.png (540 x 960) or OUT/NAME.json\n"
    "  expect-state STATE | expect-text PATH TEXT | expect-log TEXT\n"
    "  quit                      end here; the quit step runs and saves\n"
    "PATH: names joined by /, each an active descendant of the one before; name[i] takes the i-th match.\n"
    "--print-tree prints every object (path, active flag, components) at the end of the run.\n"
    "Exit: 0 done, 1 a failed check or missing object, 2 a usage error.\n";

// strtoll leaves end at the first character it could not use, so the text counts only if that is
// the terminator: "12x" stops at the x and fails. The empty string needs its own test, because
// there end already points at the terminator and it would pass as 0. out is written even when the
// result is false.
bool ParseNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Appends to out rather than replacing it, so callers pass an empty string; after a failed read it
// may hold the part that was read.
bool ReadFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[4096];
    for (size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, got);
    // fread gives 0 both at the end of the file and on an error, and only ferror tells them apart.
    // A directory, for one, can be opened on Linux but fails here. It must be asked before fclose.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Returns false on a usage error.
bool ParseArgs(int argc, char** argv, Args& a, std::string& err) {
    std::vector<std::string> v(argv + 1, argv + argc);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. k stays bound to the option's own string, and v is not
        // resized, so the messages can still name it.
        auto value = [&](std::string& out) {
            if (i + 1 >= v.size()) {
                err = k + " needs a value";
                return false;
            }
            out = v[++i];
            return true;
        };
        std::string val;
        long long n = 0;
        if (k == "--headless") {
            a.headless = true;
        } else if (k == "--dev") {
            a.dev = true;
        } else if (k == "--frames") {
            if (!value(val)) return false;
            if (!ParseNumber(val, n) || n < 0) {
                err = "--frames needs a whole number of frames";
                return false;
            }
            a.frames = n;
        } else if (k == "--seed") {
            if (!value(val)) return false;
            if (!ParseNumber(val, n)) {
                err = "--seed needs a number";
                return false;
            }
            // A negative seed is accepted here and wraps, so -1 becomes the largest unsigned
            // value; --simulate and --campaign refuse one.
            a.seed = static_cast<unsigned long long>(n);
        } else if (k == "--data-dir") {
            if (!value(a.dataDir)) return false;
        } else if (k == "--script") {
            if (!value(a.script)) return false;
        } else if (k == "--out") {
            if (!value(a.outDir)) return false;
        } else if (k == "--print-tree") {
            a.printTree = true;
        } else if (k == "--help" || k == "-h") {
            // An empty err with a false result is how main tells a request for help from a
            // mistake: it then adds the script help and exits with 0 instead of 2.
            err.clear();
            return false;
        } else {
            err = "unknown option " + k;
            return false;
        }
    }
    // In the browser a script plays in the page, where it can be watched.
    if (!a.headless && (a.printTree || (!a.script.empty() && !engine::page::InPage()))) {
        err = std::string(a.printTree ? "--print-tree" : "--script") + " needs --headless";
        return false;
    }
    if (a.frames && !a.script.empty()) {
        err = "--frames and --script do not go together (write frames N in the script)";
        return false;
    }
    // Without a window nothing else would end the run, so it needs a frame count, a script, or
    // just a tree to print.
    if (a.headless && !a.frames && a.script.empty() && !a.printTree) {
        err = "--headless needs --frames N or --script FILE";
        return false;
    }
    return true;
}

// "L1,L2,L3": three upgrade levels, each a whole number from 0 to 1000.
bool ParseUpgrades(const std::string& text, std::array<int32_t, 3>& out) {
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = text.find(',', at);
        // The first two levels must be followed by a comma and the third must not: "1,2" fails at
        // the second level and "1,2,3,4" at the third.
        if ((i < 2) != (end != std::string::npos)) return false;
        // For "12,0,7" the parts are substr(0, 2), substr(3, 1) and the rest from 5, as at moves
        // just past each comma.
        std::string part = text.substr(at, i < 2 ? end - at : std::string::npos);
        // Digits only, so signs and spaces fail, and at most four of them, so std::stoi can
        // neither throw nor overflow. "1001" gets through here and is stopped by the limit below.
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        int v = std::stoi(part);
        if (v > 1000) return false;
        out[static_cast<size_t>(i)] = v;
        at = end + 1;
    }
    return true;
}

// ringforge --simulate HEROID [--layout FILE] [--upgrades L1,L2,L3] [--seconds S]
// [--seed N]: one furnace run on the virtual clock, printed as one JSON object.
int SimulateMain(const std::vector<std::string>& v) {
    rf::FurnaceSimulationOptions o;
    std::string layoutFile;
    // Returns the exit code 2, so a caller can report a mistake and leave in one statement.
    auto usage = [](const std::string& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    };
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
        // All options of this mode take a value, --simulate included, so the arguments are read in
        // pairs and the check stands once, ahead of the names.
        if (i + 1 >= v.size()) return usage(k + " needs a value");
        const std::string& val = v[++i];
        long long n = 0;
        if (k == "--simulate") {
            o.heroId = val;
        } else if (k == "--layout") {
            layoutFile = val;
        } else if (k == "--seconds") {
            char* end = nullptr;
            double s = std::strtod(val.c_str(), &end);
            // Written as !(s > 0) rather than s <= 0 so that "nan", which strtod accepts, is
            // refused too.
            if (val.empty() || !end || *end != '\0' || !(s > 0))
                return usage("--seconds needs a positive number");
            o.seconds = s;
        } else if (k == "--seed") {
            if (!ParseNumber(val, n) || n < 0) return usage("--seed needs a whole number of at least 0");
            o.seed = static_cast<unsigned long long>(n);
        } else if (k == "--upgrades") {
            if (!ParseUpgrades(val, o.upgrades))
                return usage("--upgrades needs three levels from 0 to 1000, as L1,L2,L3");
        } else {
            return usage("unknown option " + k);
        }
    }
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    try {
        // Inside the try, so that a layout that makes LayoutFromJson throw ends with a message and
        // exit code 1, while a file that cannot be read is a usage error with 2.
        if (!layoutFile.empty()) {
            std::string text;
            if (!ReadFile(layoutFile, text)) return usage("cannot read " + layoutFile);
            o.layout = rf::LayoutFromJson(text);
        }
        std::puts(rf::RunFurnaceSimulation(o).ToJson().c_str());
    } catch (const rf::UnknownHeroError& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.what());
        return 1;
    }
    return 0;
}

// ringforge --campaign [--seed N]: a careful player through the whole game,
// one JSON line per ring and a summary line.
int CampaignMain(const std::vector<std::string>& v) {
    rf::CampaignOptions o;
    auto usage = [](const std::string& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    };
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
        if (k == "--campaign") continue;
        if (k != "--seed") return usage("unknown option " + k + " (--campaign takes only --seed N)");
        if (i + 1 >= v.size()) return usage("--seed needs a value");
        long long n = 0;
        if (!ParseNumber(v[++i], n) || n < 0) return usage("--seed needs a whole number of at least 0");
        o.seed = static_cast<unsigned long long>(n);
    }
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    try {
        rf::CampaignResult r = rf::RunCampaign(o, [](const rf::CampaignRing& ring) {
            std::puts(ring.ToJson().c_str());
            // Flushed ring by ring, so that a reader on a pipe, where stdout is normally block
            // buffered, sees progress during a long run.
            std::fflush(stdout);
        });
        std::puts(r.SummaryJson().c_str());
        // The summary is printed either way; a campaign that did not finish shows only in the exit
        // code.
        return r.finished ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Both modes are looked for before ParseArgs, which would reject their names as unknown
    // options. They are found at any position, and --simulate is tried first.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--simulate")
            return SimulateMain(std::vector<std::string>(argv + 1, argv + argc));
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--campaign")
            return CampaignMain(std::vector<std::string>(argv + 1, argv + argc));
    Args args;
    std::string err;
    if (!ParseArgs(argc, argv, args, err)) {
        if (!err.empty()) std::fprintf(stderr, "ringforge: %s\n", err.c_str());
        std::fputs(kUsage, stderr);
        if (err.empty()) std::fputs(kScriptHelp, stderr);
        return err.empty() ? 0 : 2;
    }
    // The whole script is checked before the game starts.
    std::vector<rf::ScriptCommand> commands;
    if (!args.script.empty()) {
        std::string text;
        if (!ReadFile(args.script, text)) {
            std::fprintf(stderr, "ringforge: cannot read the script %s\n", args.script.c_str());
            // The page's title carries the failure as well, since a browser test reads the outcome
            // there.
            engine::page::SetTitle("ringforge: failed: cannot read the script " + args.script);
            return 2;
        }
        rf::ScriptParser::Result parsed = rf::ScriptParser::Parse(text);
        // The parser's errors are all printed, each with its line, before the run is given up, so
        // a script can be mended in one go.
        for (auto& e : parsed.errors)
            std::fprintf(stderr, "ringforge: %s:%d: %s\n", args.script.c_str(), e.line, e.message.c_str());
        if (!parsed.ok()) {
            engine::page::SetTitle("ringforge: failed: the script " + args.script + " does not parse");
            return 2;
        }
        commands = std::move(parsed.commands);
    }

    using engine::Application;
    Application::SetPlatform(args.dev ? engine::RuntimePlatform::LinuxEditor
                                      : engine::RuntimePlatform::LinuxPlayer);
    Application::SetDataPath(Application::DefaultAssetsDir());
    // Must come before the log and the preferences are opened, as both build their file names from
    // this path.
    Application::SetPersistentDataPath(args.dataDir.empty() ? Application::DefaultDataDir() : args.dataDir);
    {
        // The previous session's log is kept as ringforge.log.1 (a crashed
        // session's is the one worth reading), the one before it goes.
        const std::string log = Application::persistentDataPath() + "/ringforge.log";
        std::error_code ec;
        // The error_code forms keep a failed check or rename from throwing, so the game still
        // starts when the old log cannot be moved. The rename has to precede OpenLogFile, or the
        // new session's log would be the one moved.
        if (std::filesystem::exists(log, ec)) std::filesystem::rename(log, log + ".1", ec);
        engine::Debug::OpenLogFile(log);
    }
    // Seeded before the engine and its scenes exist, so whatever they draw from engine::Random
    // follows --seed from the first draw.
    engine::Random::InitState(args.seed.value_or(static_cast<unsigned long long>(std::random_device{}())));
    engine::PlayerPrefs::Open(Application::persistentDataPath() + "/prefs.sqlite");

    // Only a script changes this; a window run or a plain frame count that returns normally exits
    // with 0.
    int rc = 0;
    try {
        engine::EngineOptions opts;
        opts.headless = args.headless;
        // A headless frame is exactly one physics step, so no frame ever
        // skips or doubles one (the furnace steps with the physics).
        opts.virtualFrameTime = static_cast<double>(rf::kPhysicsStep);
        // A script played in a window keeps the virtual clock too, so it plays
        // the same frames as headless.
        opts.virtualClock = !args.script.empty();
        // Lives inside the try block, so it is shut down and destroyed before the preferences are
        // saved below, and what it writes to them while closing is still kept.
        engine::Engine eng(opts);
        // The privacy consent comes first; it goes on to "Main".
        eng.RegisterScene("Main", rf::BuildMainScene);
        // "Main" is registered first so that the name is known by the time the consent scene asks
        // for it.
        eng.LoadScene(rf::BuildPrivacyScene);
        if (!args.script.empty()) {
            // A script goes first, with or without a window; ParseArgs has already refused one
            // together with --frames.
            rf::ScriptDriver driver(eng, {args.script, args.outDir});
            rf::ScriptDriver::Result r = driver.Run(commands);
            if (r.exitCode != 0) std::fprintf(stderr, "ringforge: %s\n", r.message.c_str());
            rc = r.exitCode;
            // How a browser test learns the script's end.
            engine::page::SetTitle(rc == 0 ? "ringforge: done" : "ringforge: failed: " + r.message);
        } else if (!args.headless) {
            eng.Run();
        } else if (args.frames) {
            eng.RunFrames(*args.frames);
        }
        // Printed before Shutdown, while the scene's objects still exist, and to stdout, apart
        // from the messages on stderr. With --headless and --print-tree alone, no frames are run
        // before it.
        if (args.printTree && eng.scene()) std::fputs(rf::TreePrinter::Print(*eng.scene()).c_str(), stdout);
        eng.Shutdown();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        std::fprintf(stderr, "ringforge: %s\n", e.what());
        // A browser test learns of an exception from the title too; this path returns without
        // reaching the save and page::Ended below.
        engine::page::SetTitle(std::string("ringforge: failed: ") + e.what());
        return 1;
    }
    // Like the store on a phone, preferences are written when the game ends.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    engine::page::Ended(rc);
    return rc;
}

// System libraries that keep what they parse or open for the life of the
// process (fontconfig's configuration, the desktop bus SDL talks to); the leak
// checker of a sanitized build would otherwise fail every run that drew text.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name and reads one pattern a line; a leak is
    // dropped when a frame of its allocation stack matches, here by library name.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}
