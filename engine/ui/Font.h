#pragma once
// A font resource by name: its faces (the font's own file first, then the
// fallbacks that fill in the glyphs it lacks) and, per pixel size, the
// glyphs it has measured and drawn. Drawn glyphs live in atlas textures
// shared by all sizes, so an unchanged label costs no rasterising after its
// first frame.
//
// The default font is the Chinese interface font that fontconfig picks for
// "zh-cn", with DejaVu Sans behind it for the glyphs it lacks. Any other
// name is a font file, a resource path of one (Fonts/..., without the
// extension) or a fontconfig family; it falls back on the same two.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/NativeHandle.h"
#include "engine/render/Texture2D.h"


namespace engine {

class Font {
public:
    // The same object for the same name every time; "" means the default.
    static std::shared_ptr<Font> Get(const std::string& name);
    static std::shared_ptr<Font> Default();
    // A font under a name of one's choosing from a file (the face index for collections).
    static std::shared_ptr<Font> Register(const std::string& name, const std::string& file,
                                          int faceIndex = 0);
    // The file for a family (and language, like "zh-cn"): fontconfig's pick on the
    // desktop, one of the packaged faces in the browser; empty when none.
    static std::string FindFontFile(const std::string& family, const std::string& lang = "",
                                    int* faceIndex = nullptr);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // The font's own face (not the fallbacks).
    const std::string& file() const { return faces_.empty() ? empty_ : faces_[0].file; }
    // False when not even a fallback face could be opened.
    bool usable();

    struct Metrics {
        int ascent = 0;    // pixels above the baseline
        int descent = 0;   // pixels below it (positive)
        int lineSkip = 0;  // baseline to baseline
        int height() const { return ascent + descent; }
    };
    struct Glyph {
        float advance = 0;  // pixels to the next glyph
        int face = -1;      // index of the face that draws it
        bool rasterized = false;
        int page = -1;                   // atlas page, -1 for nothing to draw (a space)
        int x = 0, y = 0, w = 0, h = 0;  // place in the page, pixels
        int offsetX = 0, offsetY = 0;    // top left from the pen on the baseline (y down)
    };

    // The line measures of the font's own face at a pixel size.
    const Metrics& MetricsAt(int px);
    // A glyph measured (and drawn into the atlas when raster is set).
    const Glyph& GlyphAt(int px, uint32_t codepoint, bool raster);
    // Some face has a glyph for it.
    bool HasGlyph(uint32_t codepoint);

    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }
    // Glyphs drawn into the atlas so far (steady frames add none).
    int64_t rasterizedCount() const { return rasterized_; }

private:
    struct Face {
        std::string file;
        int index = 0;
    };
    struct SizeEntry {
        int px = 0;
        std::vector<NativeHandle<native::FontFace>> open;  // by face, null until needed
        std::vector<bool> failed;      // by face, could not be opened
        Metrics metrics;
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    Font(std::string name, std::vector<Face> faces);
    static std::shared_ptr<Font> Make(const std::string& name, const std::string& file, int index);
    SizeEntry& At(int px);
    NativeHandle<native::FontFace> OpenFace(SizeEntry& s, int face);
    void Rasterize(SizeEntry& s, uint32_t codepoint, Glyph& g);
    bool Place(int w, int h, int& page, int& x, int& y);

    std::string name_;
    std::vector<Face> faces_;
    std::map<int, std::unique_ptr<SizeEntry>> sizes_;
    SizeEntry* last_ = nullptr;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int64_t rasterized_ = 0;
    static inline const std::string empty_;
};

}  // namespace engine
