/*
 * Builds a file path under the packaged-files folder from a relative path. The text is trimmed and
 * stripped of unwanted characters, then cut at each '/' into parts that act as a stack, and what
 * is left on it is joined to the folder. For example "a/./b/../c.txt" leaves "a" and "c.txt".
 * Nothing here checks that the file exists.
 */
#include "framework/data/StreamingAssetsPathHelper.h"

#include <string_view>
#include <vector>

#include "engine/core/Application.h"

namespace rf {

namespace {

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsSafePathChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/';
}

}  // namespace

std::string StreamingAssetsPathHelper::GetStreamingAssetsFilePath(const std::string& path) {
    std::string_view t = path;
    while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
    // Cleaning comes before the split, so dots that meet once a character is dropped, as in
    // ".*./x", are still treated as "..". The parts are views into this string, so it must outlive
    // them.
    std::string clean = ClearErrPathChar(std::string(t));
    // Normalised part by part: "." and empty parts go, ".." takes back the
    // part before it; one that would leave the folder makes no path.
    std::vector<std::string_view> parts;
    std::string_view rest = clean;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Checked at each step, so "../a/b" is refused even though later parts would go down
            // again.
            if (parts.empty()) return "";
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) return "";
    std::string out = engine::Application::streamingAssetsPath();
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return out;
}

std::string StreamingAssetsPathHelper::ClearErrPathChar(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (IsSafePathChar(c)) out.push_back(c);
    return out;
}

}  // namespace rf
