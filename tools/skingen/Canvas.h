#pragma once
// A picture being painted: premultiplied RGBA floats, rows from the top.
// Painting in floats keeps soft shadows and glows free of rounding until the
// very end, when SavePng turns them into 8-bit straight alpha.
#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

// A straight (not premultiplied) colour, channels 0..1, sRGB as stored.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color Hex(uint32_t rgb, float alpha = 1.0f);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float t);     // toward white
Color Darken(Color c, float t);      // toward black
Color Desaturate(Color c, float t);  // toward its own grey

// One premultiplied pixel.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    const Pixel& At(int x, int y) const { return px_[Index(x, y)]; }
    Pixel& At(int x, int y) { return px_[Index(x, y)]; }

    // Source-over of a straight colour covering `coverage` of the pixel.
    void Over(int x, int y, Color c, float coverage);
    // Source-over of a premultiplied pixel.
    void OverPremul(int x, int y, const Pixel& p);
    void Fill(Color c);

    // Bilinear sample at a point in pixel units (pixel centres at +0.5),
    // clamped to the edge.
    Pixel Sample(float x, float y) const;

    bool SavePng(const std::string& path) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + x; }
    int w_, h_;
    std::vector<Pixel> px_;
};

}  // namespace skingen
