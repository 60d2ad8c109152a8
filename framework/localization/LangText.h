#pragma once
// Text helpers of the language tables and the localized widgets.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class LangText {
public:
    // Without white space at either end: ASCII blanks and line breaks, and the
    // Unicode spaces (no-break, ideographic, ...) written in UTF-8.
    static std::string_view Trim(std::string_view s);
    static std::string Trimmed(std::string_view s) { return std::string(Trim(s)); }
    // s without any double-quote character.
    static std::string Clean(std::string_view s);
    // Every occurrence of from replaced by to, left to right; the inserted text
    // is not searched again. An empty from changes nothing.
    static std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
    // The same written into out, whose capacity is kept (s must not lie in out).
    static void ReplaceAllInto(std::string& out, std::string_view s, std::string_view from, std::string_view to);
    // Backslash + n, as the tables write a line break, turned into a line feed.
    static std::string ExpandLineBreaks(std::string_view s) { return ReplaceAll(s, "\\n", "\n"); }
    // The same written into out, whose capacity is kept (s must not lie in out).
    static void ExpandLineBreaksInto(std::string& out, std::string_view s) { ReplaceAllInto(out, s, "\\n", "\n"); }
    // A template with numbered places: "{0}/{1}" with {"a", "b"} is "a/b".
    // "{{" and "}}" are written braces; "{0,5}" pads to 5 characters on the
    // left ("{0,-5}" on the right); a format after ':' is ignored, the
    // arguments being texts. A place with no argument stays as written and is
    // logged, so a table text with a stray place cannot stop a screen.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
    // The same written into out, whose capacity is kept, so a label written
    // again and again allocates nothing once its longest text has been seen
    // (neither format nor the arguments may lie in out).
    static void FormatInto(std::string& out, std::string_view format, std::span<const std::string_view> args);
    static void FormatInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args) {
        FormatInto(out, format, std::span<const std::string_view>(args.begin(), args.size()));
    }
    // ASCII letters upper-cased, everything else as it is.
    static std::string Upper(std::string_view s);
};

}  // namespace rf
