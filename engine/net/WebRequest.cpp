// What every web request backend shares: the addresses and file roots, the
// answer's headers. The backends (curl/, web/) do the transfers.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestParts.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace webrequest {

std::string Lower(std::string s) {
    // The character goes in as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::vector<std::string>& FileRoots() {
    static std::vector<std::string> roots;
    return roots;
}

bool IsFileUrl(const std::string& url) {
    // Looks at the scheme alone, so forms that FilePath refuses, such as "file:a.png", still count
    // as file addresses and can be turned down.
    return Lower(url.substr(0, 5)) == "file:";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file://[localhost]/path address, escapes decoded; false for any other form.
bool FilePath(const std::string& url, std::string& out) {
    if (Lower(url.substr(0, 7)) != "file://") return false;
    std::string rest = url.substr(7);
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return false;
    std::string host = Lower(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return false;
    std::string path = rest.substr(slash);
    // Cut before decoding, so an escaped "%3F" remains part of the file name.
    if (auto q = path.find_first_of("?#"); q != std::string::npos) path.resize(q);
    out.clear();
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%') {
            // An escape needs two more characters; a path ending in "%2" is refused.
            if (i + 2 >= path.size()) return false;
            int hi = HexDigit(path[i + 1]), lo = HexDigit(path[i + 2]);
            if (hi < 0 || lo < 0) return false;
            char c = static_cast<char>(hi * 16 + lo);
            // A zero byte would end the path early wherever it is read as a C string.
            if (c == '\0') return false;
            out.push_back(c);
            i += 2;
        } else {
            out.push_back(path[i]);
        }
    }
    return true;
}

// Compares the paths as text only, so the caller has to resolve links and ".." first. With root
// /game/assets, /game/assets2/x becomes ../assets2/x and is outside, while the root itself gives
// "." and counts as inside.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

std::string Trim(std::string s) {
    auto issp = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && issp(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && issp(s[i])) ++i;
    return s.substr(i);
}

}  // namespace webrequest

using namespace webrequest;

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<WebRequest>(new WebRequest(url, Kind::Text));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest(url, Kind::Texture));
}

void WebRequest::SetFileRoots(std::vector<std::string> roots) {
    FileRoots() = std::move(roots);
}

bool WebRequest::FileUrlAllowed(const std::string& url) {
    namespace fs = std::filesystem;
    std::string path;
    if (!FilePath(url, path) || path.empty()) return false;
    std::error_code ec;
    // The weak form also accepts a path whose last parts do not exist, so a missing file can still
    // be judged by its place.
    fs::path file = fs::weakly_canonical(fs::path(path), ec);
    if (ec) return false;
    std::vector<std::string> roots = FileRoots();
    // Looked up on each call, so the default follows dataPath() as long as no roots are set.
    if (roots.empty()) roots.push_back(Application::dataPath());
    for (const std::string& r : roots) {
        if (r.empty()) continue;
        fs::path root = fs::weakly_canonical(fs::absolute(fs::path(r), ec), ec);
        if (!ec && Inside(file, root)) return true;
    }
    return false;
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = headers_.find(name);
    if (it != headers_.end()) return it->second;
    // HTTP header names ignore case, so a miss on the exact spelling falls back to a scan of all
    // headers. An absent header and an empty one both return an empty string.
    std::string want = Lower(name);
    for (const auto& [k, v] : headers_)
        if (Lower(k) == want) return v;
    return {};
}

// Only the content is dropped; the response code and headers stay readable.
void WebRequest::FinishCutOff() {
    result_ = Result::ConnectionError;
    error_ = "the answer is larger than " + std::to_string(maxBodyBytes_) + " bytes";
    body_.clear();
    bytes_.clear();
}

void WebRequest::FinishAnswer(const std::string& statusLine) {
    // A transfer without an HTTP status, such as a file address, has code 0 and passes on as a
    // good answer. On an error status the body is kept.
    if (responseCode_ >= 400) {
        result_ = Result::ProtocolError;
        error_ = !statusLine.empty() ? statusLine : "HTTP " + std::to_string(responseCode_);
        return;
    }
    if (kind_ == Kind::Texture) {
        texture_ = Texture2D::Decode(bytes_.data(), bytes_.size());
        if (!texture_) {
            result_ = Result::DataProcessingError;
            error_ = "the answer is no image";
            return;
        }
    }
    result_ = Result::Success;
}

}  // namespace engine
