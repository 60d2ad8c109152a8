#pragma once
// The loading screen, shown from the start until the save and the content
// have loaded. When start-up stops on an error (a table that does not parse)
// the error entries of the log show on it, instead of a screen that waits for
// ever. When the player's store cannot be used (a read-only or full folder, a
// file that is not a store, a record failing its digest) the box names the
// file and the reason and offers the ways on: try again, play without saving,
// a new save (the old file moved aside) and, for a refused record with a good
// one kept beside it, the last good record.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "framework/ui/UIIniter.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

struct StoreProblem {
    enum class Kind {
        NoPlace,     // no store can be made where the save lives
        NotAStore,   // the file is not a save (garbage, cut short, another program's)
        ReadOnly,    // the file or its folder cannot be written
        CannotRead,  // reading it failed
        CannotSave,  // writing failed (a full disk, a folder that refuses new files)
        CannotMove,  // a new save was asked for but the old file cannot be moved aside
        Digest,      // the record fails its digest check
        BadRecord,   // the record is not one this game wrote
    };
    Kind kind = Kind::NotAStore;
    std::string file;
    std::string detail;  // the technical reason, shown small under the reason
    bool canRestore = false;
    bool canPlayUnsaved = true;
};

class UICtrl_Loading : public UIIniter {
public:
    static constexpr size_t MaxErrorLines = 3;  // the latest ones; the log keeps them all

    engine::TextGraphic* txtError = nullptr;       // empty until an error arrives
    engine::TextGraphic* txtErrorTitle = nullptr;  // "start-up failed" or "the save cannot be used"
    engine::TextGraphic* txtErrorHint = nullptr;
    engine::GameObject* errorBox = nullptr;      // shown with the first error, may be empty
    engine::GameObject* loadingHint = nullptr;   // the "loading" line, hidden once an error shows
    engine::GameObject* storeButtons = nullptr;  // the ways on, shown with a store problem
    engine::GameObject* btnRestore = nullptr;
    engine::GameObject* btnPlayUnsaved = nullptr;

    // What the buttons do; the login state sets them.
    std::function<void()> onRetry, onPlayUnsaved, onNewSave, onRestore;

    void OnEvt(GameMsg*) override {}
    // While shown the screen listens to the log.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Takes one log entry: errors, failed assertions and exceptions are
    // shown (their first line, a repeat of the last one once), the rest is
    // ignored; while a store problem shows, it stays as it is.
    void OnLog(const std::string& logString, engine::LogType type);
    const std::vector<std::string>& errors() const { return errors_; }

    // Shows the store's problem with its ways on.
    void ShowStoreProblem(const StoreProblem& p);
    // Back to the loading line, the box hidden (after a way on was taken).
    void ClearError();
    bool showingStoreProblem() const { return storeMode_; }
    // The text of a problem as the box shows it, in the current language.
    static std::string ProblemText(const StoreProblem& p);

    void OnClickRetry();
    void OnClickPlayUnsaved();
    void OnClickNewSave();
    void OnClickRestore();

private:
    std::string ListenerKey() const;
    void Take(const std::function<void()>& way);
    std::vector<std::string> errors_;
    bool storeMode_ = false;
};

// A thin strip at the top of every screen while the game plays without
// saving, so the player knows that nothing of this session is kept.
class UnsavedBanner : public engine::Component {
public:
    engine::GameObject* strip = nullptr;
    void Update() override;
};

// A caption of the language tables in the current language; zh when the
// tables are not loaded or lack the key.
std::string TableText(const std::string& key, const std::string& zh);

}  // namespace rf
