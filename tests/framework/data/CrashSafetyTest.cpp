// A writer killed at any moment never leaves a broken or older save: a child
// process saves the record in a loop and is killed with SIGKILL at random
// moments; after each kill the record must load with a matching digest and its
// gold must not be behind what was saved before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/PlayerDB.h"
#include "framework/data/PlayerData.h"

using engine::PlayerPrefs;
using rf::ItemID;
using rf::PlayerData;

namespace {

// The child: loads the record and saves gold = previous + 1 over and over,
// telling the parent each value once its save returned. It never returns into
// the test framework and leaves by _exit, so no exit handlers (leak checks
// included) run in it.
[[noreturn]] void RunWriter(const std::string& file, int ackFd) {
    int code = 0;
    try {
        if (!PlayerPrefs::Open(file)) _exit(3);
        PlayerData& d = PlayerData::Load("Editor");
        for (;;) {
            d.bag[ItemID::Gold] = d.GetItem(ItemID::Gold) + 1;
            if (!d.Save()) _exit(4);
            const int64_t gold = d.GetItem(ItemID::Gold);
            if (write(ackFd, &gold, sizeof gold) != static_cast<ssize_t>(sizeof gold)) _exit(5);
        }
    } catch (...) {
        code = 6;
    }
    _exit(code);
}

struct Acks {
    int64_t first = -1;
    int64_t last = -1;
};

// Every value the killed child acknowledged; the pipe ends when the child is gone.
Acks DrainAcks(int fd) {
    Acks a;
    int64_t v = 0;
    size_t have = 0;
    char* p = reinterpret_cast<char*>(&v);
    for (;;) {
        ssize_t n = read(fd, p + have, sizeof v - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        have += static_cast<size_t>(n);
        if (have == sizeof v) {
            if (a.first < 0) a.first = v;
            a.last = v;
            have = 0;
        }
    }
    return a;
}

}  // namespace

TEST(SaveCrashSafety, KilledWriterLeavesALoadableRecordThatNeverGoesBack) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(engine::Application::persistentDataPath()) / "crash-safety";
    fs::remove_all(dir);
    const std::string file = (dir / "prefs.sqlite").string();
    PlayerPrefs::Close();  // no open connection may cross a fork
    PlayerData::ResetForTests();

    constexpr int kKills = 30;
    std::mt19937 rng(0x5a7e);
    std::uniform_int_distribution<int> delayMs(1, 40);
    int64_t gold = 0;  // as loaded after the previous kill

    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE(testing::Message() << "kill " << k);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        // Kill only once the child is saving, then at a random moment of its loop.
        pollfd pfd{fds[0], POLLIN, 0};
        const int ready = poll(&pfd, 1, 30000);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const Acks acks = DrainAcks(fds[0]);
        close(fds[0]);
        ASSERT_EQ(ready, 1) << "the writer never saved";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with code " << WEXITSTATUS(status);
        // The child went on from the record it found.
        EXPECT_EQ(acks.first, gold + 1);

        ASSERT_TRUE(PlayerPrefs::Open(file)) << PlayerPrefs::lastError();
        std::string text;
        ASSERT_NO_THROW(text = rf::PlayerDB::Load("PlayerData", "GameSave"));
        ASSERT_FALSE(text.empty());
        const int64_t now = PlayerData::LoadOrCreateNew(text).GetItem(ItemID::Gold);
        PlayerPrefs::Close();
        PlayerData::ResetForTests();

        EXPECT_GE(now, gold);
        // Every acknowledged save is there; at most the one in flight beyond it.
        EXPECT_GE(now, acks.last);
        EXPECT_LE(now, acks.last + 1);
        gold = now;
    }
    fs::remove_all(dir);
}
