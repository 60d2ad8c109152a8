// Codes and texts from the host: a code either is one or is refused, and a
// host text reaches the log as one printable line.
#include <exception>

#include "FuzzSupport.h"
#include "framework/bus/EventBus.h"
#include "framework/platform/IPlatformInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static rf::EventBus* bus = new rf::EventBus();
    const std::string text = fuzz::Text(data, size);
    try {
        bus->OnAndroidMsg(text);
    } catch (const std::exception&) {
    }
    try {
        (void)bus->OnHostMessage("OnAndroidMsg", text);
    } catch (const std::exception&) {
    }
    bus->Update();
    for (char ch : rf::IPlatformInterface::ForLog(text)) {
        unsigned char u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u > 0x7e) fuzz::Broken("a host text reaches the log unescaped");
    }
    return 0;
}
