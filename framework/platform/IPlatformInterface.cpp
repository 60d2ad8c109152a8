/*
 * Gives host-facing components their bus registration, their way of sending coded messages and
 * helpers for texts in both directions. A derived class supplies OnEvt and calls SendPlatformMsg
 * from it, with TextOf turning empty texts into null.
 */
#include "framework/platform/IPlatformInterface.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/util/Utils.h"

namespace rf {

bool IPlatformInterface::Enable() {
    return isActiveAndEnabled();
}

void IPlatformInterface::Start() {
    if (EventBus::instance) EventBus::instance->AddEvtListener(this, EventBus::GlobalTopic);
}

void IPlatformInterface::SendPlatformMsg(Evts msgID, const std::vector<PlatformText>& p) {
    if (p.size() > static_cast<size_t>(MaxPlatformTexts))
        throw engine::Exception("SendPlatformMsg.p参数过多，max=" + std::to_string(MaxPlatformTexts) +
                                ",curr=" + std::to_string(p.size()));
    std::vector<engine::HostValue> args;
    args.reserve(1 + MaxPlatformTexts);
    args.emplace_back(static_cast<int32_t>(msgID));
    // Fills up to a fixed five arguments: {"a", nullopt} goes out as the code, "a" and three
    // nulls.
    for (size_t i = 0; i < static_cast<size_t>(MaxPlatformTexts); ++i) {
        if (i < p.size() && p[i])
            args.emplace_back(*p[i]);
        else
            args.emplace_back(nullptr);
    }
    // Checked last, so a list that is too long throws on other platforms as well.
    if (!Utils::IsAndroidPhone()) return;
    engine::Host::Current().Call("GetMsgFromGame", args);
}

engine::GameObject* IPlatformInterface::GetObj() {
    return gameObject();
}

bool IPlatformInterface::OnHostMessage(const std::string&, const std::string&) {
    return false;
}

PlatformText IPlatformInterface::TextOf(const std::string& dataStr) {
    if (dataStr.empty()) return std::nullopt;
    return dataStr;
}

std::string IPlatformInterface::ForLog(const std::string& text) {
    constexpr size_t kShown = 64;
    std::string out;
    // The limit counts input bytes, and an escaped one takes four characters: a line feed becomes
    // \x0a. The backslash is escaped too, so a literal "\x0a" in the text cannot pass for a line
    // feed.
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    if (text.size() > kShown) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace rf
