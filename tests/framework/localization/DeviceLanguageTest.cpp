/*
 * Checks how a locale name becomes a language, and which source the name is taken from. The first
 * test feeds names straight to the mapping. The second changes the process environment behind a
 * guard that clears the locale variables and restores them, and adds the override on top.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/localization/DeviceLanguage.h"

namespace {

using rf::DeviceLanguage;
using rf::Lang;

TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    // A script tag beats the region: zh-Hant-CN is traditional although CN alone means simplified.
    // Letter case does not matter, and an encoding such as ".UTF-8" is ignored.
    struct {
        const char* locale;
        Lang lang;
    } cases[] = {
        {"zh_CN.UTF-8", Lang::ChineseSimplified},
        {"zh_SG", Lang::ChineseSimplified},
        {"zh_TW.Big5", Lang::ChineseTraditional},
        {"zh-Hant-CN", Lang::ChineseTraditional},
        {"zh-Hans-MO", Lang::ChineseSimplified},
        {"zh", Lang::Chinese},
        {"en_GB.UTF-8@euro", Lang::English},
        {"C.UTF-8", Lang::English},
        {"POSIX", Lang::English},
        {"fr_FR", Lang::French},
        {"DE_de", Lang::German},
        {"nb_NO", Lang::Norwegian},
        {"iw_IL", Lang::Hebrew},
        {"hr_HR", Lang::SerboCroatian},
        {"tlh", Lang::Unknown},
        {"", Lang::Unknown},
    };
    for (auto& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.lang) << c.locale;
}

// Sets locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    LocaleEnv() {
        for (auto* v : kVars) {
            const char* old = std::getenv(v);
            // The value is copied because the pointer from getenv may not survive unsetenv.
            // nullopt marks a variable that was not set, so the destructor removes it and does not
            // leave it empty.
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(v);
        }
    }
    ~LocaleEnv() {
        for (auto& [v, old] : saved_) old ? (void)::setenv(v, old->c_str(), 1) : (void)::unsetenv(v);
    }
    void Set(const char* v, const char* value) { ::setenv(v, value, 1); }

private:
    static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DeviceLanguage, TheLocaleVariablesAreReadInOrderAndAnOverrideWins) {
    LocaleEnv env;
    EXPECT_EQ(DeviceLanguage::Current(), Lang::English) << "nothing set is the C locale";
    env.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(DeviceLanguage::Current(), Lang::German);
    env.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(DeviceLanguage::Current(), Lang::French);
    // LANGUAGE is a list split by colons and its first entry counts, so this gives Chinese. It
    // also beats LC_ALL, which has just beaten LANG.
    env.Set("LANGUAGE", "zh_CN:en");
    EXPECT_EQ(DeviceLanguage::Current(), Lang::ChineseSimplified);
    DeviceLanguage::SetOverride(Lang::Thai);
    EXPECT_EQ(DeviceLanguage::Current(), Lang::Thai);
    // The override is static and the guard does not cover it, so it must be cleared here or later
    // tests would see Thai.
    DeviceLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(DeviceLanguage::Current(), Lang::ChineseSimplified);
}

}  // namespace
