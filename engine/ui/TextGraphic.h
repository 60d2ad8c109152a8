#pragma once
// The base of the labels: text in a font at a size, coloured (tags may
// colour parts of it), aligned in the rectangle, wrapped at its width, and
// optionally sized to the largest size between a minimum and a maximum at
// which it fits. It tells the layout its preferred width (one line per
// paragraph) and height (wrapped at its current width).
//
// Sizes are in canvas units; the glyphs are drawn at the screen's pixel
// size (font size times the canvas scale) so they stay sharp. The laid-out
// glyphs are kept until the text, a setting, the rectangle's size or the
// canvas scale changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class TextOverflow {
    Overflow,  // every line is drawn, inside the rectangle or not
    Truncate,  // only the lines that fit in the rectangle's height
};

class TextGraphic : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    // A text equal to the one shown changes nothing. Given as a name, it is
    // copied into the label's own text, whose room is kept: a label written
    // again and again (a count) allocates nothing once its longest text was seen.
    void SetText(const std::string& t);
    void SetText(std::string&& t);
    // The default font when none was set.
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> f);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    TextOverflow overflow() const { return overflow_; }
    void SetOverflow(TextOverflow o);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    // A backslash followed by n breaks the line too.
    bool parseEscapes() const { return escapes_; }
    void SetParseEscapes(bool on);
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    int fontSizeMin() const { return sizeMin_; }
    int fontSizeMax() const { return sizeMax_; }
    void SetAutoSizeRange(int min, int max);

    // The size the text is drawn at in its rectangle now (the font size
    // unless sizing automatically).
    int fontSizeUsed();
    // Lines drawn in the rectangle now.
    int lineCount();
    // Screen pixels per canvas unit of the canvas it is on (1 without one).
    float RasterScale() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void DrawUI(const UIDrawContext& ctx) override;

protected:
    TextGraphic() = default;

private:
    struct Quad {
        float x0, y0, x1, y1;  // pixels from the rectangle's top left, y down
        float u0, v0, u1, v1;
        int page;
        glm::vec4 color;
        bool colored;
    };
    void Touch();
    void EnsureParsed() const;
    int PickSize(float scale, glm::vec2 size) const;
    void Build(float scale, glm::vec2 size);
    void EnsureBuilt(float scale);

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    int fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrap_ = true;
    TextOverflow overflow_ = TextOverflow::Overflow;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    bool escapes_ = false;
    bool autoSize_ = false;
    int sizeMin_ = 10, sizeMax_ = 72;

    uint64_t version_ = 1;
    mutable uint64_t parsedVersion_ = 0;
    mutable std::vector<StyledChar> chars_;
    mutable std::vector<TextLine> measure_;
    struct PrefCache {
        uint64_t version = 0;
        float scale = 0, width = 0, value = 0;
    };
    mutable PrefCache prefW_, prefH_;

    uint64_t builtVersion_ = 0;
    float builtScale_ = 0;
    glm::vec2 builtSize_{-1.0f};
    int sizeUsed_ = 0;
    int linesShown_ = 0;
    std::vector<TextLine> lines_;
    std::vector<Quad> quads_;
    int lastPage_ = -1;  // the highest atlas page the glyphs use
};

}  // namespace engine
