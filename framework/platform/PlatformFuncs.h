#pragma once
// The named host calls of the game: region, debug build, device report.
#include <string>

namespace rf {

class PlatformFuncs {
public:
    // The host's region code ("CN"); defaultValue in the editor or when the call fails.
    static std::string GetRegionFromP(const std::string& defaultValue);
    // Whether the host is a debug build; true in the editor. Failures go to the caller.
    static bool IsDebugFromP();
    // Hands the device report (a JSON text) to the host.
    static void SetDeviceInfo(const std::string& json);
};

}  // namespace rf
