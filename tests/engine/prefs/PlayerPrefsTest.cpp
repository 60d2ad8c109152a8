// The preferences store: typed values, what survives a reopen, deletions, a
// save that fails, and files that are not a store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(engine::Application::persistentDataPath()) /
              ("prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
        engine::Debug::SetLogListener("prefs-test",
                                      [this](const std::string& msg, const std::string&, engine::LogType t) {
                                          if (t == engine::LogType::Error) errors.push_back(msg);
                                      });
    }
    void TearDown() override {
        PlayerPrefs::Close();
        engine::Debug::RemoveLogListener("prefs-test");
        fs::remove_all(dir);
    }
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file)) << PlayerPrefs::lastError();
    }
    bool ErrorNamed(const std::string& path) const {
        for (auto& e : errors)
            if (e.find(path) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> errors;
};

// One key of each type, with values at the edges of what each type holds.
void SetTyped() {
    PlayerPrefs::SetInt("i", INT_MIN);
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetString("s", std::string("金币\0tail", 11));
}

// A key holds one type: reading it as another gives the default.
void ExpectTyped() {
    EXPECT_EQ(PlayerPrefs::GetInt("i", 5), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");

    EXPECT_EQ(PlayerPrefs::GetFloat("f", 2.5f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");

    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), std::string("金币\0tail", 11));
    EXPECT_EQ(PlayerPrefs::GetInt("s", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 2.5f), 2.5f);

    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("i"));
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesReadBackBeforeAndAfterReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    SetTyped();
    ExpectTyped();
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    ExpectTyped();
    EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheKey) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("k", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("k", "three");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
}

TEST_F(PlayerPrefsTest, CloseDropsWhatWasNotSaved) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetInt("lost", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnlyWithSave) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // DeleteAll without a save is forgotten on close.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // DeleteAll then a new key: only the new key is left.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);
    PlayerPrefs::DeleteKey("never-there");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

// A reader holding the file makes the commit fail; the changes must stay
// pending, nothing of them may reach the file, and the next save writes them.
TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesPendingAndFileOld) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("x", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    auto readX = [&] {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'x'", -1, &st, nullptr),
                  SQLITE_OK);
        int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    ASSERT_EQ(sqlite3_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(readX(), 1);  // holds a shared lock until the transaction ends

    PlayerPrefs::SetInt("x", 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("x", 3);
    errors.clear();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(ErrorNamed(file));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
    EXPECT_EQ(readX(), 1);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(readX(), 1);  // the failed save was rolled back, not left half done
    sqlite3_close(other);

    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 3);
}

struct NotAStoreCase {
    const char* name;
    void (*make)(const std::string& path);
};

void MakeGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 64; ++i) bytes += "this is a note, not a database " + std::to_string(i) + "\n";
    WriteBytes(path, bytes);
}

// A real SQLite file of some other program that happens to use the table name.
void MakeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

class PlayerPrefsNotAStore : public PlayerPrefsTest, public ::testing::WithParamInterface<NotAStoreCase> {};

