#pragma once
// The loading screen, shown from the start until the save and the content
// have loaded. When start-up stops on an error (a save failing its digest
// check, a table that does not parse) the error entries of the log show on
// it, instead of a screen that waits for ever.
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/ui/UIIniter.h"

namespace engine {
class TextGraphic;
}  // namespace engine

namespace rf {

class UICtrl_Loading : public UIIniter {
public:
    static constexpr size_t MaxErrorLines = 3;  // the latest ones; the log keeps them all

    engine::TextGraphic* txtError = nullptr;    // empty until an error arrives
    engine::GameObject* errorBox = nullptr;     // shown with the first error, may be empty
    engine::GameObject* loadingHint = nullptr;  // the "loading" line, hidden once an error shows

    void OnEvt(GameMsg*) override {}
    // While shown the screen listens to the log.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Takes one log entry: errors, failed assertions and exceptions are
    // shown (their first line, a repeat of the last one once), the rest is ignored.
    void OnLog(const std::string& logString, engine::LogType type);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::string ListenerKey() const;
    std::vector<std::string> errors_;
};

}  // namespace rf
