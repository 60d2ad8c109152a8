/*
 * Runs a rewarded advert from request to reward. OnStartEvt stores the reward and a new id and
 * sends the request; the host's answer comes in through OnHostMessage, and
 * OnRewardVerify_AndroidFunc compares the ids before Doit runs the reward. One reward and one id
 * are held at a time, so a new request replaces the earlier one.
 */
#include "framework/platform/IAAMgr.h"

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/resources/Resources.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/PlatformMsg.h"
#include "framework/platform/RequestId.h"
#include "framework/util/Utils.h"

namespace rf {

void IAAMgr::Start() {
    IPlatformInterface::Start();
}

void IAAMgr::OnEnable() {
    if (EventBus::instance) EventBus::instance->ClearMsg(this);
}

void IAAMgr::OnEvt(GameMsg* msg) {
    if (!msg || !enabled()) return;
    switch (msg->name) {
        case Evts::ADScene_Reward:
            OnStartEvt(msg);
            break;
        case Evts::ADScene_RewardSuccess:
            // The editor sends nothing to a host and gets no answer with an id, so the success
            // event itself leads to the reward, unchecked.
            if (Utils::isEditor()) OnRewardVerify_AndroidFunc(LastGUID, false);
            break;
        case Evts::ADScene_GameBreak:
        case Evts::ADScene_GameGoOn:
            if (auto text = ReadHostText(*msg, msg->name)) SendPlatformMsg(msg->name, {TextOf(*text), std::nullopt});
            break;
        default:
            break;
    }
}

bool IAAMgr::OnHostMessage(const std::string& method, const std::string& text) {
    if (method != "OnRewardVerify_AndroidFunc") return false;
    OnRewardVerify_AndroidFunc(text, true);
    return true;
}

void IAAMgr::OnStartEvt(GameMsg* msg) {
    auto ad = ReadAdReward(*msg);
    if (!ad) return;
    engine::Debug::Log("OnStartEvt:" + engine::EnumName(msg->name));
    // The advert starts with as much memory free as the game can give back:
    // cached assets nobody holds any more are let go.
    engine::Resources::ClearCache();
    // Reward and id are stored before the request goes out, so an answer that arrives during the
    // call already finds them.
    LastActioinFunc = ad->reward;
    LastGUID = RequestId::New();
    SendPlatformMsg(msg->name, {LastGUID, TextOf(ad->what), std::nullopt});
}

void IAAMgr::Doit() {
    if (!LastActioinFunc) {
        engine::Debug::LogError("IAA.LastActioinFunc is null");
        return;
    }
    auto reward = LastActioinFunc;  // the reward may ask for the next advert
    reward();
}

void IAAMgr::OnRewardVerify_AndroidFunc(const std::string& noStr, bool chk) {
    if (chk) {
        engine::Debug::Log("OnRewardVerify_AndroidFunc(Chk is on):" + ForLog(noStr));
        // An answer to an earlier request fails here once a newer one has replaced LastGUID, and
        // the newer reward stays pending.
        if (noStr != LastGUID) {
            engine::Debug::LogError("广告奖励验证失败,noStr=" + ForLog(noStr));
            return;
        }
    } else {
        engine::Debug::Log("OnRewardVerify_AndroidFunc(Chk is off)");
    }
    Doit();
}

}  // namespace rf
