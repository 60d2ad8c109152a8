/*
 * Turns a string into coloured glyph quads and draws them, redoing each stage only when its inputs
 * change. Setters call Touch, which raises version_; parsing, the preferred sizes and the built
 * quads each remember the version they were made from. Text is parsed into characters, broken into
 * lines and placed as quads in screen pixels, which DrawUI converts back to canvas units and sends
 * out one atlas page at a time. The canvas scale does not raise the version, so the measured and
 * built results store it as part of their key.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Size 36 at scale 1.5 gives 54 pixels; the result is at least 1, even at a tiny scale.
int RasterPx(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

// Vertex and index buffers shared by the labels, so their memory is reused from draw to draw. The
// contents last only until the next page is filled.
struct Scratch {
    std::vector<Vertex2D> v;
    std::vector<int> i;
};

Scratch& DrawScratch() {
    static Scratch s;
    return s;
}

// A text that shows a digit (a clock, a count) shows the other digits next:
// the first time a font is laid out with digits at a pixel size, all ten are
// measured there (and drawn into the atlas when raster is set), so that a
// changing number never makes a glyph in the middle of a run of frames.
void WarmDigits(Font& f, int px, bool raster, const std::vector<StyledChar>& chars) {
    struct Done {
        const Font* font;
        int px;
        bool raster;
    };
    static Done done[256];
    static size_t count = 0;
    bool digit = false;
    for (const StyledChar& c : chars)
        if (c.cp >= '0' && c.cp <= '9') {
            digit = true;
            break;
        }
    if (!digit) return;
    for (size_t i = 0; i < count; ++i)
        if (done[i].font == &f && done[i].px == px && (done[i].raster || !raster)) return;
    if (count == std::size(done)) return;  // enough sizes warmed: the rest as they come
    done[count++] = {&f, px, raster};
    for (uint32_t d = '0'; d <= '9'; ++d) f.GlyphAt(px, d, raster);
}

}  // namespace

// Each setter that affects the layout must end here, after its equality check; otherwise stale
// lines and quads would stay in use.
void TextGraphic::Touch() {
    ++version_;
    MarkLayoutDirtyIfLaidOut(gameObject());
}

void TextGraphic::SetText(const std::string& t) {
    if (t == text_) return;
    text_.assign(t);
    Touch();
}

void TextGraphic::SetText(std::string&& t) {
    if (t == text_) return;
    // A short text goes into the room already there; a long one is taken over.
    if (t.size() <= text_.capacity())
        text_.assign(t);
    else
        text_ = std::move(t);
    Touch();
}

const std::shared_ptr<Font>& TextGraphic::font() const {
    if (!font_) font_ = Font::Default();
    return font_;
}

void TextGraphic::SetFont(std::shared_ptr<Font> f) {
    // Null becomes the default font before the comparison, so passing null to a label already
    // using the default changes nothing.
    if (!f) f = Font::Default();
    if (f == font_) return;
    font_ = std::move(f);
    Touch();
}

void TextGraphic::SetFontSize(int s) {
    s = std::max(s, 1);
    if (s == fontSize_) return;
    fontSize_ = s;
    Touch();
}

void TextGraphic::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Touch();
}

void TextGraphic::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    Touch();
}

void TextGraphic::SetOverflow(TextOverflow o) {
    if (o == overflow_) return;
    overflow_ = o;
    Touch();
}

void TextGraphic::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Touch();
}

void TextGraphic::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Touch();
}

void TextGraphic::SetParseEscapes(bool on) {
    if (on == escapes_) return;
    escapes_ = on;
    Touch();
}

void TextGraphic::SetAutoSize(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    Touch();
}

void TextGraphic::SetAutoSizeRange(int min, int max) {
    // Keeps 1 <= min <= max: a request for 20 to 8 becomes 20 to 20.
    min = std::max(min, 1);
    max = std::max(max, min);
    if (min == sizeMin_ && max == sizeMax_) return;
    sizeMin_ = min;
    sizeMax_ = max;
    Touch();
}

float TextGraphic::RasterScale() const {
    Canvas* top = nullptr;
    for (GameObject* g = gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    return top ? top->scaleFactor() : 1.0f;
}

void TextGraphic::EnsureParsed() const {
    // version_ starts at 1 and the remembered versions at 0, so the first use always does the
    // work.
    if (parsedVersion_ == version_) return;
    TextLayout::Parse(text_, richText_, escapes_, chars_);
    parsedVersion_ = version_;
}

float TextGraphic::preferredWidth() const {
    float scale = RasterScale();
    if (prefW_.version == version_ && prefW_.scale == scale) return prefW_.value;
    EnsureParsed();
    // With automatic sizing the label asks for room for its largest size; PickSize then shrinks
    // the text to whatever it is given.
    int size = autoSize_ ? sizeMax_ : fontSize_;
    // A wrap width of 0 means no wrapping, so this is the widest unwrapped line. It is measured in
    // pixels and divided by the scale to return to canvas units.
    float widest = TextLayout::BreakLines(*font(), RasterPx(size, scale), chars_, 0, measure_);
    prefW_ = {version_, scale, 0, widest / scale};
    return prefW_.value;
}

float TextGraphic::preferredHeight() const {
    float scale = RasterScale();
    float width = rectTransform()->size().x;
    // The width is part of the key because wrapping, and with it the number of lines, depends on
    // it.
    if (prefH_.version == version_ && prefH_.scale == scale && prefH_.width == width) return prefH_.value;
    EnsureParsed();
    int size = autoSize_ ? sizeMax_ : fontSize_;
    int px = RasterPx(size, scale);
    float wrap = wordWrap_ && width > 0 ? width * scale : 0;
    TextLayout::BreakLines(*font(), px, chars_, wrap, measure_);
    float h = TextLayout::Height(font()->MetricsAt(px), static_cast<int>(measure_.size()), lineSpacing_);
    prefH_ = {version_, scale, width, h / scale};
    return prefH_.value;
}

int TextGraphic::PickSize(float scale, glm::vec2 size) const {
    int lo = std::min(sizeMin_, sizeMax_), hi = std::max(sizeMin_, sizeMax_);
    // If even the smallest size does not fit, that size is used.
    int best = lo;
    float w = size.x * scale, h = size.y * scale;
    // Larger sizes never fit better, so the largest that fits is found by halving.
    while (lo <= hi) {
        // For 10..72 the first try is 41; if it fits, the search goes on in 42..72, otherwise in
        // 10..40.
        int mid = lo + (hi - lo) / 2;
        int px = RasterPx(mid, scale);
        // Trial sizes are only measured, which keeps rejected ones out of the atlas.
        WarmDigits(*font(), px, false, chars_);
        float widest = TextLayout::BreakLines(*font(), px, chars_, wordWrap_ && w > 0 ? w : 0, measure_);
        float tall =
            TextLayout::Height(font()->MetricsAt(px), static_cast<int>(measure_.size()), lineSpacing_);
        // Half a pixel of slack keeps rounding from rejecting a size that fits.
        if (widest <= w + 0.5f && tall <= h + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void TextGraphic::Build(float scale, glm::vec2 size) {
    EnsureParsed();
    Font& f = *font();
    sizeUsed_ = autoSize_ ? PickSize(scale, size) : fontSize_;
    int px = RasterPx(sizeUsed_, scale);
    float w = size.x * scale, h = size.y * scale;
    WarmDigits(f, px, true, chars_);
    TextLayout::BreakLines(f, px, chars_, wordWrap_ && w > 0 ? w : 0, lines_);
    const Font::Metrics& m = f.MetricsAt(px);
    float lineH = static_cast<float>(m.lineSkip) * lineSpacing_;
    int shown = static_cast<int>(lines_.size());
    if (overflow_ == TextOverflow::Truncate) {
        shown = 0;
        // Counts whole lines only: with a line step of 40, a height of 38 and a box of 100, the
        // lines end at 38, 78 and 118, so two are shown.
        while (shown < static_cast<int>(lines_.size()) &&
               static_cast<float>(shown) * lineH + static_cast<float>(m.height()) <= h + 0.5f)
            ++shown;
    }
    linesShown_ = shown;
    float total = TextLayout::Height(m, shown, lineSpacing_);
    // Text taller than the box gives a negative top: 120 in a box of 100, aligned to the middle,
    // starts at -10 and spills equally at both ends.
    float top = std::round((h - total) * VerticalFraction(alignment_));
    quads_.clear();
    lastPage_ = -1;
    for (int k = 0; k < shown; ++k) {
        const TextLine& line = lines_[static_cast<size_t>(k)];
        float baseline = top + std::round(static_cast<float>(k) * lineH) + static_cast<float>(m.ascent);
        float pen = std::round((w - line.width) * HorizontalFraction(alignment_));
        for (int c = line.begin; c < line.end; ++c) {
            const StyledChar& sc = chars_[static_cast<size_t>(c)];
            const Font::Glyph& g = f.GlyphAt(px, sc.cp, true);
            // A glyph without a page gets no quad, but the pen below still advances past it.
            if (g.page >= 0) {
                constexpr float kPage = 1024.0f;
                Quad q;
                q.x0 = pen + static_cast<float>(g.offsetX);
                q.y0 = baseline + static_cast<float>(g.offsetY);
                q.x1 = q.x0 + static_cast<float>(g.w);
                q.y1 = q.y0 + static_cast<float>(g.h);
                // Atlas pixels become texture coordinates from 0 to 1: pixel 512 is 0.5.
                q.u0 = static_cast<float>(g.x) / kPage;
                q.v0 = static_cast<float>(g.y) / kPage;
                q.u1 = static_cast<float>(g.x + g.w) / kPage;
                q.v1 = static_cast<float>(g.y + g.h) / kPage;
                q.page = g.page;
                q.color = sc.color;
                q.colored = sc.colored;
                quads_.push_back(q);
                lastPage_ = std::max(lastPage_, g.page);
            }
            pen += g.advance;
        }
    }
    // Recorded last, as the key that EnsureBuilt compares before using these quads again.
    builtVersion_ = version_;
    builtScale_ = scale;
    builtSize_ = size;
}

void TextGraphic::EnsureBuilt(float scale) {
    glm::vec2 size = rectTransform()->size();
    if (builtVersion_ == version_ && builtScale_ == scale && builtSize_ == size) return;
    Build(scale, size);
}

// Builds first, so the answer is right even before the label has been drawn.
int TextGraphic::fontSizeUsed() {
    EnsureBuilt(RasterScale());
    return sizeUsed_;
}

int TextGraphic::lineCount() {
    EnsureBuilt(RasterScale());
    return linesShown_;
}

void TextGraphic::DrawUI(const UIDrawContext& ctx) {
    glm::vec4 base = DrawColor(ctx);
    float scale = ctx.scale > 0 ? ctx.scale : 1.0f;
    EnsureBuilt(scale);
    if (quads_.empty()) return;
    const glm::mat4& world = transform().localToWorldMatrix();
    Rect r = rectTransform()->rect();
    // The quads are measured from the top left, and local y points up, hence yMax.
    glm::vec2 origin(r.x, r.yMax());
    // Whole pixels keep the glyphs sharp.
    glm::vec2 o = ctx.ToTarget(world, origin);
    // An origin at 10.3 gives a shift of -0.3. Every corner gets the same shift, so the spacing
    // between glyphs is unchanged.
    glm::vec2 snap = glm::round(o) - o;
    const glm::vec4& tint = stateTint();
    float fade = color.a * tint.a * ctx.alpha;
    const auto& pages = font()->pages();
    Scratch& s = DrawScratch();
    // A draw call takes a single texture, so the quads are gathered page by page, up to the
    // highest page in use.
    for (int p = 0; p <= lastPage_ && p < static_cast<int>(pages.size()); ++p) {
        s.v.clear();
        s.i.clear();
        for (const Quad& q : quads_) {
            if (q.page != p) continue;
            glm::vec4 c = base;
            // A tag replaces the label's colour but not its transparency: a tag alpha of 0.5 with
            // a fade of 0.5 draws at 0.25.
            if (q.colored) c = glm::vec4(glm::vec3(q.color) * glm::vec3(tint), q.color.a * fade);
            if (c.a <= 0) continue;
            auto corner = [&](float x, float y, float u, float v) {
                // Dividing by the scale undoes the pixel sizing, and the minus sign turns y down
                // into y up.
                glm::vec2 local = origin + glm::vec2(x / scale, -y / scale);
                s.v.push_back(Vertex2D{ctx.ToTarget(world, local) + snap, c, {u, v}});
            };
            // Indices count from this quad's first vertex; its two triangles share the diagonal
            // from top left to bottom right.
            int at = static_cast<int>(s.v.size());
            corner(q.x0, q.y0, q.u0, q.v0);
            corner(q.x1, q.y0, q.u1, q.v0);
            corner(q.x1, q.y1, q.u1, q.v1);
            corner(q.x0, q.y1, q.u0, q.v1);
            s.i.insert(s.i.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
        }
        if (!s.i.empty()) ctx.gfx.DrawGeometry(pages[static_cast<size_t>(p)], s.v, s.i);
    }
}

}  // namespace engine
