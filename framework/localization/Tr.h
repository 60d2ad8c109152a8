#pragma once
// Short names for the lookups every screen makes: a text the code writes (its
// key, and the Chinese text it shows when the tables lack the key) and a
// content text of the configuration tables, in the current language.
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"

namespace rf {

inline std::string Tr(const std::string& key, const std::string& zh) {
    return LocalizationManager::Text(key, zh);
}
inline std::string Tr(const std::string& key, const std::string& zh, const std::vector<std::string>& args) {
    return LocalizationManager::Text(key, zh, args);
}
inline std::string TrContent(const std::string& text) {
    return LocalizationManager::Content(text);
}

}  // namespace rf
