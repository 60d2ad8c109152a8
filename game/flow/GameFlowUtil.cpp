/*
 * Both bus helpers take a message from the bus, fill it and broadcast it on the default topic.
 * Each function here looks up its singleton at the call and does nothing when it is null, so
 * states need not check first.
 */
#include "game/flow/GameFlowUtil.h"

#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"

namespace rf {

void ExecUrl(const std::string& uri) {
    if (EventBus* bus = EventBus::instance) {
        GameMsg* msg = bus->GetNewMsg(Evts::ExecUrl);
        WriteExecUrl(*msg, uri);
        bus->broadcast(msg, EventBus::DefaultTopic);
    }
}

void BigTipes(const std::string& text) {
    if (EventBus* bus = EventBus::instance) {
        GameMsg* msg = bus->GetNewMsg(Evts::BigTipes);
        WriteBigTipes(*msg, text);
        bus->broadcast(msg, EventBus::DefaultTopic);
    }
}

void PlayMusic(const std::string& resPath) {
    if (SoundMgr* snd = SoundMgr::Instance()) snd->PlayMusic(resPath, 1.0f);
}

}  // namespace rf
