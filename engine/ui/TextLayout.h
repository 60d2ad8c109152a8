#pragma once
// The measuring half of a label: UTF-8 text split into characters with the
// colours of its tags, and characters broken into lines. Sizes are pixels of
// the font size asked for.
//
// Tags: <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA> (quotes allowed)
// up to </color>, nested; <b>, <i> and their ends are dropped. Anything else
// in angle brackets is text. Lines break at line feeds (and at a backslash
// followed by n when escapes are on) and, when wrapping, after spaces and
// between any two characters where one is Chinese, Japanese or Korean; a
// word longer than the line is broken where it overflows.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

struct StyledChar {
    uint32_t cp = 0;
    glm::vec4 color{1.0f};
    bool colored = false;  // a tag gave it its colour
};

struct TextLine {
    int begin = 0, end = 0;  // the characters drawn: [begin, end)
    float width = 0;         // without the spaces at its end
};

class TextLayout {
public:
    static void Parse(std::string_view text, bool richTags, bool escapes, std::vector<StyledChar>& out);
    // Fills lines and gives the widest line's width. wrapWidth <= 0 breaks only at line feeds.
    static float BreakLines(Font& font, int px, const std::vector<StyledChar>& chars, float wrapWidth,
                            std::vector<TextLine>& lines);
    // The height of that many lines, first ascent to last descent.
    static float Height(const Font::Metrics& m, int lineCount, float lineSpacing);

    static bool IsCjk(uint32_t cp);
    // A colour by name (red, grey, ...) or #RRGGBB / #RRGGBBAA / #RGB / #RGBA.
    static bool ParseColor(std::string_view s, glm::vec4& out);
};

}  // namespace engine
