/*
 * Reading the configuration starts on entry and ends in OnCfgOK_Res, which makes it current, has
 * the language tables translate it and sends LoadCfgFinish. The order matters, because the
 * language callback finds the configuration through GameConfig::curr. After that the error
 * reporter is installed, unless this is the editor or a debug host.
 */
#include "game/flow/T_Statues_Load.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/data/GameConfig.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/platform/PlatformFuncs.h"
#include "framework/util/Utils.h"
#include "game/flow/T_FsmMgr.h"

namespace rf {

namespace {

// Uses the global topic, not the default one that screen addresses go out on; without a bus the
// text is dropped.
void ReportToHost(const std::string& text) {
    if (EventBus* bus = EventBus::instance) {
        GameMsg* msg = bus->GetNewMsg(Evts::ErrReport);
        WriteErrReport(*msg, text);
        bus->broadcast(msg, EventBus::GlobalTopic);
    }
}

}  // namespace

T_Statues_Load::~T_Statues_Load() {
    // The reporter points at this object; it must not outlive it.
    engine::Debug::RemoveLogListener(LogListenerKey);
}

std::optional<FsmMsg<FsmEvt>> T_Statues_Load::OnEnter(FsmEnumStatus, FsmEvt, EvtParamPtr, Machine&) {
    loading_ = std::make_unique<GameConfig>();
    mGameConfigMgr = std::make_unique<GameConfigDB>(*loading_);
    mGameConfigMgr->LoadByRes("Cfg/{0}", [this](GameConfigBase& cfg) { OnCfgOK_Res(cfg); });
    return std::nullopt;
}

void T_Statues_Load::OnCfgOK_Res(GameConfigBase& cfg) {
    // Ownership passes on here and loading_ becomes null, so a second call for the same object
    // would not install it again.
    if (&cfg == loading_.get()) GameConfig::SetCurr(std::move(loading_));
    if (LocalizationManager* lang = LocalizationManager::Instance()) {
        lang->Init([] {
            if (LocalizationManager* l = LocalizationManager::Instance())
                if (GameConfig* c = GameConfig::curr()) l->LoadAndSet(*c);
            // Sent from inside the callback, so Login is not entered before the texts have been
            // translated.
            if (T_FsmMgr::instance) T_FsmMgr::instance->SendEvt(FsmMsg<FsmEvt>(FsmEvt::LoadCfgFinish, NewEvtParam()));
        });
    } else {
        engine::Debug::LogWarning("no language manager in the scene; texts stay untranslated");
        if (T_FsmMgr::instance) T_FsmMgr::instance->SendEvt(FsmMsg<FsmEvt>(FsmEvt::LoadCfgFinish, NewEvtParam()));
    }
    bool debugHost = false;
    try {
        // If the host throws, debugHost stays false and the reporter is installed as in a release.
        debugHost = PlatformFuncs::IsDebugFromP();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("the host did not say whether it is a debug build: ") + e.what());
    }
    if (!Utils::isEditor() && !debugHost) {
        engine::Debug::RemoveLogListener(LogListenerKey);
        engine::Debug::SetLogListener(LogListenerKey,
                                      [this](const std::string& l, const std::string& s, engine::LogType t) {
                                          HandleLog(l, s, t);
                                      });
    }
}

void T_Statues_Load::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    // The hash covers text, stack trace and type, and just the latest one is kept, so an entry is
    // compared only with the one handled right before it.
    std::string md5 = Utils::ToMD5(logString + "\n" + stackTrace + "\n" + engine::LogTypeName(type));
    if (md5 == lastLogMD5) return;
    lastLogMD5 = md5;
    if (type != engine::LogType::Exception) return;
    std::string text = logString + "\n" + stackTrace;
    // Should this entry come back through the listener, it is no longer of type Exception and ends
    // at the check above instead of looping.
    engine::Debug::LogError(text);
    ReportToHost(text);
    // Only the message is searched, not the stack trace, and the report has gone out before the
    // reload is requested.
    if (logString.find("reboot") != std::string::npos) engine::Application::RequestSceneReload();
}

void T_Statues_Load::OnErr(const std::exception& e) { ReportToHost(std::string(e.what()) + "\n"); }

}  // namespace rf
