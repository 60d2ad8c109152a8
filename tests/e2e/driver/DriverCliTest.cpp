// The headless driver through the program itself: the command-line contract
// (exit codes, reasons on stderr, the files it writes, the tree) against the
// main scene of the moment. Only what holds while the game's screens are
// still being built is checked: the boot, and scripts that fail on purpose.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a small script into a folder of its own, runs the program there and checks the
// exit code, both output streams and the files produced. The DriverCli fixture owns that folder;
// AcceptPrivacy and Script fill it and must come before Run, which starts the process and waits
// for its end. Exit code 2 stands for a call refused before it runs, 1 for a script step that
// failed, and 0 for success.
struct RunResult {
    int code = -1;
    std::string out;  // stdout
    std::string err;  // stderr
};

// Binary mode keeps the PNG bytes unchanged. A missing file gives an empty string, which the size
// check on the picture catches.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DriverCli : public ::testing::Test {
protected:
    // The folder carries the test's name, so tests do not share files, and whatever an interrupted
    // run left there is cleared first.
    void SetUp() override {
        dir = fs::path(engine::Application::persistentDataPath()) /
              ("driver-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The privacy consent was given on an earlier run: the game goes on to
    // its main scene in the first frame.
    void AcceptPrivacy() {
        fs::create_directories(dir / "data");
        ASSERT_TRUE(engine::PlayerPrefs::Open((dir / "data" / "prefs.sqlite").string()));
        engine::PlayerPrefs::SetInt("PrivacyPolicyAccepted", 1);
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        // Releases the database before Run starts another process on the same file.
        engine::PlayerPrefs::Close();
    }
    fs::path Script(const std::string& text, const std::string& name = "s.rf") {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Run. A second call with the same name replaces the script.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Runs the program in the test's folder with its own data folder.
    RunResult Run(const std::string& args) {
        // Changing into the folder first lets scripts be named without a path and puts the default
        // output below it. The pipe carries only stdout, so stderr goes to a file to keep the two
        // apart. The arguments are left unquoted for the shell to split.
        std::string cmd = "cd '" + dir.string() + "' && '" + RINGFORGE_APP_PATH + "' --data-dir '" +
                          (dir / "data").string() + "' " + args + " 2>'" + (dir / "stderr.txt").string() +
                          "'";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        int st = pclose(p);
        r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        // Read only after pclose has waited for the program, when its stderr is complete.
        r.err = Slurp(dir / "stderr.txt");
        return r;
    }

    fs::path dir;
};

TEST_F(DriverCli, UsageErrorsExitTwoBeforeAnythingRuns) {
    Script("screenshot early\nframes 2\nfly 3\ntap a//b\n", "bad.rf");
    struct Case {
        std::string args, why;
    } cases[] = {
        {"--headless", "--headless needs --frames N or --script FILE"},
        {"--script bad.rf", "--script needs --headless"},
        {"--print-tree", "--print-tree needs --headless"},
        {"--headless --frames 3 --script bad.rf", "--frames and --script do not go together"},
        {"--headless --script missing.rf", "cannot read the script missing.rf"},
        {"--headless --script", "--script needs a value"},
        {"--headless --script bad.rf", "bad.rf:3: unknown command fly"},
        {"--headless --script bad.rf", "bad.rf:4: the path a//b has an empty name"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find("ringforge: " + c.why), std::string::npos) << c.args << "\n" << r.err;
    }
    // The bad script's first line never ran.
    EXPECT_FALSE(fs::exists(dir / "shots"));
}

TEST_F(DriverCli, AFailedCheckExitsOneWithTheLineTheCommandAndTheReason) {
    AcceptPrivacy();
    // Comment lines count towards the reported number: the failing check is the third line, hence
    // s.rf:3. The screenshot after it must not be taken.
    Script(
        "frames 5\n# the boot cannot reach the sale in five frames\nexpect-state Sell\nscreenshot never\n");
    RunResult r = Run("--headless --script s.rf");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("ringforge: s.rf:3: expect-state Sell: the state is "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "shots" / "never.png"));

    Script("tap No_Such_Object/btnNothing\n");
    r = Run("--headless --script s.rf");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("ringforge: s.rf:1: tap No_Such_Object/btnNothing: path not found: no active object "
                         "named No_Such_Object in the scene"),
              std::string::npos)
        << r.err;
}

