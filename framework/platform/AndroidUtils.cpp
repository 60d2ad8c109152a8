/*
 * Passes calls by name to the current host, or answers them locally in the editor, where no host
 * call is made. Flags travel as text and are read by ParseBool.
 */
#include "framework/platform/AndroidUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/host/Host.h"
#include "framework/util/Utils.h"

namespace rf {

template <>
std::string AndroidUtils::CallAndroidFunc<std::string>(const std::string& funcName,
                                                       const std::string& defaultValue) {
    if (Utils::isEditor()) return defaultValue;
    return engine::Host::Current().CallString(funcName, {});
}

template <>
bool AndroidUtils::CallAndroidFunc<bool>(const std::string& funcName, const bool& defaultValue) {
    // The default serves the editor only. On a device an empty answer gives false even when
    // defaultValue is true.
    if (Utils::isEditor()) return defaultValue;
    return ParseBool(funcName, engine::Host::Current().CallString(funcName, {}));
}

bool AndroidUtils::ParseBool(const std::string& funcName, const std::string& answer) {
    std::string a = answer;
    // The character goes through unsigned char because tolower is undefined for negative values,
    // which bytes above 0x7f can be.
    std::transform(a.begin(), a.end(), a.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (a == "true" || a == "1") return true;
    if (a == "false" || a == "0" || a.empty()) return false;
    throw engine::Exception(funcName + ": the host's answer is no flag");
}

void AndroidUtils::SendPlatformMsg(const std::string& funcName, const std::vector<PlatformText>& p) {
    if (Utils::isEditor()) {
        engine::Debug::Log("CallAndroidFuncNoReturn: " + funcName);
        return;
    }
    std::vector<engine::HostValue> args;
    args.reserve(p.size());
    for (auto& t : p) {
        // An absent text still takes its place as null, so the arguments after it keep their
        // positions: {"a", nullopt, "b"} hands over three.
        if (t)
            args.emplace_back(*t);
        else
            args.emplace_back(nullptr);
    }
    engine::Host::Current().Call(funcName, args);
}

}  // namespace rf
