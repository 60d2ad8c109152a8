#include "framework/platform/LoginMgr.h"

#include <any>
#include <cstdio>
#include <glm/glm.hpp>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/RequestId.h"
#include "framework/util/Utils.h"

namespace rf {

namespace {

std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Vector(std::initializer_list<float> parts) {
    std::string s = "(";
    char buf[64];
    bool first = true;
    for (float f : parts) {
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(f));
        if (!first) s += ", ";
        s += buf;
        first = false;
    }
    return s + ")";
}

// The text form of a payload value; an empty slot hands the host null.
PlatformText TextForm(const std::any& v) {
    if (!v.has_value()) return std::nullopt;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* s = std::any_cast<const char*>(&v)) return *s ? std::string(*s) : std::string();
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<int64_t>(&v)) return std::to_string(*i);
    if (auto* i = std::any_cast<uint32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::any_cast<bool>(&v)) return *b ? "True" : "False";
    if (auto* f = std::any_cast<float>(&v)) return Number(*f);
    if (auto* d = std::any_cast<double>(&v)) return Number(*d);
    if (auto* p = std::any_cast<glm::vec2>(&v)) return Vector({p->x, p->y});
    if (auto* p = std::any_cast<glm::vec3>(&v)) return Vector({p->x, p->y, p->z});
    if (auto* g = std::any_cast<engine::Ref<engine::GameObject>>(&v)) return (*g) ? (*g)->name() : "null";
    return engine::DemangleTypeName(v.type().name());
}

}  // namespace

void LoginMgr::Start() {
    if (!EventBus::instance) return;
    EventBus::instance->AddEvtListener(this, EventBus::GlobalTopic);
}

void LoginMgr::OnEvt(GameMsg* msg) {
    if (!msg) return;
    switch (msg->name) {
        case Evts::Login_Start:
        case Evts::Login_StartWithLoaded:
            StartLogin(msg->name, msg->actionStr);
            break;
        case Evts::Save2Cloud:
            SendPlatformMsg(Evts::Save2Cloud, {TextForm(msg->dataObj_0), TextForm(msg->dataObj_1),
                                               TextForm(msg->dataObj_2), TextForm(msg->feedback_pos)});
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
    engine::PlayerPrefs::SetString(LastLoginUserIdKey, id);
    engine::PlayerPrefs::Save();
    if (EventBus::instance)
        EventBus::instance->broadcast(EventBus::instance->GetNewMsg(Evts::LoginOK), EventBus::DefaultTopic);
    if (LastActionFunc) {
        auto act = LastActionFunc;  // the callback may start another login
        act(id);
    }
}

void LoginMgr::Exit_AndroidFunc() {
    engine::Application::Quit();
}

}  // namespace rf