TEST_F(DriverCli, AScriptBootsTheGameAndWritesItsScreenshotAndDump) {
    AcceptPrivacy();
    Script(
        "seconds 0.5\n"
        "expect-log OnStatusChange:Zero-->ToLoad-->Load\n"
        "screenshot boot\n"
        "dump boot\n");
    RunResult r = Run("--headless --seed 7 --script s.rf");
    ASSERT_EQ(r.code, 0) << r.err;

    // --out defaults to shots/ in the current folder.
    std::string png = Slurp(dir / "shots" / "boot.png");
    // The height field ends at byte 23, so 24 bytes are the least that the reads below need.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Reads a big-endian 32-bit number, as PNG stores them; the width is at byte 16 and the height
    // at byte 20. The bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. The casts to unsigned char keep
    // bytes above 127 from turning negative.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be(16), 540);
    EXPECT_EQ(be(20), 960);

    // The keys stay in the order the dump writes them.
    nlohmann::ordered_json d = nlohmann::ordered_json::parse(Slurp(dir / "shots" / "boot.json"));
    std::vector<std::string> keys;
    for (auto& [k, v] : d.items()) keys.push_back(k);
    // Compares the whole list, so a missing, added or moved key fails the test.
    EXPECT_EQ(keys, (std::vector<std::string>{"state", "frame", "time", "screens", "labels", "bag", "db",
                                              "furnace", "log"}));
    // Half a second at 60 steps per second is 30 frames.
    EXPECT_EQ(d["frame"], 30);
    EXPECT_NEAR(d["time"].get<double>(), 30.0 / 60.0, 1e-6);  // 30 frames of one physics step
    EXPECT_TRUE(d["state"].is_string());
    EXPECT_TRUE(d["screens"].is_object());
    EXPECT_TRUE(d["labels"].is_object());
    bool sawBoot = false;
    for (auto& line : d["log"]) sawBoot |= line.get<std::string>() == "OnStatusChange:Zero-->ToLoad-->Load";
    EXPECT_TRUE(sawBoot) << d["log"];
}

TEST_F(DriverCli, OutNamesTheFolderAndQuitEndsTheScript) {
    // If quit did not end the script, the check after it would fail and the exit code would be 1.
    Script("frames 2\ndump d\nquit\nexpect-state Sell\n");
    RunResult r = Run("--headless --script s.rf --out out/here");
    EXPECT_EQ(r.code, 0) << r.err;  // the failing check after quit never ran
    // The nested output folder does not exist beforehand, so the program has to create both
    // levels.
    EXPECT_TRUE(fs::exists(dir / "out" / "here" / "d.json"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

// Leaves out AcceptPrivacy on purpose: the fresh data folder holds no consent, so the dialog has a
// button to tap.
TEST_F(DriverCli, ThePrivacyTapLeadsToTheMainScene) {
    // A first run: the consent dialog shows; accepting it switches to the main scene.
    Script("frames 2\ntap btnOK\nseconds 0.5\nexpect-log OnStatusChange:Zero-->ToLoad-->Load\n");
    RunResult r = Run("--headless --script s.rf");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(DriverCli, PrintTreeListsEveryObjectAtTheEndOfTheRun) {
    AcceptPrivacy();
    RunResult r = Run("--headless --frames 10 --print-tree");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int count = 0;
    bool sawFsm = false;
    // The second field of a tree line must be exactly one of these words.
    const std::set<std::string> flags = {"active", "inactive", "inactive-parent"};
    while (std::getline(lines, line)) {
        ++count;
        // In "a\tactive\tX" the tabs are at 1 and 8, so the flag is the 8 - 1 - 1 = 6 characters
        // from position 2. With no tab at all, t1 + 1 wraps to 0 and the second search also finds
        // nothing, so the assertion below catches that line too.
        size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        ASSERT_NE(t2, std::string::npos) << line;
        EXPECT_EQ(line.find('\t', t2 + 1), std::string::npos) << line;
        EXPECT_FALSE(line.substr(0, t1).empty()) << line;
        EXPECT_TRUE(flags.count(line.substr(t1 + 1, t2 - t1 - 1))) << line;
        // The search starts at the second tab, so the name counts only in the third field, not in
        // the first.
        sawFsm |= line.find("T_FsmMgr", t2) != std::string::npos;
    }
    EXPECT_GT(count, 3);
    EXPECT_TRUE(sawFsm) << r.out;
}

}  // namespace
