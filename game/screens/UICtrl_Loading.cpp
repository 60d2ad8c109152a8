/*
 * Runs the loading screen's error box, which two sources share: log entries through OnLog, and a
 * store problem through ShowStoreProblem. storeMode_ decides between them; while it is set, log
 * entries are dropped and the buttons work. A button goes through Take, which clears the box and
 * then calls the function set for it. The file also holds the caption lookup TableText and the
 * update of the unsaved-play strip.
 */
#include "game/screens/UICtrl_Loading.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/LocalizationManager.h"

namespace rf {

std::string TableText(const std::string& key, const std::string& zh) {
    LocalizationManager* lang = LocalizationManager::Instance();
    return lang ? lang->GetValue(key, zh) : zh;
}

namespace {

// Replaces the first {0} only; a caption without the mark comes back unchanged and the value does
// not appear.
std::string Fill(std::string text, const std::string& value) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string ReasonText(StoreProblem::Kind k) {
    using K = StoreProblem::Kind;
    switch (k) {
        case K::NoPlace:
            return TableText("UI_Loading_Reason_NoPlace", "存档所在的文件夹无法使用。");
        case K::NotAStore:
            return TableText("UI_Loading_Reason_NotAStore", "这个文件不是存档，或者已经损坏、被截断。");
        case K::ReadOnly:
            return TableText("UI_Loading_Reason_ReadOnly",
                             "存档只能读取，不能写入（文件或文件夹是只读的）。");
        case K::CannotRead:
            return TableText("UI_Loading_Reason_CannotRead", "存档读取失败。");
        case K::CannotSave:
            return TableText("UI_Loading_Reason_CannotSave", "存档无法写入（磁盘已满，或文件夹拒绝写入）。");
        case K::CannotMove:
            return TableText("UI_Loading_Reason_CannotMove", "旧存档无法移开，所以没有新建存档。");
        case K::Digest:
            return TableText("UI_Loading_Reason_Digest", "存档没有通过校验：它被改动过或已损坏。");
        case K::BadRecord:
            return TableText("UI_Loading_Reason_BadRecord", "存档里的记录无法读取。");
    }
    return "";
}

}  // namespace

std::string UICtrl_Loading::ProblemText(const StoreProblem& p) {
    std::string text = Fill(TableText("UI_Loading_File", "文件：{0}"), p.file) + "\n" + ReasonText(p.kind);
    // The framework's own failures read in the player's language.
    if (!p.detail.empty()) text += "\n(" + LocalizationManager::Retranslate(p.detail) + ")";
    return text;
}

// The instance id is part of the key, so a screen that goes away removes its own listener and not
// that of another loading screen.
std::string UICtrl_Loading::ListenerKey() const {
    return "UICtrl_Loading#" + std::to_string(GetInstanceID());
}

void UICtrl_Loading::OnEnable() {
    UIIniter::OnEnable();
    // The listener holds a Ref and checks it at each entry, so an entry that arrives after the
    // screen is gone does nothing.
    engine::Ref<UICtrl_Loading> self = this;
    engine::Debug::SetLogListener(ListenerKey(),
                                  [self](const std::string& s, const std::string&, engine::LogType t) {
                                      if (UICtrl_Loading* l = self.get()) l->OnLog(s, t);
                                  });
}

void UICtrl_Loading::OnDisable() {
    engine::Debug::RemoveLogListener(ListenerKey());
}

void UICtrl_Loading::OnDestroy() {
    engine::Debug::RemoveLogListener(ListenerKey());
    UIIniter::OnDestroy();
}

void UICtrl_Loading::OnLog(const std::string& logString, engine::LogType type) {
    if (type == engine::LogType::Warning || type == engine::LogType::Log) return;
    if (storeMode_) return;
    // The stack (and the error reporter's copy of it) stays in the log file.
    // The framework's own failures read in the player's language; what else
    // a line holds stays as it was logged, for whoever reads it out to us.
    std::string line = LocalizationManager::Retranslate(logString.substr(0, logString.find('\n')));
    // Only the latest line is compared: A, A, B shows as A, B, while A, B, A keeps all three.
    if (line.empty() || (!errors_.empty() && errors_.back() == line)) return;
    errors_.push_back(line);
    // With three lines kept, a fourth pushes out the oldest: A, B, C, D leaves B, C, D.
    if (errors_.size() > MaxErrorLines) errors_.erase(errors_.begin());
    std::string text;
    for (const std::string& e : errors_) text += (text.empty() ? "" : "\n") + e;
    if (txtError) txtError->SetText(text);
    // The title is set only as the box goes from hidden to shown, so this test has to come before
    // SetActive below.
    if (errorBox && !errorBox->activeSelf() && txtErrorTitle)
        txtErrorTitle->SetText(TableText("UI_Loading_Failed", "启动失败"));
    if (errorBox) errorBox->SetActive(true);
    if (loadingHint) loadingHint->SetActive(false);
}

void UICtrl_Loading::ShowStoreProblem(const StoreProblem& p) {
    // Set first, so from here on OnLog leaves the box alone. The errors collected so far are
    // dropped and do not come back with a later one.
    storeMode_ = true;
    errors_.clear();
    if (txtErrorTitle) txtErrorTitle->SetText(TableText("UI_Loading_StoreTitle", "存档无法使用"));
    if (txtError) txtError->SetText(ProblemText(p));
    if (txtErrorHint)
        txtErrorHint->SetText(TableText("UI_Loading_StoreHint", "存档文件不会被悄悄覆盖；请选择下一步。"));
    // The two optional ways on follow the flags of the problem; retry and new save have no flag
    // and appear with the button group.
    if (btnRestore) btnRestore->SetActive(p.canRestore);
    if (btnPlayUnsaved) btnPlayUnsaved->SetActive(p.canPlayUnsaved);
    if (storeButtons) storeButtons->SetActive(true);
    if (errorBox) errorBox->SetActive(true);
    if (loadingHint) loadingHint->SetActive(false);
}

// Puts back the start-up title and hint that ShowStoreProblem replaced, so an ordinary error
// logged later appears under the right words.
void UICtrl_Loading::ClearError() {
    storeMode_ = false;
    errors_.clear();
    if (txtError) txtError->SetText("");
    if (txtErrorTitle) txtErrorTitle->SetText(TableText("UI_Loading_Failed", "启动失败"));
    if (txtErrorHint)
        txtErrorHint->SetText(
            TableText("UI_Loading_FailedHint", "请重新启动游戏；问题仍在时，把这段文字告诉我们。"));
    if (storeButtons) storeButtons->SetActive(false);
    if (errorBox) errorBox->SetActive(false);
    if (loadingHint) loadingHint->SetActive(true);
}

// Clears before calling the way on, because that call may fail and show a new store problem, which
// a later clear would wipe. Clearing also ends the store mode, so a second click does nothing
// until another problem shows.
void UICtrl_Loading::Take(const std::function<void()>& way) {
    if (!storeMode_) return;
    ClearError();
    if (way) way();
}

void UnsavedBanner::Update() {
    bool on = engine::PlayerPrefs::isDetached();
    // The strip is touched only when the state changes, not on each frame.
    if (strip && strip->activeSelf() != on) strip->SetActive(on);
}

void UICtrl_Loading::OnClickRetry() {
    Take(onRetry);
}
void UICtrl_Loading::OnClickPlayUnsaved() {
    Take(onPlayUnsaved);
}
void UICtrl_Loading::OnClickNewSave() {
    Take(onNewSave);
}
void UICtrl_Loading::OnClickRestore() {
    Take(onRestore);
}

}  // namespace rf
