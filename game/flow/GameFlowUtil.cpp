#include "game/flow/GameFlowUtil.h"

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

}  // namespace rf
