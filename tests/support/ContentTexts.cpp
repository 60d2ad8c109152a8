/*
 * Fills a configuration's texts from the packaged language tables: each CSV is read whole, split
 * into lines and handed to a manager, which then writes the texts of its current language into the
 * configuration.
 */
#include "support/ContentTexts.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"

namespace rftest {

namespace {

// Ends a line at CR, LF or CRLF, the pair counting once. The rest after the last break is always
// added, so "a\r\nb\n" gives "a", "b" and "", and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    out.push_back(line);
    return out;
}

}  // namespace

void ReadPackagedTables(rf::LocalizationManager& tables) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(RINGFORGE_TEST_ASSETS) / "StreamingAssets" / "Language";
    for (const char* name : {"Cfg.csv", "UI.csv"}) {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        tables.OnLocalizationFileLoaded(Lines(ss.str()));
    }
}

void PutContentTexts(rf::GameConfigBase& cfg, rf::Lang lang) {
    // A manager of its own, outside any scene: it reads and substitutes, and
    // is not the game's Instance.
    rf::LocalizationManager tables;
    // Set before LoadAndSet, which gets no language argument.
    tables.CurrLanguage = lang;
    ReadPackagedTables(tables);
    tables.LoadAndSet(cfg);
}

}  // namespace rftest
