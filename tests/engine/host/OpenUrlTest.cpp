// Opening the privacy page: only web addresses pass, and the address reaches
// the opener as one argument whatever it holds; a packaged page opens as a
// file:// address only when it is a real file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/host/OpenUrl.h"

namespace {

// Puts a recording launcher in place of the real one, so that these tests start no process. The
// launcher captures this and therefore has to be removed before the fixture goes away.
struct OpenUrlTest : ::testing::Test {
    // One entry per launch attempt, holding the program name and its arguments; failed attempts
    // are recorded too.
    std::vector<std::vector<std::string>> launched;
    // What the launcher answers; set it to false to play an opener that cannot start.
    bool launchOk = true;
    void SetUp() override {
        engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launchOk;
        });
    }
    void TearDown() override { engine::SetUrlLauncher(nullptr); }
};

TEST_F(OpenUrlTest, APackagedPageOpensAsAnEncodedFileAddress) {
    namespace fs = std::filesystem;
    // The spaces and the Chinese name make the encoding visible: the two characters are six bytes
    // in UTF-8, each written as %XX.
    fs::path dir = fs::path(engine::Application::persistentDataPath()) / "open local page" / "隐私";
    fs::create_directories(dir);
    std::ofstream(dir / "p a&b.html") << "<p>x</p>";
    const std::string file = (dir / "p a&b.html").string();
    EXPECT_TRUE(engine::OpenLocalPage(file));
    ASSERT_EQ(launched.size(), 1u);
    const std::string url = launched[0][1];
    EXPECT_EQ(launched[0][0], "xdg-open");
    // Finding the prefix at position 0 means that the address starts with it.
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_NE(url.find("/open%20local%20page/%E9%9A%90%E7%A7%81/p%20a%26b.html"), std::string::npos) << url;
    // Letters, slashes and the marks - _ . ~ pass through unencoded.
    EXPECT_EQ(engine::FileUrl("/a/b-c_d.~e"), "file:///a/b-c_d.~e");

    // Nothing that is not an existing file by its absolute path reaches the opener.
    for (const std::string& bad : {std::string(), std::string("relative.html"), (dir / "missing.html").string(),
                                   dir.string()})
        EXPECT_FALSE(engine::OpenLocalPage(bad)) << bad;
    // Still the one launch from the good file above.
    EXPECT_EQ(launched.size(), 1u);
    // The same file opened before, so the refusal below can only come from the launcher's answer.
    launchOk = false;
    EXPECT_FALSE(engine::OpenLocalPage(file)) << "the opener could not be started";
    // dir is the inner folder; its parent takes both levels away.
    fs::remove_all(dir.parent_path());
}

TEST_F(OpenUrlTest, WebAddressesGoToTheOpenerAsOneArgument) {
    const std::string urls[] = {
        "https://ringforge.example/privacy",
        "http://ringforge.example",
        "HTTPS://Ringforge.Example/Privacy#top",
        // What a shell would act on stays inside the one argument.
        "https://ringforge.example/p?a=1&b=$(id)`uname`;x|y>z'\"",
    };
    for (const std::string& url : urls) {
        // Drops the previous address's launch so that the count below is for this one alone.
        launched.clear();
        EXPECT_TRUE(engine::OpenUrl(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(OpenUrlTest, EverythingElseIsRefusedAndNothingStarts) {
    // Covers other schemes, bare words and options, a missing slash, an empty host, and blanks or
    // control characters. The explicit length of 28 keeps the zero byte and the x after it;
    // without it the string would end at the zero byte and be an ordinary address.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://ringforge.example/privacy",
        "mailto:smith@ringforge.example",
        "xdg-open",
        "--help",
        "http:/ringforge.example",
        "https://",
        "https:///privacy",
        "https://?q",
        " https://ringforge.example",
        "https://ringforge.example/a b",
        "https://ringforge.example/\n--new-window",
        std::string("https://ringforge.example/\0x", 28),
        "httpx://ringforge.example",
    };
    for (const std::string& url : refused) {
        EXPECT_FALSE(engine::IsWebUrl(url)) << url;
        EXPECT_FALSE(engine::OpenUrl(url)) << url;
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsReported) {
    launchOk = false;
    EXPECT_FALSE(engine::OpenUrl("https://ringforge.example/privacy"));
    // The launcher was asked once, and its failure came back as the result.
    EXPECT_EQ(launched.size(), 1u);
}

// The real launcher, with a stand-in opener on PATH that writes down what it got.
struct SpawnTest : ::testing::Test {
    std::filesystem::path bin;
    // The PATH to put back afterwards; empty if there was none.
    std::string oldPath;
    void SetUp() override {
        bin = std::filesystem::path(engine::Application::persistentDataPath()) / "fake-bin";
        // Clears what an interrupted earlier run may have left, such as an old note that would
        // satisfy the wait at once.
        std::filesystem::remove_all(bin);
        std::filesystem::create_directories(bin);
        const char* p = std::getenv("PATH");
        oldPath = p ? p : "";
        // Only the stand-in is on the path: a real browser never starts here.
        setenv("PATH", bin.string().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(bin);
    }
    // Writes a script that notes its argument count and first argument in "args" beside itself. It
    // sets its own PATH because the inherited one lacks dirname and mv. The note is written under
    // another name and then moved, so a reader that sees "args" sees all of it.
    void FakeOpener(const std::string& name) {
        std::filesystem::path script = bin / name;
        std::ofstream(script) << "#!/bin/sh\n"
                                 "PATH=/usr/bin:/bin\n"
                                 "out=\"$(dirname \"$0\")/args\"\n"
                                 "printf '%s\\n' \"$#\" \"$1\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
        // Without the execute bit the script could not be started as a program.
        chmod(script.c_str(), 0755);
    }
};

TEST_F(SpawnTest, StartsTheOpenerWithoutAShellAndWithoutWaiting) {
    FakeOpener("xdg-open");
    // A shell would run the touch and leave a file named pwned. OpenUrl refuses addresses with a
    // space, so the command is built and spawned directly.
    const std::string url = "https://ringforge.example/p?a=1&b=$(touch pwned);x";
    ASSERT_TRUE(engine::SpawnDetached(engine::OpenUrlCommand(url)));
    // The opener runs detached; give it a generous while to write its note.
    std::filesystem::path note = bin / "args";
    // Polls for at most 1000 x 10 ms, about ten seconds, and stops as soon as the note appears.
    for (int i = 0; i < 1000 && !std::filesystem::exists(note); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(note));
    std::ifstream in(note);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    // A count of 1 shows that the space did not split the address.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(bin / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(SpawnTest, NoOpenerOnThePathStartsNothing) {
    // PATH holds just the empty folder here, so the lookup fails, and the caller is told so.
    EXPECT_FALSE(engine::SpawnDetached({"xdg-open", "https://ringforge.example"}));
    EXPECT_FALSE(engine::SpawnDetached({}));
}

}  // namespace
