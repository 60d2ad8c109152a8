/*
 * Turns a locale text into a Lang. A pinned language answers first, then the first entry of
 * LANGUAGE if it is recognised, then the first non-empty one of three locale variables, and
 * English if none is set. A locale is split into a language code and a rest: "zh" is settled by
 * the script or region in the rest, other codes by a table. Without a pin the environment is read
 * again on each call.
 */
#include "framework/localization/DeviceLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace rf {

namespace {

// Changes ASCII letters only, so the result does not depend on the process's own locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Several codes may lead to one language, as "he" and "iw" do. "zh" is absent because it is
// handled before the table is searched.
constexpr std::pair<const char*, Lang> kCodes[] = {
    {"af", Lang::Afrikaans},     {"ar", Lang::Arabic},        {"eu", Lang::Basque},
    {"be", Lang::Belarusian},    {"bg", Lang::Bulgarian},     {"ca", Lang::Catalan},
    {"cs", Lang::Czech},         {"da", Lang::Danish},        {"nl", Lang::Dutch},
    {"en", Lang::English},       {"et", Lang::Estonian},      {"fo", Lang::Faroese},
    {"fi", Lang::Finnish},       {"fr", Lang::French},        {"de", Lang::German},
    {"el", Lang::Greek},         {"he", Lang::Hebrew},        {"iw", Lang::Hebrew},
    {"hu", Lang::Hungarian},     {"is", Lang::Icelandic},     {"id", Lang::Indonesian},
    {"in", Lang::Indonesian},    {"it", Lang::Italian},       {"ja", Lang::Japanese},
    {"ko", Lang::Korean},        {"lv", Lang::Latvian},       {"lt", Lang::Lithuanian},
    {"nb", Lang::Norwegian},     {"nn", Lang::Norwegian},     {"no", Lang::Norwegian},
    {"pl", Lang::Polish},        {"pt", Lang::Portuguese},    {"ro", Lang::Romanian},
    {"ru", Lang::Russian},       {"sr", Lang::SerboCroatian}, {"hr", Lang::SerboCroatian},
    {"bs", Lang::SerboCroatian}, {"sh", Lang::SerboCroatian}, {"sk", Lang::Slovak},
    {"sl", Lang::Slovenian},     {"es", Lang::Spanish},       {"sv", Lang::Swedish},
    {"th", Lang::Thai},          {"tr", Lang::Turkish},       {"uk", Lang::Ukrainian},
    {"vi", Lang::Vietnamese},
};

Lang ChineseVariant(std::string_view rest) {
    // rest is what follows "zh": "_CN", "-Hant-TW", "" ...
    std::string r = Lower(rest);
    // A script subtag decides before a region does.
    if (r.find("hant") != std::string::npos) return Lang::ChineseTraditional;
    // Both scripts are tested ahead of the regions, so "-Hans-HK" is ChineseSimplified although
    // "hk" alone would give ChineseTraditional.
    if (r.find("hans") != std::string::npos) return Lang::ChineseSimplified;
    for (const char* region : {"tw", "hk", "mo"})
        if (r.find(region) != std::string::npos) return Lang::ChineseTraditional;
    for (const char* region : {"cn", "sg"})
        if (r.find(region) != std::string::npos) return Lang::ChineseSimplified;
    return Lang::Chinese;
}

}  // namespace

Lang DeviceLanguage::FromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "zh_CN.UTF-8@euro" -> "zh_CN".
    auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    // Tested after the cut, so "C.UTF-8" counts as English too.
    if (locale == "C" || locale == "POSIX") return Lang::English;
    auto sep = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, sep));
    // The separator stays in the rest; "zh_TW" splits into "zh" and "_TW".
    std::string_view rest = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep);
    if (code == "zh") return ChineseVariant(rest);
    // The whole code must match: "fil" is Unknown, not Finnish.
    for (auto& [c, lang] : kCodes)
        if (code == c) return lang;
    return Lang::Unknown;
}

Lang DeviceLanguage::Current() {
    if (override_) return *override_;
    // LANGUAGE is a preference list ("zh_CN:en"); its first entry wins.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        first = first.substr(0, first.find(':'));
        if (!first.empty()) {
            Lang l = FromLocale(first);
            // An unrecognised first entry does not end the search; the variables below are tried
            // next.
            if (l != Lang::Unknown) return l;
        }
    }
    // Here the first non-empty variable decides even when its language is Unknown; later ones are
    // not consulted.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return FromLocale(v);
    return Lang::English;
}

}  // namespace rf
