#pragma once
// A headless scene with the bus and a recording host in place of the phone's
// activity; the platform is put back to the desktop player afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "framework/bus/EventBus.h"
#include "support/Headless.h"
#include "framework/bus/GameMsg.h"

namespace rftest {

// Records the codes that reach one topic.
class CodeRecorder : public rf::IEvtHandle {
public:
    std::vector<rf::Evts> codes;
    void OnEvt(rf::GameMsg* m) override { codes.push_back(m->name); }
    bool Enable() override { return true; }
};

// Shorthands for the host's argument lists.
inline engine::HostValue T(const std::string& s) {
    return s;
}
inline engine::HostValue Code(rf::Evts e) {
    return static_cast<int32_t>(e);
}
inline const engine::HostValue Null{nullptr};

class PlatformTest : public ::testing::Test {
protected:
    Headless h;
    rf::EventBus* bus = nullptr;
    std::shared_ptr<engine::RecordingHost> host = std::make_shared<engine::RecordingHost>();

    void SetUp() override {
        bus = h.scene().CreateObject("EventBus")->AddComponent<rf::EventBus>();
        engine::Host::SetCurrent(host);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    }
    void TearDown() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Host::SetCurrent(nullptr);
    }
    template <class C>
    C* Add(const std::string& objectName) {
        return h.scene().CreateObject(objectName)->AddComponent<C>();
    }
    rf::GameMsg* Send(rf::Evts code, const std::string& topic, const std::string& dataStr = "") {
        rf::GameMsg* m = bus->GetNewMsg(code, dataStr);
        bus->broadcast(m, topic);
        return m;
    }
    // Only GetMsgFromGame calls, argument lists as the host got them.
    std::vector<std::vector<engine::HostValue>> GameMsgs() const {
        std::vector<std::vector<engine::HostValue>> out;
        for (auto& c : host->calls)
            if (c.method == "GetMsgFromGame") out.push_back(c.args);
        return out;
    }
};

}  // namespace rftest
