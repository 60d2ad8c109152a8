/*
 * Text helpers for UTF-8 strings: trimming, quote removal, replacement, upper case and filling
 * numbered places. They work on bytes and decode only what they need, namely the white-space
 * sequences for trimming and the character count for padding. Both forms of formatting share one
 * routine, which parses a place at each opening brace and copies through whatever it cannot fill.
 * The forms that write into a caller's string clear it first, so none of their inputs may view
 * that string.
 */
#include "framework/localization/LangText.h"

#include <charconv>

#include "engine/core/Debug.h"

namespace rf {

namespace {

// Length of the white-space character at the start of s, 0 if there is none.
size_t SpaceAtFront(std::string_view s) {
    if (s.empty()) return 0;
    unsigned char c = static_cast<unsigned char>(s[0]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // U+0085 and U+00A0
    if (c == 0xC2 && s.size() >= 2 && (s[1] == '\x85' || s[1] == '\xA0')) return 2;
    if (s.size() >= 3) {
        unsigned char b1 = static_cast<unsigned char>(s[1]), b2 = static_cast<unsigned char>(s[2]);
        if (c == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;  // U+1680
        // In valid UTF-8 a third byte is at least 0x80, so only the upper end of the range needs a
        // test.
        if (c == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
            return 3;                                         // U+2000-200A, 2028, 2029, 202F
        if (c == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
        if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
    }
    return 0;
}

// Length of the white-space character at the end of s, 0 if there is none.
size_t SpaceAtBack(std::string_view s) {
    if (s.empty()) return 0;
    if (SpaceAtFront(s.substr(s.size() - 1)) == 1) return 1;
    // The match must fill the whole suffix. In " ab" the last three bytes begin with a space, but
    // its length 1 is not 3, so nothing is trimmed.
    for (size_t n : {size_t{2}, size_t{3}})
        if (s.size() >= n && SpaceAtFront(s.substr(s.size() - n)) == n) return n;
    return 0;
}

}  // namespace

std::string_view LangText::Trim(std::string_view s) {
    while (size_t n = SpaceAtFront(s)) s.remove_prefix(n);
    while (size_t n = SpaceAtBack(s)) s.remove_suffix(n);
    return s;
}

// Drops every double quote, also those inside the text.
std::string LangText::Clean(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '"') out.push_back(c);
    return out;
}

std::string LangText::ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    ReplaceAllInto(out, s, from, to);
    return out;
}

void LangText::ReplaceAllInto(std::string& out, std::string_view s, std::string_view from, std::string_view to) {
    out.clear();
    // An empty search text would be found at the same position again and again, and the loop would
    // not end.
    if (from.empty()) {
        out.append(s);
        return;
    }
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s, pos, hit - pos);
        out.append(to);
        // The search goes on after the match, so inserted text is not searched again: "aaa" with
        // "aa" replaced by "a" gives "aa".
        pos = hit + from.size();
    }
    out.append(s, pos);
}

namespace {

// Characters of a UTF-8 text (code points), for padding.
size_t CharCount(std::string_view s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter
    // counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// One place "{index[,width][:format]}" at the start of s (s[0] is '{').
// Gives its length, 0 when it is not a well-formed place.
size_t ParsePlace(std::string_view s, int& index, int& width) {
    size_t close = s.find('}');
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(1, close - 1);
    std::string_view fmt;
    if (auto colon = body.find(':'); colon != std::string_view::npos) {
        // The format part is split off and ignored: "{0:N2}" is filled just like "{0}".
        fmt = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    (void)fmt;
    std::string_view idx = body, w;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
        idx = body.substr(0, comma);
        w = LangText::Trim(body.substr(comma + 1));
    }
    idx = LangText::Trim(idx);
    auto [p, ec] = std::from_chars(idx.data(), idx.data() + idx.size(), index);
    // The whole index must be a number, so "{}", "{name}" and "{0x}" are not places.
    if (idx.empty() || ec != std::errc() || p != idx.data() + idx.size() || index < 0) return 0;
    width = 0;
    // An empty width, as in "{0,}", means no padding. A minus sign is accepted, a plus sign is
    // not.
    if (!w.empty()) {
        auto [pw, ecw] = std::from_chars(w.data(), w.data() + w.size(), width);
        if (ecw != std::errc() || pw != w.data() + w.size()) return 0;
    }
    return close + 1;
}

}  // namespace

namespace {

template <class Args>
void FormatPlaces(std::string& out, std::string_view format, const Args& args) {
    out.clear();
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        // Doubled braces are handled before places, so "{{0}}" comes out as the plain text "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c == '{') {
            int index = 0, width = 0;
            size_t len = ParsePlace(format.substr(i), index, width);
            if (len && static_cast<size_t>(index) < args.size()) {
                std::string_view a = args[static_cast<size_t>(index)];
                size_t n = CharCount(a), pad = static_cast<size_t>(width < 0 ? -width : width);
                // With "abc", "{0,5}" puts two spaces before the text and "{0,-5}" two after it. A
                // longer text is not cut.
                size_t fill = pad > n ? pad - n : 0;
                if (width > 0) out.append(fill, ' ');
                out.append(a);
                if (width < 0) out.append(fill, ' ');
                i += len;
                continue;
            }
            engine::Debug::LogWarning("Format: no argument for the place in \"" + std::string(format) + "\"");
            // A well-formed place without an argument is copied whole, so "{7}" stays visible. For
            // a malformed one only the brace is copied, and reading resumes right after it.
            size_t end = len ? i + len : i + 1;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        // A single '}' also ends up here and is kept as it is.
        out.push_back(c);
        ++i;
    }
}

}  // namespace

std::string LangText::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    FormatPlaces(out, format, args);
    return out;
}

void LangText::FormatInto(std::string& out, std::string_view format, std::span<const std::string_view> args) {
    FormatPlaces(out, format, args);
}

// Only ASCII letters change; the bytes of multi-byte characters lie outside the tested range.
std::string LangText::Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace rf
