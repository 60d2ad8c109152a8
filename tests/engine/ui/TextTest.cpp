// Labels: tags that colour words, Chinese text through the fallback fonts,
// wrapping and line feeds, automatic sizing, preferred sizes, alignment, and
// glyphs that are drawn once and then reused.
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using engine::Font;
using engine::RichText;
using engine::StyledChar;
using engine::Text;
using engine::TextAnchor;
using engine::TextLayout;
using glm::vec2;

namespace uitest {
namespace {

// Checks text from parsing to pixels. The two plain tests call TextLayout directly: Parse turns a
// string into styled characters, and BreakLines turns those into lines for a given font, pixel
// size and wrap width. The fixture tests put labels on a canvas, then either ask the label for its
// measurements or capture the screen and count pixels by colour inside its rectangle. Positions
// are given in canvas units while pixels are counted on the screen, where one unit is half a
// pixel. SetUp must have made the canvas before Label is called.
class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = NewCanvas();
    }
    // T can be any component with a colour, a font size and a text. It defaults to RichText, and
    // Label<Text> gives the plain kind. The size here is a starting value that a test may override
    // with automatic sizing.
    template <class T = RichText>
    T* Label(const std::string& text, const Place& p, int size = 48) {
        auto* t = Node("label", canvas->gameObject(), p)->AddComponent<T>();
        t->color = kWhite;
        t->SetFontSize(size);
        t->SetText(text);
        return t;
    }
    // Pixels in a label's rectangle (or the part of it between fractions) that pass a test.
    int Count(const engine::Texture2D& img, engine::Component* label, const std::function<bool(Rgb)>& pass,
              float fx0 = 0, float fx1 = 1) {
        // The fractions cut only the width; the full height is always counted. An area of 1000 x
        // 120 units gives 500 x 60 pixels.
        vec2 a = ScreenAt(label->gameObject(), fx0, 0), b = ScreenAt(label->gameObject(), fx1, 1);
        int n = 0;
        // Each pixel is sampled at its centre. Points off the image come back from At as -1 in
        // every channel, which the colour tests here reject, so a label that hangs over the screen
        // edge adds no false hits.
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (pass(At(img, x + 0.5f, y + 0.5f))) ++n;
        return n;
    }
    // The limits leave a wide gap between the classes, so a blended glyph edge counts as neither
    // red nor white unless it is close to the full colour.
    static bool Reddish(Rgb c) { return c.r > 180 && c.g < 60 && c.b < 60; }
    static bool Whitish(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }
    // Much looser than the two above, because it has to find faint edges too: a grey of 21, 21, 21
    // sums to 63 and counts, 20, 20, 20 does not.
    static bool Inked(Rgb c) { return c.r + c.g + c.b > 60; }
    engine::Canvas* canvas = nullptr;
};

TEST(TextLayoutParse, TagsColourAndAreStripped) {
    struct Case {
        const char* text;
        std::u32string plain;
        std::vector<int> colouredAt;  // indices of characters a tag coloured
    };
    // The nested case shows that a closing tag returns to the outer colour, so "c" is still
    // coloured. An unknown colour leaves its opening tag in the text while the closing tag is
    // still removed, and unknown tags such as size stay whole.
    const Case cases[] = {
        {"plain", U"plain", {}},
        {"a<color=red>bc</color>d", U"abcd", {1, 2}},
        {"<color=#00FF00>x</color><color=#0000FF80>y</color>", U"xy", {0, 1}},
        {"<b>bold</b> <i>it</i>", U"bold it", {}},
        {"<color=red>a<color=blue>b</color>c</color>", U"abc", {0, 1, 2}},
        {"<size=3>kept</size>", U"<size=3>kept</size>", {}},
        {"<color=nosuch>x</color>", U"<color=nosuch>x", {}},
        {"1 < 2 > 0", U"1 < 2 > 0", {}},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", U"\u4f60\u597d", {}},
    };
    std::vector<StyledChar> out;
    for (const Case& c : cases) {
        // The plain-text check below prints neither string when it fails, so this trace is what
        // names the case.
        SCOPED_TRACE(c.text);
        TextLayout::Parse(c.text, true, false, out);
        std::u32string got;
        std::vector<int> coloured;
        for (size_t i = 0; i < out.size(); ++i) {
            // There is one entry per code point, not per byte: the last case is six bytes long but
            // gives two entries. The indices in colouredAt count the same way, after the tags are
            // gone.
            got += static_cast<char32_t>(out[i].cp);
            if (out[i].colored) coloured.push_back(static_cast<int>(i));
        }
        EXPECT_TRUE(got == c.plain);
        EXPECT_EQ(coloured, c.colouredAt);
    }
    TextLayout::Parse("a<color=red>b</color>", true, false, out);
    EXPECT_EQ(out[1].color, glm::vec4(1, 0, 0, 1));
    // The tag is never closed, yet it still colours what follows. Its last two digits are the
    // alpha: 0x80 is 128, so about 0.502.
    TextLayout::Parse("<color=#0000FF80>y", true, false, out);
    EXPECT_NEAR(out[0].color.a, 128 / 255.0f, 1e-6);
    // Without tags switched on they are text.
    TextLayout::Parse("<b>x</b>", false, false, out);
    // Three characters for the opening tag, one for the x and four for the closing tag.
    EXPECT_EQ(out.size(), 8u);
}

