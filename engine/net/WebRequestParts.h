#pragma once
// The address helpers the web request backends share (engine/net only).
#include <filesystem>
#include <string>
#include <vector>

namespace engine::webrequest {

std::string Lower(std::string s);
// Spaces off both ends.
std::string Trim(std::string s);
// The folders file addresses may read from (WebRequest::SetFileRoots).
std::vector<std::string>& FileRoots();
bool IsFileUrl(const std::string& url);
// The path of a file://[localhost]/path address, escapes decoded; false for any other form.
bool FilePath(const std::string& url, std::string& out);
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace engine::webrequest
