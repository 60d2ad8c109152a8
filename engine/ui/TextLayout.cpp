/*
 * Turns label text into measured lines in two steps. Parse decodes the UTF-8 and resolves the tags
 * into one StyledChar per remaining character, then BreakLines walks that array, asks the font for
 * advances and records each line as a range of indices into it. The ranges therefore mean
 * something only together with the same, unchanged array. Height needs just the number of lines.
 * No state is kept between calls; results go into the caller's vectors, which are cleared first.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {

// One code point from UTF-8 at s[i], moving i past it; a broken sequence
// gives the replacement character.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    // The caller must make sure that i < s.size(), as this byte is read unchecked.
    auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        cp = b & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and ends as
    // 0x20AC.
    for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= s.size()) {
            // The text ends inside the sequence, so whatever is left becomes a single replacement
            // character.
            i = s.size();
            return 0xFFFD;
        }
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, since it may begin a valid
            // character of its own.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative values, which a plain char above 0x7F
    // can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Searched from front to back by ParseColor without regard to case, so the order is free. Values
// are 0xRRGGBB; alpha is always 1 for a name.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

// Characters that may not start a line (closing marks) or end one (opening marks).
bool NoLineStart(uint32_t cp) {
    static constexpr uint32_t kSet[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A,
                                        0xFF09, 0x300B, 0x300D, 0x300F, 0x3011, 0x201D, 0x2019, 0x2026,
                                        ',',    '.',    '!',    '?',    ';',    ':',    ')',    ']'};
    return std::find(std::begin(kSet), std::end(kSet), cp) != std::end(kSet);
}
// Tested on the character before a possible break, while NoLineStart is tested on the one after
// it. Both matter only where BreakLines finds a CJK character on at least one side.
bool NoLineEnd(uint32_t cp) {
    static constexpr uint32_t kSet[] = {0xFF08, 0x300A, 0x300C, 0x300E, 0x3010, 0x201C, 0x2018, '(', '['};
    return std::find(std::begin(kSet), std::end(kSet), cp) != std::end(kSet);
}

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

}  // namespace

bool TextLayout::IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Writes out only when it returns true, so a caller's previous colour survives a failed parse.
bool TextLayout::ParseColor(std::string_view s, glm::vec4& out) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (s.empty()) return false;
    if (s[0] == '#') {
        std::string_view h = s.substr(1);
        int d[8];
        // The bound of 8 protects d; a longer string gets past this loop but ends in the default
        // case below.
        for (size_t i = 0; i < h.size() && i < 8; ++i)
            if ((d[i] = HexDigit(h[i])) < 0) return false;
        auto byte = [](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.0f; };
        // Multiplying by 17 doubles the digit: A is 10, 10 * 17 = 170 = 0xAA, so #FA0 equals
        // #FFAA00.
        auto nib = [](int v) { return static_cast<float>(v * 17) / 255.0f; };
        switch (h.size()) {
            case 3:
                out = {nib(d[0]), nib(d[1]), nib(d[2]), 1.0f};
                return true;
            case 4:
                out = {nib(d[0]), nib(d[1]), nib(d[2]), nib(d[3])};
                return true;
            case 6:
                out = {byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), 1.0f};
                return true;
            case 8:
                out = {byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), byte(d[6], d[7])};
                return true;
            default:
                return false;
        }
    }
    for (const auto& n : kNamed) {
        if (!EqualsNoCase(s, n.name)) continue;
        out = {static_cast<float>((n.rgb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((n.rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(n.rgb & 0xFF) / 255.0f,
               1.0f};
        return true;
    }
    return false;
}

void TextLayout::Parse(std::string_view text, bool richTags, bool escapes, std::vector<StyledChar>& out) {
    out.clear();
    // Nesting of colours is shallow; a fixed stack keeps parsing free of allocations.
    constexpr int kDepth = 16;
    glm::vec4 stack[kDepth];
    // overflow counts colour tags opened beyond the 16 that fit. Their closing tags use it up
    // first, so the colours on the stack stay paired with their own ends.
    int depth = 0, overflow = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Only the two-character escape is handled here; a real line feed takes the ordinary path
        // through DecodeUtf8 below.
        if (escapes && c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back({'\n', glm::vec4(1.0f), false});
            i += 2;
            continue;
        }
        if (richTags && c == '<') {
            // Without a closing bracket, or with an unknown tag, control falls through and only
            // the '<' is stored as text. Scanning goes on right behind it, so in "<x <b>" the
            // later <b> is still recognised.
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.size() > 6 && EqualsNoCase(tag.substr(0, 6), "color=")) {
                    glm::vec4 col;
                    if (ParseColor(tag.substr(6), col)) {
                        if (depth < kDepth)
                            stack[depth++] = col;
                        else
                            ++overflow;
                    } else {
                        known = false;
                    }
                } else if (EqualsNoCase(tag, "/color")) {
                    // A closing tag with nothing open is still consumed as known and does not show
                    // up as text.
                    if (overflow > 0)
                        --overflow;
                    else if (depth > 0)
                        --depth;
                } else if (!(EqualsNoCase(tag, "b") || EqualsNoCase(tag, "/b") || EqualsNoCase(tag, "i") ||
                             EqualsNoCase(tag, "/i"))) {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        uint32_t cp = DecodeUtf8(text, i);
        // Dropping carriage returns makes CR LF count as one line break.
        if (cp == '\r') continue;
        StyledChar sc;
        sc.cp = cp;
        if (depth > 0) {
            sc.color = stack[depth - 1];
            sc.colored = true;
        }
        out.push_back(sc);
    }
}

float TextLayout::BreakLines(Font& font, int px, const std::vector<StyledChar>& chars, float wrapWidth,
                             std::vector<TextLine>& lines) {
    lines.clear();
    const int n = static_cast<int>(chars.size());
    // Empty text has no lines at all, whereas a text ending in a line feed gets a last, empty line
    // from the final push.
    if (n == 0) return 0;
    bool wrap = wrapWidth > 0;
    float widest = 0;
    int begin = 0;
    float x = 0;           // pen position in the current line
    float inked = 0;       // width up to its last non-space character
    int breakEnd = -1;     // a place to break: the line would end there...
    int breakResume = -1;  // ...and the next one start here
    float breakWidth = 0;
    auto push = [&](int b, int e, float w) {
        lines.push_back({b, e, w});
        widest = std::max(widest, w);
    };
    // Example with advances of 10 and a wrapWidth of 45: in "ab cd ef" the d would reach 50, so
    // [0,2) is pushed with width 20 and the next line begins at c, index 3. The f overflows the
    // same way, which gives [3,5) and finally [6,8), each 20 wide.
    for (int i = 0; i < n; ++i) {
        uint32_t cp = chars[static_cast<size_t>(i)].cp;
        if (cp == '\n') {
            push(begin, i, inked);
            begin = i + 1;
            x = inked = 0;
            breakEnd = breakResume = -1;
            continue;
        }
        float adv = font.GlyphAt(px, cp, false).advance;
        if (IsSpace(cp)) {
            // Spaces never push a line over; a line may end before a run
            // of them, the next one starting after it.
            bool inRun = i > 0 && IsSpace(chars[static_cast<size_t>(i - 1)].cp) && breakResume == i;
            // Only the first space of a run fixes where the line ends; the later ones just move
            // breakResume. For "ab  cd" that gives breakEnd 2 and breakResume 4.
            if (!inRun) {
                breakEnd = i;
                breakWidth = inked;
            }
            breakResume = i + 1;
            x += adv;
            continue;
        }
        // Breaks next to a CJK character drop nothing, so the line's end and the next line's start
        // coincide. Breaks beside spaces are left to the branch above.
        if (i > begin) {
            uint32_t prev = chars[static_cast<size_t>(i - 1)].cp;
            if (!IsSpace(prev) && (IsCjk(prev) || IsCjk(cp)) && !NoLineStart(cp) && !NoLineEnd(prev)) {
                breakEnd = i;
                breakResume = i;
                breakWidth = inked;
            }
        }
        // The 0.01 absorbs rounding in the summed advances. Requiring i > begin leaves at least
        // one character on a line, even if wrapWidth is narrower than a glyph.
        if (wrap && x + adv > wrapWidth + 0.01f && i > begin) {
            // Spaces at the very start of a line set breakEnd equal to begin; such a break is
            // refused because it would push an empty line.
            if (breakEnd > begin && breakResume > begin && breakResume <= i) {
                push(begin, breakEnd, breakWidth);
                begin = breakResume;
            } else {
                // No place to break in this line: cut the word here.
                push(begin, i, inked);
                begin = i;
            }
            // Both indices refer to the line just closed and must not be used for the new one.
            breakEnd = breakResume = -1;
            // Measure again what moved to the new line.
            x = inked = 0;
            // Covers the characters between the break and i, which were measured at positions in
            // the old line. Character i itself is added after the block.
            for (int k = begin; k < i; ++k) {
                uint32_t c2 = chars[static_cast<size_t>(k)].cp;
                x += font.GlyphAt(px, c2, false).advance;
                if (!IsSpace(c2)) inked = x;
            }
        }
        x += adv;
        inked = x;
    }
    // The last line has no line feed or overflow to close it.
    push(begin, n, inked);
    return widest;
}

float TextLayout::Height(const Font::Metrics& m, int lineCount, float lineSpacing) {
    if (lineCount <= 0) return 0;
    // lineSpacing stretches only the steps between lines: 3 lines with a lineSkip of 20, a
    // height() of 18 and spacing 1.5 give 2 * 20 * 1.5 + 18 = 78.
    return static_cast<float>(lineCount - 1) * static_cast<float>(m.lineSkip) * lineSpacing +
           static_cast<float>(m.height());
}

}  // namespace engine
