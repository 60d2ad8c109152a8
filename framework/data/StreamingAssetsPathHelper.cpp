#include "framework/data/StreamingAssetsPathHelper.h"

#include <string_view>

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
    std::string clean = ClearErrPathChar(std::string(t));
    if (clean.starts_with('/')) clean.erase(0, 1);
    return engine::Application::streamingAssetsPath() + "/" + clean;
}

std::string StreamingAssetsPathHelper::ClearErrPathChar(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (IsSafePathChar(c)) out.push_back(c);
    return out;
}

}  // namespace rf