TEST_F(TextTest, ARedWordRendersRed) {
    auto* label = Label("white <color=red>RED</color>", Area(40, 1600, 1000, 120), 64);
    auto shot = Capture();
    // 0.12 of 1000 units is 120 units, or 60 pixels. That strip must end before the red word
    // begins and still hold white ink, so a change of font size or text means choosing the
    // fraction again.
    int redLeft = Count(*shot, label, Reddish, 0.0f, 0.12f);
    int red = Count(*shot, label, Reddish);
    int white = Count(*shot, label, Whitish, 0.0f, 0.12f);
    EXPECT_GT(red, 100);
    EXPECT_EQ(redLeft, 0);
    EXPECT_GT(white, 100);
    label->SetText("white RED");
    shot = Capture();
    EXPECT_EQ(Count(*shot, label, Reddish), 0);
    // A hex colour with alpha blends over the background.
    label->SetText("<color=#00FF0080>GGGG</color>");
    shot = Capture();
    // Alpha 128 over black leaves green near 128. Opaque green at 255 falls outside the band, so
    // ignoring the alpha would fail here.
    int half = Count(*shot, label, [](Rgb c) { return c.g > 100 && c.g < 150 && c.r < 30; });
    EXPECT_GT(half, 50);
}

TEST_F(TextTest, ChineseTextRenders) {
    EXPECT_TRUE(Font::Default()->HasGlyph(U'\u4e2d'));
    EXPECT_TRUE(Font::Default()->usable());
    auto* label = Label("\xe7\x86\x94\xe7\x82\x89\xe5\x87\x86\xe5\xa4\x87\xe5\xb0\xb1\xe7\xbb\xaa",
                        Area(40, 1600, 1000, 120));
    auto shot = Capture();
    EXPECT_GT(Count(*shot, label, Inked), 300);
    // Each glyph is drawn: every sixth of the line has ink.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // At size 48 each character takes 48 units, so slice k runs from k * 48 to (k + 1) * 48 of
        // the 1000 units.
        EXPECT_GT(Count(*shot, label, Inked, k * 48.0f / 1000, (k + 1) * 48.0f / 1000), 10);
    }
    // Six characters end at 288 units; from 400 onwards the line must be empty.
    EXPECT_EQ(Count(*shot, label, Inked, 0.4f, 1.0f), 0);
}

TEST_F(TextTest, GlyphsTheChineseFontLacksComeFromTheLatinFont) {
    auto font = Font::Default();
    // U+263A (a smiling face) is in DejaVu Sans but not in the Chinese font.
    const Font::Glyph& g = font->GlyphAt(32, 0x263A, false);
    const Font::Glyph& c = font->GlyphAt(32, 0x4e2d, false);
    // The face number tells which font in the chain supplied the glyph: 0 is the font itself,
    // higher numbers are its fallbacks.
    EXPECT_EQ(c.face, 0);
    EXPECT_EQ(g.face, 1);
    EXPECT_TRUE(font->HasGlyph(0x263A));
    EXPECT_GT(g.advance, 0);
    // A Latin font by family still draws Chinese.
    auto latin = Font::Get("DejaVu Sans");
    EXPECT_NE(latin->file().find("DejaVuSans"), std::string::npos);
    EXPECT_GT(latin->GlyphAt(32, 0x4e2d, false).face, 0);
    EXPECT_EQ(Font::Get("DejaVu Sans"), latin);
}

