#include "game/flow/GameFlowUtil.h"

#include <any>
#include <cstdlib>

#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"

namespace rf {

void ExecUrl(const std::string& uri) {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::ExecUrl, uri), EventBus::DefaultTopic);
}

void BigTipes(const std::string& text) {
    if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::BigTipes, text), EventBus::DefaultTopic);
}

void PlayMusic(const std::string& resPath) {
    if (SoundMgr* snd = SoundMgr::Instance()) snd->PlayMusic(resPath, 1.0f);
}

std::string ParamText(const EvtParamPtr& p, const std::string& key) {
    if (!p) return {};
    auto it = p->find(key);
    if (it == p->end()) return {};
    if (const std::string* s = std::any_cast<std::string>(&it->second)) return *s;
    if (const char* const* c = std::any_cast<const char*>(&it->second)) return *c ? *c : "";
    return {};
}

int32_t ParamInt(const EvtParamPtr& p, const std::string& key, int32_t def) {
    if (!p) return def;
    auto it = p->find(key);
    if (it == p->end()) return def;
    const std::any& v = it->second;
    if (const int32_t* i = std::any_cast<int32_t>(&v)) return *i;
    if (const int64_t* l = std::any_cast<int64_t>(&v)) return static_cast<int32_t>(*l);
    if (const std::string* s = std::any_cast<std::string>(&v)) return static_cast<int32_t>(std::strtol(s->c_str(), nullptr, 10));
    return def;
}

}  // namespace rf
