#include "framework/platform/PlatformFuncs.h"

#include "framework/platform/AndroidUtils.h"

namespace rf {

std::string PlatformFuncs::GetRegionFromP(const std::string& defaultValue) {
    try {
        return AndroidUtils::CallAndroidFunc<std::string>("getRegion", defaultValue);
    } catch (...) {
        // A host without a region answer must not stop the language choice.
        return defaultValue;
    }
}

bool PlatformFuncs::IsDebugFromP() {
    return AndroidUtils::CallAndroidFunc<bool>("isDebug", true);
}

void PlatformFuncs::SetDeviceInfo(const std::string& json) {
    AndroidUtils::SendPlatformMsg("SetDeviceInfo", {json});
}

}  // namespace rf
