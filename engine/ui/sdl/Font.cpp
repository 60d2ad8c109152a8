/*
 * Opens font files through SDL_ttf, measures glyphs and packs their images into texture pages
 * shared by all sizes of one font. A font is an ordered list of faces, the requested file before
 * the Latin and Chinese fallbacks. Calls go through an entry per pixel size, which opens faces on
 * demand and keeps its glyph data. Measuring does not draw: a glyph reaches a page only once a
 * caller asks for the raster. Fonts are cached by name in one registry.
 */
#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/NativeHandle.h"

namespace engine {
template <>
struct NativeOf<native::FontFace> { using type = TTF_Font; };
}  // namespace engine

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024;
constexpr int kGlyphPad = 1;

// The attempt runs once; a failure is logged and remembered, so later calls do not try again.
bool InitTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::LogError(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

std::map<std::string, std::shared_ptr<Font>>& Registry() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

struct Fallbacks {
    std::string cjk, latin;
    int cjkIndex = 0, latinIndex = 0;
};

const Fallbacks& FallbackFaces() {
    static Fallbacks f = [] {
        Fallbacks r;
        r.cjk = Font::FindFontFile("sans-serif", "zh-cn", &r.cjkIndex);
        r.latin = Font::FindFontFile("DejaVu Sans", "", &r.latinIndex);
        return r;
    }();
    return f;
}

}  // namespace


Font::Font(std::string name, std::vector<Face> faces) : name_(std::move(name)), faces_(std::move(faces)) {}

