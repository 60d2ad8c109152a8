/*
 * Carries requests from the event bus to the platform host and takes the host's answers back. A
 * login message ends in StartLogin, which parks the callback in LastActionFunc; in the editor and
 * on an iPhone that callback runs at once with a fixed id, while on Android it waits until
 * OnHostMessage routes the host's answer to LoginOK_AndroidFunc. Start registers on the bus only
 * if the bus already exists and does not try again.
 */
#include "framework/platform/LoginMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/PlatformMsg.h"
#include "framework/platform/RequestId.h"
#include "framework/util/Utils.h"

namespace rf {


void LoginMgr::Start() {
    if (!EventBus::instance) return;
    EventBus::instance->AddEvtListener(this, EventBus::GlobalTopic);
}

void LoginMgr::OnEvt(GameMsg* msg) {
    if (!msg) return;
    switch (msg->name) {
        case Evts::Login_Start:
        case Evts::Login_StartWithLoaded:
            // The reader gives no answer for a message with stray data, so such a message starts
            // no login.
            if (auto login = ReadLoginStart(*msg)) StartLogin(msg->name, login->onUserId);
            break;
        case Evts::Save2Cloud:
            if (auto texts = ReadSave2Cloud(*msg))
                SendPlatformMsg(Evts::Save2Cloud, std::vector<PlatformText>(texts->begin(), texts->end()));
            break;
        case Evts::ClearAndDelAcc:
            // The local data goes first, whatever the host makes of it.
            engine::PlayerPrefs::DeleteAll();
            engine::PlayerPrefs::Save();
            SendPlatformMsg(Evts::ClearAndDelAcc, {std::nullopt, std::nullopt, std::nullopt});
            break;
        default:
            break;
    }
}

// Routes by the exact method name; false tells the caller that the name is not handled here and
// the text was not used.
bool LoginMgr::OnHostMessage(const std::string& method, const std::string& text) {
    if (method == "LoginOK_AndroidFunc") {
        LoginOK_AndroidFunc(text);
        return true;
    }
    if (method == "Exit_AndroidFunc") {
        Exit_AndroidFunc();
        return true;
    }
    return false;
}

void LoginMgr::StartLogin(Evts evt, std::function<void(std::string)> action) {
    LastGUID = RequestId::New();
    // Stored before the platform is looked at, because the Android answer arrives in a later call
    // and finds its callback only here. A second login before that answer replaces the first one's
    // callback.
    LastActionFunc = std::move(action);
    if (Utils::isEditor()) {
        if (LastActionFunc) LastActionFunc("EditorUserId");
        return;
    }
    if (Utils::IsiPhone()) {
        if (LastActionFunc) LastActionFunc("iOSTmpId");
        return;
    }
    if (!Utils::IsAndroidPhone()) throw engine::Exception("未知平台");
    SendPlatformMsg(evt, {LastGUID, std::nullopt, std::nullopt});
}

void LoginMgr::SetLastActionFunc(std::function<void(std::string)> act) {
    LastActionFunc = std::move(act);
}

bool LoginMgr::IsAcceptableUserId(const std::string& id) {
    if (id.empty() || id.size() > MaxUserIdLength) return false;
    if (id == "." || id == "..") return false;
    for (char ch : id) {
        // Makes the range test below independent of whether char is signed: a UTF-8 byte such as
        // 0xE4 compares as 228 and is refused by the upper bound.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;  // control, blank or not ASCII
        switch (c) {
            case '"':
            case '\'':
            case '[':
            case ']':
            case '/':
            case '\\':
                return false;
            default:
                break;
        }
    }
    return true;
}

void LoginMgr::LoginOK_AndroidFunc(const std::string& id) {
    if (!IsAcceptableUserId(id)) {
        engine::Debug::LogWarning("LoginOK_AndroidFunc收到异常用户ID:" + ForLog(id));
        return;
    }
    engine::Debug::Log("LoginOK_AndroidFunc:" + id);
    // Saved before the broadcast and the callback, so that code reacting to the login already
    // finds the new id in the preferences.
    engine::PlayerPrefs::SetString(LastLoginUserIdKey, id);
    engine::PlayerPrefs::Save();
    if (EventBus::instance)
        EventBus::instance->broadcast(EventBus::instance->GetNewMsg(Evts::LoginOK), EventBus::DefaultTopic);
    if (LastActionFunc) {
        // Copied, not moved: assigning LastActionFunc during the call would otherwise destroy the
        // function being run. The stored callback stays in place afterwards.
        auto act = LastActionFunc;  // the callback may start another login
        act(id);
    }
}

void LoginMgr::Exit_AndroidFunc() {
    engine::Application::Quit();
}

}  // namespace rf
