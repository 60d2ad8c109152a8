/*
 * Keeps preferences in memory and mirrors them to one SQLite table. Open reads the rows into a map
 * that answers the reads, while the setters change that map and also record the change as pending.
 * Save replays the pending changes in one transaction and forgets them only after the commit. All
 * functions share a single Store, whose state decides whether a call opens the default file,
 * works, or is refused. Failures while opening go through Fail, which closes the handle and leaves
 * the store Broken, though a read-only file's values stay readable.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/host/Page.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// The type column of a row; the index of the value in Value.
enum TypeTag : int { kInt = 0, kFloat = 1, kString = 2 };

// Closed lets the next use open the default file. Broken blocks that, so a failed file is not
// retried on each read or write.
enum class StoreState { Closed, Ready, Broken };
using Problem = PlayerPrefs::Problem;

struct Store {
    sqlite3* db = nullptr;
    StoreState state = StoreState::Closed;
    std::string path;
    std::string lastError;
    // What reads see, unsaved changes included. Writes go here and into pending together, so Save
    // never has to compare the map with the file.
    std::map<std::string, Value> values;
    // Changes since the last save: a value to write, or nullopt to delete the key.
    std::map<std::string, std::optional<Value>> pending;
    // Applied before pending when saving, so DeleteAll followed by SetInt of "a" to 1 empties the
    // table and then inserts just "a".
    bool clearPending = false;  // DeleteAll since the last save
    // Limits the unusable-store warning to one for each failure; Fail and Close reset it.
    bool brokenWarned = false;
    bool detached = false;    // played on without the file: changes stay in memory
    bool keptValues = false;  // a read-only file's values are readable
    Problem problem = Problem::None;

    ~Store() {
        if (db) sqlite3_close_v2(db);
    }
};

// Built on first use and destroyed at program exit, which closes the handle but does not save
// pending changes.
Store& S() {
    static Store s;
    return s;
}

// Finalizes its statement on every way out of a scope. Finalizing null does nothing, so a failed
// prepare needs no special case; a copy would finalize the same statement twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// The connection's message has more detail than the bare code, so rc matters only when there is no
// handle.
std::string ErrorText(sqlite3* db, int rc) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// LoadRows and Open can fail while a Statement is still alive. The v2 close allows that: SQLite
// frees the connection once the last statement is finalized.
void DropHandle(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Returns false so that callers can report and leave in one line. Callers build the reason before
// the call, while the handle that supplies SQLite's text is still open.
bool Fail(Store& s, Problem problem, const std::string& why, bool keepValues = false) {
    s.lastError = "PlayerPrefs: the store " + s.path + " " + why;
    s.problem = problem;
    Debug::LogError(s.lastError);
    DropHandle(s);
    if (!keepValues) s.values.clear();
    s.keptValues = keepValues;
    s.pending.clear();
    s.clearPending = false;
    s.brokenWarned = false;
    s.state = StoreState::Broken;
    return false;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Adds to values without clearing them, relying on the Close at the start of Open. If reading
// stops part way, Fail throws away the rows already loaded.
bool LoadRows(Store& s) {
    Statement q;
    if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &q.stmt, nullptr) != SQLITE_OK)
        return Fail(s, Problem::NotAStore, "is not a preferences store (" + ErrorText(s.db, 0) + ")");
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and passing
        // it keeps any zero bytes inside the key.
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
        switch (sqlite3_column_int(q.stmt, 1)) {
            case kInt:
                s.values[key] = static_cast<int>(sqlite3_column_int64(q.stmt, 2));
                break;
            case kFloat:
                s.values[key] = static_cast<float>(sqlite3_column_double(q.stmt, 2));
                break;
            case kString: {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
                s.values[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 2)));
                break;
            }
            default:
                // The row is only left out of memory. It stays in the file until its key is set or
                // deleted, or DeleteAll is saved.
                Debug::LogWarning("PlayerPrefs: skipping the key " + key + " of unknown type in " + s.path);
        }
    }
    if (rc != SQLITE_DONE)
        return Fail(s, Problem::CannotRead, "cannot be read (" + ErrorText(s.db, rc) + ")");
    return true;
}

// A store that never opened gets the default file; a broken one stays broken.
bool EnsureOpen() {
    Store& s = S();
    if (s.state == StoreState::Closed) PlayerPrefs::Open(PlayerPrefs::DefaultPath());
    return s.state == StoreState::Ready;
}

// Detached is checked after EnsureOpen because Detach can leave the state Broken, yet changes in
// memory must still be accepted.
bool Writable() {
    if (EnsureOpen()) return true;
    Store& s = S();
    if (s.detached) return true;
    if (!s.brokenWarned) {
        s.brokenWarned = true;
        Debug::LogWarning("PlayerPrefs: the store " + s.path + " is unusable; changes are not kept");
    }
    return false;
}

bool Readable() {
    Store& s = S();
    // EnsureOpen has to run first: it may open a read-only default file, and that is what sets
    // keptValues.
    return EnsureOpen() || s.detached || s.keptValues;
}

template <class T>
T Get(const std::string& key, T def) {
    if (!Readable()) return def;
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(const std::string& key, Value v) {
    if (!Writable()) return;
    Store& s = S();
    // Copy first, then move: the other order would store a moved-from value in the map.
    s.values[key] = v;
    s.pending[key] = std::move(v);
}

// Fills parameters 2 and 3; WritePending binds the key as 1. The variant index is the type tag, so
// the float 0.5 is stored as type 1 with the value 0.5, which LoadRows turns back into a float.
bool BindValue(sqlite3_stmt* st, const Value& v) {
    int rc = sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
    if (rc != SQLITE_OK) return false;
    if (auto* i = std::get_if<int>(&v)) return sqlite3_bind_int64(st, 3, *i) == SQLITE_OK;
    if (auto* f = std::get_if<float>(&v)) return sqlite3_bind_double(st, 3, *f) == SQLITE_OK;
    const auto& str = std::get<std::string>(v);
    return sqlite3_bind_text(st, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Every pending change inside the open transaction; false at the first failure.
bool WritePending(Store& s) {
    if (s.clearPending && Exec(s.db, "DELETE FROM prefs") != SQLITE_OK) return false;
    // Both statements are finalized on return, before Save commits or rolls back.
    Statement put, del;
    if (sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           &put.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &del.stmt, nullptr) != SQLITE_OK)
        return false;
    for (auto& [key, v] : s.pending) {
        sqlite3_stmt* st = v ? put.stmt : del.stmt;
        // The two statements are reused for every key, and SQLite refuses new bindings on a
        // stepped statement until it is reset.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            return false;
        if (v && !BindValue(st, *v)) return false;
        if (sqlite3_step(st) != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    Store& s = S();
    s.path = path;
    s.lastError.clear();
    s.problem = Problem::None;
    // SQLite would take an empty name as a temporary database and lose the values on closing.
    if (path.empty()) return Fail(s, Problem::NoPlace, "has no path");

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file(path);
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec)
            return Fail(s, Problem::NoPlace,
                        "cannot get its folder " + file.parent_path().string() + " (" + ec.message() + ")");
    }
    if (fs::is_directory(file, ec)) return Fail(s, Problem::NoPlace, "is a folder");

    // For a write-protected file SQLite may fall back to a read-only connection and still succeed,
    // hence the separate read-only check below.
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(s, Problem::NotAStore, "cannot be opened (" + ErrorText(s.db, rc) + ")");
    sqlite3_extended_result_codes(s.db, 1);
    // Another process holding the file briefly (a second copy of the game) is waited for.
    sqlite3_busy_timeout(s.db, 500);

    // Opening is lazy in SQLite: only a real read shows that a file is not a database.
    bool hasTable = false;
    {
        Statement q;
        rc = sqlite3_prepare_v2(s.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                                -1, &q.stmt, nullptr);
        // A failed prepare keeps its code in rc and skips the step. Afterwards a row means the
        // table exists, and done means it does not.
        if (rc == SQLITE_OK) rc = sqlite3_step(q.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return Fail(s, Problem::NotAStore, "is not a preferences store (" + ErrorText(s.db, rc) + ")");
        hasTable = rc == SQLITE_ROW;
    }
    if (sqlite3_db_readonly(s.db, "main") == 1) {
        // Its values still read, so a player who plays on unsaved keeps them.
        if (hasTable && !LoadRows(s)) return false;
        // LoadRows has filled values by now, and the last argument makes Fail keep them. The state
        // still becomes Broken, so changes are refused unless Detach is called.
        return Fail(s, Problem::ReadOnly, "cannot be written (it is read-only)", true);
    }
    if (Exec(s.db, "PRAGMA synchronous = FULL") != SQLITE_OK)
        return Fail(s, Problem::CannotSave, "cannot be set up (" + ErrorText(s.db, 0) + ")");
    // The value column has no declared type, so integers, reals and text are stored as bound. The
    // primary key is what lets INSERT OR REPLACE overwrite a key's earlier row.
    if (!hasTable &&
        Exec(s.db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") !=
            SQLITE_OK)
        return Fail(s, Problem::CannotSave, "cannot be set up (" + ErrorText(s.db, 0) + ")");
    if (!LoadRows(s)) return false;
    s.state = StoreState::Ready;
    return true;
}

// The path, last error and problem survive. As the state is Closed, the next read or write opens
// the default file, even if another file was open before.
void PlayerPrefs::Close() {
    Store& s = S();
    DropHandle(s);
    s.values.clear();
    s.pending.clear();
    s.clearPending = false;
    s.brokenWarned = false;
    s.detached = false;
    s.keptValues = false;
    s.state = StoreState::Closed;
}

bool PlayerPrefs::isOpen() {
    return S().state == StoreState::Ready;
}
const std::string& PlayerPrefs::path() {
    return S().path;
}
const std::string& PlayerPrefs::lastError() {
    return S().lastError;
}
PlayerPrefs::Problem PlayerPrefs::problem() {
    return S().problem;
}
bool PlayerPrefs::hasValues() {
    return S().keptValues;
}

void PlayerPrefs::Detach() {
    Store& s = S();
    // Otherwise the next read or write would find the store Closed and open the default file,
    // which would end the detached mode.
    if (s.state == StoreState::Closed) s.state = StoreState::Broken;
    DropHandle(s);
    s.pending.clear();
    s.clearPending = false;
    s.detached = true;
    Debug::LogWarning("PlayerPrefs: playing on without the store " + s.path + "; nothing is saved");
}

bool PlayerPrefs::isDetached() {
    return S().detached;
}

bool PlayerPrefs::MoveAside(std::string& movedTo) {
    namespace fs = std::filesystem;
    movedTo.clear();
    const std::string path = S().path;
    // Releases the file before it is renamed, and drops unsaved changes. The path was copied above
    // and is used again for the new store.
    Close();
    std::error_code ec;
    if (!path.empty() && fs::exists(fs::symlink_status(path, ec))) {
        // A name that says when, and that no earlier move took.
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        std::string target = path + ".unusable-" + stamp;
        // If the stamped name is taken, the same name ending in -2 is tried, then -3, and so on.
        // Checking the link itself also counts a dangling link as taken.
        for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
            target = path + ".unusable-" + stamp + "-" + std::to_string(n);
        fs::rename(path, target, ec);
        if (ec) {
            // Brings back whatever the old file can still give. Open resets the error and the
            // problem, so the reason for the failed move is recorded after it.
            Open(path);
            Store& s = S();
            s.lastError = "PlayerPrefs: the store " + path + " cannot be moved aside (" + ec.message() + ")";
            s.problem = Problem::CannotMove;
            Debug::LogError(s.lastError);
            return false;
        }
        // SQLite's side files belong to the old file; a hot journal must go with it.
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (fs::exists(fs::symlink_status(path + side, ec))) fs::rename(path + side, target + side, ec);
        movedTo = target;
        Debug::LogWarning("PlayerPrefs: the store " + path + " was moved aside to " + target);
    }
    return Open(path);
}

std::string PlayerPrefs::DefaultPath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "prefs.sqlite").string();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
    return Get<int>(key, def);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return Get<float>(key, def);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return Get<std::string>(key, def);
}

// True for a value of any type, so a key can exist while a getter of another type still returns
// its default.
bool PlayerPrefs::HasKey(const std::string& key) {
    return Readable() && S().values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (!Writable()) return;
    Store& s = S();
    s.values.erase(key);
    // Replaces any unsaved value for the key. If the file never held it, the delete matches no row
    // and still succeeds.
    s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    if (!Writable()) return;
    Store& s = S();
    s.values.clear();
    // Earlier unsaved changes are dropped because emptying the table makes them pointless; later
    // ones are written after it.
    s.pending.clear();
    s.clearPending = true;
}

bool PlayerPrefs::Save() {
    Store& s = S();
    // Must come before EnsureOpen: Detach closes the handle but can leave the state Ready, and the
    // code below needs a live handle.
    if (s.detached) {
        s.pending.clear();
        s.clearPending = false;
        return true;
    }
    if (!EnsureOpen()) {
        // lastError keeps the reason the store is unusable.
        Debug::LogError("PlayerPrefs: cannot save, the store " + s.path + " is unusable");
        return false;
    }
    if (s.pending.empty() && !s.clearPending) return true;

    // Takes the write lock at once, waiting up to the 500 ms busy timeout, so a competing writer
    // is met before any row changes.
    int rc = Exec(s.db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK && WritePending(s) && Exec(s.db, "COMMIT") == SQLITE_OK;
    if (!ok) {
        // The text is taken before the rollback, which would replace the connection's last error.
        s.lastError = "PlayerPrefs: cannot save the store " + s.path + " (" + ErrorText(s.db, rc) + ")";
        s.problem = Problem::CannotSave;
        // A failed COMMIT can leave the transaction open; nothing of it may stay.
        if (!sqlite3_get_autocommit(s.db)) Exec(s.db, "ROLLBACK");
        Debug::LogError(s.lastError);
        return false;
    }
    s.pending.clear();
    s.clearPending = false;
    // In the browser the file lives in memory until written through.
    page::PersistPlayerFiles();
    return true;
}

}  // namespace engine
