// Font files in the browser: there is no fontconfig, so the page packages the
// two faces the desktop finds through it (a CJK face, cut to the characters
// the game can show, and a Latin one) under /fonts, and a family is matched by
// name against those.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr const char* kCjkFace = "/fonts/wqy-microhei-cut.ttf";  // cut to the game's characters
constexpr const char* kLatinFace = "/fonts/DejaVuSans.ttf";

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string IfThere(const char* file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::string();
}

}  // namespace

std::string Font::FindFontFile(const std::string& family, const std::string& lang, int* faceIndex) {
    if (faceIndex) *faceIndex = 0;
    const std::string f = Lower(family), l = Lower(lang);
    if (l.rfind("zh", 0) == 0 || l.rfind("ja", 0) == 0 || f.find("wenquanyi") != std::string::npos ||
        f.find("micro hei") != std::string::npos)
        return IfThere(kCjkFace);
    if (f.empty() || f == "sans-serif" || f == "sans" || f.find("dejavu") != std::string::npos)
        return IfThere(kLatinFace);
    return {};
}

}  // namespace engine