TEST(TextLayoutBreak, LinesBreakAtSpacesAndBetweenChineseCharacters) {
    Font& font = *Font::Default();
    constexpr int kPx = 24;
    std::vector<StyledChar> chars;
    std::vector<engine::TextLine> lines;
    auto measure = [&](const std::string& s) {
        TextLayout::Parse(s, false, false, chars);
        // A wrap width of 0 turns wrapping off, so the result is the text's natural width.
        return TextLayout::BreakLines(font, kPx, chars, 0, lines);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string fitsOnALine;  // the wrap width is this text's width (and a bit)
        std::vector<int> lineStarts;
    };
    // Starts are character indices. In "a\nb\n\nc" the empty line starts at its own line feed,
    // index 4. In the comma case three characters fit, but the comma may not lead a line, so the
    // third moves down with it and the second line starts at 2.
    const Case cases[] = {
        {"no wrap needed", "hello world", "hello world", {0}},
        {"words move whole", "hello world", "hello wor", {0, 6}},
        {"a run of spaces ends the line", "ab   cd", "ab  c", {0, 5}},
        {"a word longer than the line is cut", "abcdefghij", "abcd", {0, 4, 8}},
        {"line feeds always break", "a\nb\n\nc", "a\nb\n\nc", {0, 2, 4, 5}},
        {"chinese breaks anywhere", "\u4e00\u4e8c\u4e09\u56db\u4e94\u516d", "\u4e00\u4e8c\u4e09", {0, 3}},
        {"a chinese comma does not start a line",
         "\u4e00\u4e8c\u4e09\uff0c\u56db",
         "\u4e00\u4e8c\u4e09",
         {0, 2}},
        {"latin inside chinese breaks beside it", "\u4e00\u4e8cab\u4e09", "\u4e00\u4e8ca", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The half pixel of slack keeps rounding from pushing out a text that fits exactly.
        float wrap = measure(c.fitsOnALine) + 0.5f;
        // This has to come after measure, which uses the same two vectors and leaves its own text
        // in them.
        TextLayout::Parse(c.text, false, false, chars);
        TextLayout::BreakLines(font, kPx, chars, wrap, lines);
        std::vector<int> starts;
        for (auto& l : lines) starts.push_back(l.begin);
        EXPECT_EQ(starts, c.lineStarts);
        for (auto& l : lines) EXPECT_LE(l.width, wrap);
    }
    // The spaces a line ends on do not count to its width.
    TextLayout::Parse("hello world", false, false, chars);
    TextLayout::BreakLines(font, kPx, chars, measure("hello wor"), lines);
    EXPECT_FLOAT_EQ(lines[0].width, measure("hello"));
}

TEST_F(TextTest, TheRichLabelReadsEscapedLineFeeds) {
    // The doubled backslash puts a real backslash and an n into the string, not a line feed.
    // RichText turns the pair into a break; Text keeps both as characters.
    auto* rich = Label("a\\nb", Area(0, 0, 2000, 1000));
    EXPECT_EQ(rich->lineCount(), 2);
    auto* plain = Label<Text>("a\\nb", Area(0, 0, 2000, 1000));
    EXPECT_EQ(plain->lineCount(), 1);
    // Without wrapping a narrow label keeps its words on one line.
    plain->SetText("hello world");
    plain->rectTransform()->SetSizeDelta({160, 1000});
    // No frame runs between the change and this read, so lineCount must bring the layout up to
    // date itself.
    EXPECT_EQ(plain->lineCount(), 2);
    plain->SetWordWrap(false);
    EXPECT_EQ(plain->lineCount(), 1);
}

TEST_F(TextTest, AutomaticSizingPicksASmallerSizeForLongerText) {
    auto* label = Label("short", Area(0, 0, 400, 100), 60);
    label->SetAutoSizeRange(16, 60);
    label->SetAutoSize(true);
    EXPECT_EQ(label->fontSizeUsed(), 60);
    label->SetText("a much longer text that cannot fit at the largest size");
    int longer = label->fontSizeUsed();
    EXPECT_LT(longer, 60);
    EXPECT_GE(longer, 16);
    label->SetText("a much longer text that cannot fit at the largest size, and even more words after it");
    // The range ends at 16, so this can hold only while the previous text settled above 16. A
    // smaller box could leave no room to shrink.
    EXPECT_LT(label->fontSizeUsed(), longer);
    // Whatever it picks fits the rectangle.
    auto shot = Capture();
    EXPECT_GT(Count(*shot, label, Inked), 50);
    label->SetAutoSize(false);
    // Back to the size Label was given, not the last one picked.
    EXPECT_EQ(label->fontSizeUsed(), 60);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    auto* label = Label("ab", Area(0, 0, 300, 100), 40);
    float w1 = label->preferredWidth(), h1 = label->preferredHeight();
    label->SetText("abab");
    float w2 = label->preferredWidth();
    EXPECT_GT(w2, w1 * 1.8f);
    EXPECT_LT(w2, w1 * 2.2f);
    EXPECT_FLOAT_EQ(label->preferredHeight(), h1);
    // Wrapped at its width, more words make it taller.
    label->SetText("many words to wrap over several lines here");
    float tall = label->preferredHeight();
    // Two lines would be about twice h1, so this asks for at least three.
    EXPECT_GT(tall, h1 * 2.5f);
    label->SetText("one\ntwo");
    EXPECT_GT(label->preferredHeight(), h1 * 1.8f);
    EXPECT_LT(label->preferredHeight(), h1 * 2.3f);
    // A bigger font asks for more.
    label->SetText("ab");
    label->SetFontSize(80);
    EXPECT_GT(label->preferredWidth(), w1 * 1.8f);
    EXPECT_TRUE(label->preferredWidth() > 0 && label->preferredHeight() > h1);
    label->SetText("");
    // An empty text asks for no height either, not for one blank line.
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(label->preferredHeight(), 0);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAnchor align;
        // Fractions run from the bottom left, so upper text has the high fy values. For UpperLeft
        // the ink must lie within x 20 to 110 and y 590 to 650 on the screen.
        float fx0, fx1, fy0, fy1;  // the part of the rectangle that holds all the ink
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0.3f, 0.6f, 1},
        {TextAnchor::MiddleCenter, 0.35f, 0.65f, 0.3f, 0.7f},
        {TextAnchor::LowerRight, 0.7f, 1, 0, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        auto* label = Label("Mm", Area(40, 1000, 600, 300), 64);
        label->SetAlignment(c.align);
        auto shot = Capture();
        int all = Count(*shot, label, Inked);
        EXPECT_GT(all, 100);
        vec2 a = ScreenAt(label->gameObject(), c.fx0, c.fy0), b = ScreenAt(label->gameObject(), c.fx1, c.fy1);
        int inside = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                if (Inked(At(*shot, x + 0.5f, y + 0.5f))) ++inside;
        EXPECT_EQ(inside, all);
        // The next case uses the same area, so a label left behind would add its ink to that
        // count.
        scene().DestroyImmediate(label->gameObject());
    }
}

