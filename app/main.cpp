// ringforge: the game in a window, or headless on the virtual clock.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/furnace/FurnaceSimulation.h"
#include "game/scene/MainScene.h"

namespace {

struct Args {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    bool dev = false;
};

const char* kUsage =
    "usage: ringforge [--dev] [--data-dir DIR] [--seed N]\n"
    "       ringforge --headless --frames N [--seed N] [--data-dir DIR] [--dev]\n"
    "       ringforge --simulate HEROID [--layout FILE] [--seconds S] [--seed N]\n";

bool ParseNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Returns false on a usage error.
bool ParseArgs(int argc, char** argv, Args& a, std::string& err) {
    std::vector<std::string> v(argv + 1, argv + argc);
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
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
            a.seed = static_cast<unsigned long long>(n);
        } else if (k == "--data-dir") {
            if (!value(a.dataDir)) return false;
        } else if (k == "--help" || k == "-h") {
            err.clear();
            return false;
        } else {
            err = "unknown option " + k;
            return false;
        }
    }
    if (a.headless && !a.frames) {
        err = "--headless needs --frames N";
        return false;
    }
    return true;
}


// ringforge --simulate HEROID [--layout FILE] [--seconds S] [--seed N]: one
// furnace run on the virtual clock, printed as one JSON object.
int SimulateMain(const std::vector<std::string>& v) {
    rf::FurnaceSimulationOptions o;
    std::string layoutFile;
    auto usage = [](const std::string& e) {
        std::fprintf(stderr, "ringforge: %s\n", e.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    };
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string& k = v[i];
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
            if (val.empty() || !end || *end != '\0' || !(s > 0)) return usage("--seconds needs a positive number");
            o.seconds = s;
        } else if (k == "--seed") {
            if (!ParseNumber(val, n)) return usage("--seed needs a number");
            o.seed = static_cast<unsigned long long>(n);
        } else {
            return usage("unknown option " + k);
        }
    }
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    try {
        if (!layoutFile.empty()) {
            std::FILE* f = std::fopen(layoutFile.c_str(), "rb");
            if (!f) return usage("cannot read " + layoutFile);
            std::string text;
            char buf[4096];
            for (size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, got);
            std::fclose(f);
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

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--simulate") return SimulateMain(std::vector<std::string>(argv + 1, argv + argc));
    Args args;
    std::string err;
    if (!ParseArgs(argc, argv, args, err)) {
        if (!err.empty()) std::fprintf(stderr, "ringforge: %s\n", err.c_str());
        std::fputs(kUsage, stderr);
        return err.empty() ? 0 : 2;
    }

    using engine::Application;
    Application::SetPlatform(args.dev ? engine::RuntimePlatform::LinuxEditor : engine::RuntimePlatform::LinuxPlayer);
    Application::SetDataPath(Application::DefaultAssetsDir());
    Application::SetPersistentDataPath(args.dataDir.empty() ? Application::DefaultDataDir() : args.dataDir);
    engine::Debug::OpenLogFile(Application::persistentDataPath() + "/ringforge.log");
    engine::Random::InitState(args.seed.value_or(static_cast<unsigned long long>(std::random_device{}())));
    engine::PlayerPrefs::Open(Application::persistentDataPath() + "/prefs.sqlite");

    try {
        engine::EngineOptions opts;
        opts.headless = args.headless;
        engine::Engine eng(opts);
        eng.LoadScene(rf::BuildMainScene);
        if (args.headless)
            eng.RunFrames(*args.frames);
        else
            eng.Run();
        eng.Shutdown();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        std::fprintf(stderr, "ringforge: %s\n", e.what());
        return 1;
    }
    // Like the store on a phone, preferences are written when the game ends.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return 0;
}
