#pragma once
// Base of the components that talk to the host: a scene component that
// listens on the global topic, sends coded messages to the host and may take
// texts from it by method name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/host/Host.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/platform/AndroidUtils.h"

namespace rf {

class IPlatformInterface : public engine::Component, public IEvtHandle, public engine::IHostReceiver {
public:
    static constexpr int MaxPlatformTexts = 4;

    bool Enable() override;
    // Registers with the bus on "GlobalTopic" (nothing when there is no bus).
    void Start() override;
    // Hands the host GetMsgFromGame(code, t1, t2, t3, t4), absent texts as
    // null, on Android only. More than four texts is an error, nothing sent.
    virtual void SendPlatformMsg(Evts msgID, const std::vector<PlatformText>& p);
    virtual engine::GameObject* GetObj();
    void OnEvt(GameMsg* msg) override = 0;
    // No host methods unless a derived component has some.
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    // A message's text for the host: a message without one hands over null.
    static PlatformText TextOf(const std::string& dataStr);
    // A text from the host as the log may show it: printable ASCII kept, any
    // other byte escaped (no forged log lines), at most 64 characters.
    static std::string ForLog(const std::string& text);
};

}  // namespace rf
