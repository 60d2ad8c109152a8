// The program as a user starts it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Runs the built program through a shell and judges it by exit code, printed text and the files
// left in its data folder. The first test prepares saved preferences before the start and reads
// the log afterwards; the second only needs the exit code and the usage text.
struct RunResult {
    int code;
    std::string output;
};

// Merges stderr into the captured text, so a message is found on either stream. A code of -1 means
// no start or no normal exit.
RunResult RunApp(const std::string& args) {
    std::string cmd = std::string(RINGFORGE_APP_PATH) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A missing file reads as an empty string, so the log search then fails instead of throwing.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Cli, HeadlessFramesRunTheBootAndExitZero) {
    auto dir = std::filesystem::path(engine::Application::persistentDataPath()) / "cli-run";
    // The privacy consent was given before: the first frame goes on to the main scene.
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
    engine::PlayerPrefs::SetInt("PrivacyPolicyAccepted", 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Closed before the program starts, because the child process opens the same database file.
    engine::PlayerPrefs::Close();
    RunResult r = RunApp("--headless --frames 5 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.output;
    std::string log = ReadFile(dir / "ringforge.log");
    EXPECT_NE(log.find("OnStatusChange:Zero-->ToLoad-->Load"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

TEST(Cli, UsageErrorsExitTwo) {
    const char* bad[] = {"--headless", "--frames", "--frames x --headless", "--bogus", "--seed"};
    for (const char* args : bad) {
        RunResult r = RunApp(args);
        EXPECT_EQ(r.code, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: ringforge"), std::string::npos) << args;
    }
    // Asking for help is not an error, unlike the calls above.
    EXPECT_EQ(RunApp("--help").code, 0);
}

}  // namespace