Font::~Font() {
    for (auto& [px, s] : sizes_)
        for (TTF_Font* f : s->open)
            if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Make(const std::string& name, const std::string& file, int index) {
    std::vector<Face> faces;
    auto add = [&](const std::string& f, int i) {
        if (f.empty()) return;
        // A face already listed is dropped: the default font passes a fallback as its main file
        // and would otherwise hold it twice.
        for (auto& e : faces)
            if (e.file == f && e.index == i) return;
        faces.push_back({f, i});
    };
    const Fallbacks& fb = FallbackFaces();
    add(file, index);
    // Chinese text in a Latin font still shows; so do symbols in the Chinese one.
    add(fb.latin, fb.latinIndex);
    add(fb.cjk, fb.cjkIndex);
    return std::shared_ptr<Font>(new Font(name, std::move(faces)));
}

std::shared_ptr<Font> Font::Default() {
    return Get("");
}

std::shared_ptr<Font> Font::Register(const std::string& name, const std::string& file, int faceIndex) {
    auto f = Make(name, file, faceIndex);
    // Replaces an earlier entry of that name; whoever still holds the old font keeps it alive
    // through its own pointer.
    Registry()[name] = f;
    return f;
}

// A name already in the registry wins; then it is tried as a file path, as a resource and last as
// a font family.
std::shared_ptr<Font> Font::Get(const std::string& asked) {
    const std::string& name = asked == "default" ? empty_ : asked;
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    std::shared_ptr<Font> f;
    if (name.empty()) {
        const Fallbacks& fb = FallbackFaces();
        f = Make(name, fb.cjk.empty() ? fb.latin : fb.cjk, fb.cjk.empty() ? fb.latinIndex : fb.cjkIndex);
    } else {
        std::error_code ec;
        std::string file;
        int index = 0;
        if (std::filesystem::is_regular_file(name, ec)) {
            file = name;
        } else if (auto found = Resources::Locate(name, {".ttf", ".otf", ".ttc"})) {
            file = *found;
        } else {
            file = FindFontFile(name, "", &index);
        }
        if (file.empty()) Debug::LogWarning("no font file for " + name + "; the fallback fonts draw it");
        f = Make(name, file, index);
    }
    // Stored even when no file was found, so the search and its warning happen once per name.
    reg[name] = f;
    return f;
}

Font::SizeEntry& Font::At(int px) {
    px = std::max(px, 1);
    // Repeated calls at one size skip the map lookup. The pointer stays good as the map grows
    // because entries are held by unique_ptr.
    if (last_ && last_->px == px) return *last_;
    auto& slot = sizes_[px];
    if (!slot) {
        slot = std::make_unique<SizeEntry>();
        slot->px = px;
        // Both lists run parallel to the face list, so one face index is valid in all three.
        slot->open.assign(faces_.size(), nullptr);
        slot->failed.assign(faces_.size(), false);
        // Lines are measured by the first face that opens.
        for (size_t i = 0; i < faces_.size(); ++i) {
            if (TTF_Font* f = OpenFace(*slot, static_cast<int>(i))) {
                slot->metrics.ascent = TTF_FontAscent(f);
                slot->metrics.descent = -TTF_FontDescent(f);
                slot->metrics.lineSkip = TTF_FontLineSkip(f);
                break;
            }
        }
        // Without a line height from a face, the numbers are made up from the size: 16 gives
        // ascent 16, descent 4 and line skip 20.
        if (slot->metrics.lineSkip <= 0) {
            slot->metrics.ascent = px;
            slot->metrics.descent = px / 4;
            slot->metrics.lineSkip = px + px / 4;
        }
    }
    last_ = slot.get();
    return *slot;
}

// A face that failed stays null in open and marked in failed, so asking again returns null without
// touching the file.
NativeHandle<native::FontFace> Font::OpenFace(SizeEntry& s, int face) {
    size_t i = static_cast<size_t>(face);
    if (s.open[i] || s.failed[i]) return s.open[i];
    if (!InitTtf()) {
        s.failed[i] = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontIndex(faces_[i].file.c_str(), s.px, faces_[i].index);
    if (!f) {
        s.failed[i] = true;
        Debug::LogWarning("cannot open the font " + faces_[i].file + ": " + TTF_GetError());
        return nullptr;
    }
    s.open[i] = f;
    return f;
}

bool Font::usable() {
    SizeEntry& s = At(16);
    for (size_t i = 0; i < faces_.size(); ++i)
        if (OpenFace(s, static_cast<int>(i))) return true;
    return false;
}

const Font::Metrics& Font::MetricsAt(int px) {
    return At(px).metrics;
}

bool Font::HasGlyph(uint32_t cp) {
    // Which characters a face holds does not depend on the size, so one fixed size answers for
    // all.
    SizeEntry& s = At(16);
    for (size_t i = 0; i < faces_.size(); ++i)
        if (TTF_Font* f = OpenFace(s, static_cast<int>(i)); f && TTF_GlyphIsProvided32(f, cp)) return true;
    return false;
}

const Font::Glyph& Font::GlyphAt(int px, uint32_t cp, bool raster) {
    SizeEntry& s = At(px);
    auto [it, fresh] = s.glyphs.try_emplace(cp);
    Glyph& g = it->second;
    if (fresh) {
        // The first face that has it draws it; the font's own face draws what none has.
        int chosen = -1, firstOpen = -1;
        for (size_t i = 0; i < faces_.size() && chosen < 0; ++i) {
            TTF_Font* f = OpenFace(s, static_cast<int>(i));
            if (!f) continue;
            if (firstOpen < 0) firstOpen = static_cast<int>(i);
            if (TTF_GlyphIsProvided32(f, cp)) chosen = static_cast<int>(i);
        }
        // Stays -1 when no face opens; the advance then keeps its default and nothing is drawn.
        g.face = chosen >= 0 ? chosen : firstOpen;
        if (g.face >= 0) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            if (TTF_GlyphMetrics32(s.open[static_cast<size_t>(g.face)], cp, &minx, &maxx, &miny, &maxy,
                                   &adv) == 0)
                g.advance = static_cast<float>(adv);
        }
    }
    if (raster && !g.rasterized) Rasterize(s, cp, g);
    return g;
}

// Shelf packing: glyphs go left to right, a full row is followed by one below its tallest glyph,
// and a full page by a new page; earlier pages are not revisited. A 10 by 20 glyph on an empty
// page takes 12 by 22, and its ink starts at (1, 1).
bool Font::Place(int w, int h, int& page, int& x, int& y) {
    // With padding on both sides, 1022 pixels is the longest side that fits.
    if (w + 2 * kGlyphPad > kPageSize || h + 2 * kGlyphPad > kPageSize) return false;
    if (pages_.empty()) {
        pages_.push_back(std::make_shared<Texture2D>(kPageSize, kPageSize));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    int pw = w + 2 * kGlyphPad, ph = h + 2 * kGlyphPad;
    if (shelfX_ + pw > kPageSize) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + ph > kPageSize) {
        pages_.push_back(std::make_shared<Texture2D>(kPageSize, kPageSize));
        shelfX_ = shelfY_ = shelfH_ = 0;
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = shelfX_ + kGlyphPad;
    y = shelfY_ + kGlyphPad;
    shelfX_ += pw;
    shelfH_ = std::max(shelfH_, ph);
    return true;
}

void Font::Rasterize(SizeEntry& s, uint32_t cp, Glyph& g) {
    // Set before anything can fail, so a blank or failed glyph is not tried again; page -1 marks
    // it as having no image.
    g.rasterized = true;
    g.page = -1;
    if (g.face < 0) return;
    TTF_Font* f = s.open[static_cast<size_t>(g.face)];
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return;
    SDL_Surface* surf = raw;
    if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        // The raw surface is freed whether or not the conversion worked; from here on surf is the
        // only one to free.
        SDL_FreeSurface(raw);
        if (!surf) return;
    }
    SDL_LockSurface(surf);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // Only the inked part goes into the atlas.
    int x0 = surf->w, y0 = surf->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1, page = 0, px = 0, py = 0;
        if (Place(w, h, page, px, py)) {
            Texture2D& tex = *pages_[static_cast<size_t>(page)];
            auto& pix = tex.pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // Four bytes per pixel, row by row: page position (1, 1) starts at byte (1024
                    // + 1) * 4 = 4100.
                    size_t i = (static_cast<size_t>(py + y) * kPageSize + static_cast<size_t>(px + x)) * 4;
                    pix[i] = pix[i + 1] = pix[i + 2] = 255;
                    pix[i + 3] = alphaAt(x0 + x, y0 + y);
                }
            ++tex.version;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
            TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
            // The rendered surface starts at the pen (or left of it for a
            // glyph reaching back) with the face's ascent line as its top row.
            g.page = page;
            g.x = px;
            g.y = py;
            g.w = w;
            g.h = h;
            // With minx -2 and x0 0 the offset is -2; with minx 3 the surface begins at the pen,
            // so x0 alone gives 3.
            g.offsetX = std::min(minx, 0) + x0;
            // Negative means above the baseline: y0 5 and ascent 15 give -10.
            g.offsetY = y0 - TTF_FontAscent(f);
            ++rasterized_;
        }
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
}

}  // namespace engine
