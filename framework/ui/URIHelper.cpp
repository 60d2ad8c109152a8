/*
 * Takes screen addresses apart and converts escaped text. Parse splits an address and unescapes
 * only its path; the query keeps its "?" and its escapes, so GetParmaMap can split it before the
 * caller unescapes the values. GetActionFromURI takes the last segment of the path.
 */
#include "framework/ui/URIHelper.h"

#include <cctype>

namespace rf {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative char values.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ValidScheme(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

}  // namespace

std::string URIHelper::GetActionFromURI(const std::string& localPath) {
    auto slash = localPath.rfind('/');
    if (slash == std::string::npos) return localPath;
    return localPath.substr(slash + 1);
}

std::map<std::string, std::string> URIHelper::GetParmaMap(const std::string& queryStr) {
    std::map<std::string, std::string> map;
    if (queryStr.empty()) return map;
    std::string rest;
    rest.reserve(queryStr.size());
    for (char c : queryStr)
        if (c != '?') rest += c;
    // With "?a=1&b=2=3&c&a=4" the result is a=4, b=2 and an empty c. Stepping past the final piece
    // moves start beyond the size and ends the loop.
    size_t start = 0;
    while (start <= rest.size()) {
        size_t amp = rest.find('&', start);
        if (amp == std::string::npos) amp = rest.size();
        std::string_view piece(rest.data() + start, amp - start);
        size_t eq = piece.find('=');
        std::string key(piece.substr(0, eq));
        std::string value;
        if (eq != std::string_view::npos) {
            auto after = piece.substr(eq + 1);
            // A second "=" ends the value; what follows it is dropped.
            value = std::string(after.substr(0, after.find('=')));
        }
        // A piece without "=" keeps an empty value; a repeated key keeps its last value.
        if (!piece.empty()) map[key] = value;
        start = amp + 1;
    }
    return map;
}

std::optional<ParsedUri> URIHelper::Parse(std::string_view uri) {
    auto sep = uri.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    auto scheme = uri.substr(0, sep);
    if (!ValidScheme(scheme)) return std::nullopt;
    ParsedUri out;
    out.scheme = Lower(scheme);
    auto rest = uri.substr(sep + 3);
    // The fragment is cut off first, so a "?" inside it is not taken for the start of the query.
    auto hash = rest.find('#');
    if (hash != std::string_view::npos) {
        out.fragment = std::string(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    auto q = rest.find('?');
    if (q != std::string_view::npos) {
        out.query = std::string(rest.substr(q));
        rest = rest.substr(0, q);
    }
    auto slash = rest.find('/');
    auto host = rest.substr(0, slash);
    if (host.empty()) return std::nullopt;
    out.host = Lower(host);
    out.localPath = slash == std::string_view::npos ? "/" : UnEscapeDataString(rest.substr(slash));
    return out;
}

std::string URIHelper::EscapeDataString(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    // Reading bytes as unsigned keeps both hex indexes within 0 to 15; a space, 0x20, becomes
    // "%20". Text beyond ASCII is escaped byte by byte.
    for (unsigned char c : s) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string URIHelper::UnEscapeDataString(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // A "%" without two hex digits after it is copied as it stands, so "50%" survives. Decoded
        // output is not read again: "%2541" becomes "%41", not "A".
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace rf
