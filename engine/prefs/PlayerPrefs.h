#pragma once
// The key-value preferences store on SQLite: ints, floats and strings by key.
// Changes live in memory until Save, which writes them in one transaction, so
// a crash at any moment leaves either the old or the new state on disk.
//
// A key holds one type: reading it as another type gives the default.
// Main thread only.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Why the store is not usable, for a message that names the reason.
    enum class Problem {
        None,
        NoPlace,     // no path, a folder in its place, or its folder cannot be made
        NotAStore,   // the file is not a preferences store (garbage, another program's database)
        ReadOnly,    // the file can be read but not written; its values still read
        CannotRead,  // reading the rows failed part way
        CannotSave,  // the last save failed (a full disk, a folder that refuses the journal)
        CannotMove,  // the file could not be moved aside
    };

    // Opens (or creates) the store file, creating its folder if needed. A file
    // SQLite cannot open or that is not a store is reported with its path and
    // never written to: reads then give defaults and Save refuses. Returns
    // whether the store is usable. Opening again closes the earlier store
    // without saving it.
    static bool Open(const std::string& path);
    static void Close();  // without saving
    static bool isOpen();
    // The file of the last Open (kept after Close for error texts).
    static const std::string& path();
    static const std::string& lastError();
    static Problem problem();
    // A store that cannot be written (a read-only file) still answers reads
    // with what the file holds; this says whether it did.
    static bool hasValues();

    // Plays on without the file: from now on (until the next Open or Close)
    // every change lives in memory only and Save writes nothing and succeeds.
    // Values already read (a read-only file's) are kept.
    static void Detach();
    static bool isDetached();
    // Moves the store file (and SQLite's side files) aside under a new name
    // beside it, never deleting anything, then opens a new, empty store at
    // the same path. movedTo gets the new name of the old file ("" when there
    // was none). False when the file cannot be moved: lastError says why and
    // the old file stays where it was.
    static bool MoveAside(std::string& movedTo);
    // Where the store lives unless the program opens another file: prefs.sqlite
    // in the player's folder. Any use of the store while none is open (never
    // opened, or closed) opens this file first; a store that failed to open
    // stays failed until the next Open or Close.
    static std::string DefaultPath();

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int def = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last save; false (and a logged error) on failure,
    // in which case the changes stay pending.
    static bool Save();
};

}  // namespace engine