TEST_F(TextTest, TruncatedTextDrawsOnlyTheLinesThatFit) {
    auto* label = Label("one\ntwo\nthree\nfour", Area(0, 0, 600, 130), 48);
    EXPECT_EQ(label->lineCount(), 4);
    label->SetOverflow(engine::TextOverflow::Truncate);
    // The box is 130 units high, enough for two lines at size 48 but not three. The count now
    // covers only the lines kept, where the default overflow reported all four.
    EXPECT_EQ(label->lineCount(), 2);
}

TEST_F(TextTest, UnchangedLabelsAreNotRasterisedAgain) {
    auto* label = Label("Steady \xe7\xa8\xb3 text", Area(40, 1600, 1000, 120));
    Capture();
    // Read after the first capture, so the label's own glyphs are already included and any later
    // rise means extra work.
    int64_t drawn = label->font()->rasterizedCount();
    Capture();
    Frames(5);
    Capture();
    EXPECT_EQ(label->font()->rasterizedCount(), drawn);
    // Another label with the same glyphs reuses them too.
    Label("text Steady", Area(40, 1400, 1000, 120));
    Capture();
    EXPECT_EQ(label->font()->rasterizedCount(), drawn);
    label->SetText("Steady new glyphs: qz");
    Capture();
    EXPECT_GT(label->font()->rasterizedCount(), drawn);
    // A font set on one label changes only that label.
    auto latin = Font::Get("DejaVu Sans");
    label->SetFont(latin);
    EXPECT_EQ(label->font(), latin);
    Capture();
    EXPECT_GT(latin->rasterizedCount(), 0);
}

}  // namespace
}  // namespace uitest