TEST_P(PlayerPrefsNotAStore, IsReportedUnusableAndNeverWritten) {
    GetParam().make(file);
    const std::string before = ReadBytes(file);
    ASSERT_FALSE(before.empty());

    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::isOpen());
    EXPECT_NE(PlayerPrefs::lastError().find(file), std::string::npos);
    EXPECT_TRUE(ErrorNamed(file));

    PlayerPrefs::SetInt("gold", 5);
    PlayerPrefs::SetString("name", "smith");
    EXPECT_EQ(PlayerPrefs::GetInt("gold", -1), -1);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::Save());

    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.sqlite"});
    // A failed store does not fall back to the default file either.
    EXPECT_NE(PlayerPrefs::DefaultPath(), file);
    EXPECT_FALSE(fs::exists(PlayerPrefs::DefaultPath()));
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerPrefsNotAStore,
                         ::testing::Values(NotAStoreCase{"Garbage", MakeGarbage},
                                           NotAStoreCase{"ForeignDatabase", MakeForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// Places where no store can be made: the path is a folder, or its folder
// cannot be created because a file stands in the way.
TEST_F(PlayerPrefsTest, UnusablePlacesAreReportedWithTheirPath) {
    const fs::path blocker = dir / "not-a-folder";
    WriteBytes(blocker, "a plain file");
    const std::vector<std::string> paths = {dir.string(), (blocker / "sub" / "prefs.sqlite").string()};
    for (const auto& p : paths) {
        SCOPED_TRACE(p);
        errors.clear();
        EXPECT_FALSE(PlayerPrefs::Open(p));
        EXPECT_EQ(PlayerPrefs::path(), p);
        EXPECT_NE(PlayerPrefs::lastError().find(p), std::string::npos);
        EXPECT_TRUE(ErrorNamed(p));
        PlayerPrefs::SetInt("gold", 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(PlayerPrefs::GetInt("gold", -1), -1);
    }
    EXPECT_EQ(ReadBytes(blocker), "a plain file");
}

TEST_F(PlayerPrefsTest, OpenCreatesMissingFolders) {
    const std::string deep = (dir / "a" / "b" / "prefs.sqlite").string();
    ASSERT_TRUE(PlayerPrefs::Open(deep)) << PlayerPrefs::lastError();
    PlayerPrefs::SetInt("k", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(deep));
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

// Used while no store is open, the store opens the default file.
TEST_F(PlayerPrefsTest, UseWithoutOpenGoesToTheDefaultFile) {
    const std::string def = PlayerPrefs::DefaultPath();
    fs::remove(def);
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("lazy", 7);
    EXPECT_TRUE(PlayerPrefs::isOpen());
    EXPECT_EQ(PlayerPrefs::path(), def);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();  // the fixture's own file does not have it
    EXPECT_FALSE(PlayerPrefs::HasKey("lazy"));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(def));
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 7);
    PlayerPrefs::Close();
    fs::remove(def);
}

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs check in a child process that permissions hold back (the superuser
// becomes nobody there); true when it returned true.
bool AsPlainUser(const std::function<bool()>& check) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int st = 0;
    ::waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

// A read-only file is reported and never written, but its values still
// read, so a player playing on unsaved keeps them.
TEST_F(PlayerPrefsTest, AReadOnlyFileReadsButIsNeverWritten) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("gold", 42);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string before = ReadBytes(file);
    EXPECT_TRUE(AsPlainUser([&] {
        bool ok = !PlayerPrefs::Open(file) && PlayerPrefs::problem() == PlayerPrefs::Problem::ReadOnly &&
                  PlayerPrefs::lastError().find(file) != std::string::npos && PlayerPrefs::hasValues() &&
                  PlayerPrefs::GetInt("gold") == 42;
        PlayerPrefs::SetInt("gold", 1);
        ok = ok && !PlayerPrefs::Save() && PlayerPrefs::GetInt("gold") == 42;
        // Played on unsaved: changes live in memory, the file stays.
        PlayerPrefs::Detach();
        PlayerPrefs::SetInt("gold", 7);
        ok = ok && PlayerPrefs::GetInt("gold") == 7 && PlayerPrefs::Save() && PlayerPrefs::isDetached();
        PlayerPrefs::Close();
        return ok;
    }));
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(PlayerPrefsTest, DetachedChangesStayInMemoryOnly) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadBytes(file);
    PlayerPrefs::Detach();
    EXPECT_TRUE(PlayerPrefs::isDetached());
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("new", "x");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetString("new"), "x");
    EXPECT_EQ(ReadBytes(file), before);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::isDetached());
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
}

// A new save moves the old file aside under a new name, never deleting it;
// a second move does not take the first one's name.
TEST_F(PlayerPrefsTest, MoveAsideKeepsTheOldFileAndOpensANewStore) {
    std::string garbage(4096, 'g');
    WriteBytes(file, garbage);
    EXPECT_FALSE(PlayerPrefs::Open(file));
    std::string moved;
    ASSERT_TRUE(PlayerPrefs::MoveAside(moved)) << PlayerPrefs::lastError();
    EXPECT_TRUE(PlayerPrefs::isOpen());
    EXPECT_EQ(ReadBytes(moved), garbage);
    EXPECT_EQ(fs::path(moved).parent_path(), dir);
    EXPECT_EQ(fs::path(moved).filename().string().rfind("prefs.sqlite.unusable-", 0), 0u) << moved;
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    std::string second;
    ASSERT_TRUE(PlayerPrefs::MoveAside(second));
    EXPECT_NE(second, moved);
    EXPECT_EQ(ReadBytes(moved), garbage);
    EXPECT_EQ(Listing(dir).size(), 3u);
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
}

}  // namespace
