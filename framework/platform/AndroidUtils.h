#pragma once
// Named calls to the host activity.
#include <optional>
#include <string>
#include <vector>

namespace rf {

// A text handed to the host; nullopt is the absent text (null to the host).
using PlatformText = std::optional<std::string>;

class AndroidUtils {
public:
    // In the development editor gives defaultValue; otherwise calls the named
    // method of the host with no arguments and gives its answer as T. Failures
    // of the call go back to the caller. T is std::string or bool.
    template <class T>
    static T CallAndroidFunc(const std::string& funcName, const T& defaultValue);

    // In the development editor only logs the name; otherwise calls the named
    // method of the host with the texts as its arguments.
    static void SendPlatformMsg(const std::string& funcName, const std::vector<PlatformText>& p);

    // A host answer read as a flag: "true"/"1" and "false"/"0" (any case). An
    // empty answer is false: a host that knows nothing of the question runs
    // no debug build. Anything else throws.
    static bool ParseBool(const std::string& funcName, const std::string& answer);
};

template <>
std::string AndroidUtils::CallAndroidFunc<std::string>(const std::string& funcName,
                                                       const std::string& defaultValue);
template <>
bool AndroidUtils::CallAndroidFunc<bool>(const std::string& funcName, const bool& defaultValue);

}  // namespace rf
