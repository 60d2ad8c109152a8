// Language tables and the list of them: a table parses into the texts or is
// skipped line by line, and every list entry stays inside the packaged files.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Application.h"
#include "framework/localization/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string text = fuzz::Text(data, size);
    std::vector<std::string> lines;
    size_t at = 0;
    while (true) {
        size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    rf::LocalizationManager lang;
    lang.OnLocalizationFileLoaded(lines);
    for (auto& [l, table] : lang.dic) {
        lang.CurrLanguage = l;
        (void)lang.GetValue("UI_Loading_Text", "");
        if (!lines.empty()) (void)lang.GetValue(lines[0], "");
    }
    const std::string root = engine::Application::streamingAssetsPath() + "/";
    for (const std::string& path : rf::LocalizationManager::GetUriByInner(lines)) {
        if (path.compare(0, root.size(), root) != 0) fuzz::Broken("a list entry leaves the folder: " + path);
        if (path.find("/../") != std::string::npos || path.ends_with("/..") ||
            path.find("//", root.size() - 1) != std::string::npos)
            fuzz::Broken("a list entry is not normalised: " + path);
    }
    return 0;
}
