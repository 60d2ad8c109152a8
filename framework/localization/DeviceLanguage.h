#pragma once
// The language the device is set to. On a desktop it is read from the locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); tests and the headless driver can pin it.
#include <optional>
#include <string_view>

#include "framework/localization/Lang.h"

namespace rf {

class DeviceLanguage {
public:
    static Lang Current();
    // Pins the answer of Current(); an empty value goes back to the locale.
    static void SetOverride(std::optional<Lang> lang) { override_ = lang; }

    // "zh_CN.UTF-8" is ChineseSimplified, "zh_TW" ChineseTraditional, a bare "zh"
    // Chinese, "en_GB" English; the C locale counts as English. Anything the
    // table does not know is Unknown.
    static Lang FromLocale(std::string_view locale);

private:
    static inline std::optional<Lang> override_;
};

}  // namespace rf
