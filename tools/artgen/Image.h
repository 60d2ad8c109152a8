#pragma once
// Colours and the RGBA picture every generator paints into. Pixels are kept
// premultiplied in floats while painting; PNG output is straight 8-bit RGBA.
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A straight (not premultiplied) sRGB colour, channels 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color Hex(uint32_t rgb, float a = 1.0f);
    // Hue in turns (0..1), saturation and value 0..1.
    static Color Hsv(float h, float s, float v, float a = 1.0f);
    Color WithAlpha(float na) const { return {r, g, b, na}; }
    Color Scaled(float k) const;   // brighter (k > 1) or darker (k < 1), alpha kept
    Color Lighter(float t) const;  // t of the way to white
    Color Darker(float t) const;   // t of the way to black
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Hue in turns, saturation and value.
    void ToHsv(float& h, float& s, float& v) const;
};

Color Mix(const Color& a, const Color& b, float t);

class Image {
public:
    Image() = default;
    Image(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    // Straight colour of a pixel; transparent outside.
    Color At(int x, int y) const;
    void Set(int x, int y, const Color& c);
    // Paints c over the pixel with the given coverage (0..1).
    void Blend(int x, int y, const Color& c, float coverage = 1.0f);
    // Paints another picture over this one, its top left at (x, y).
    void Draw(const Image& src, int x, int y, float alpha = 1.0f);
    void Fill(const Color& c);

    // Every pixel repeated k times in both directions (crisp pixel art).
    Image Upscaled(int k) const;
    // A box-filtered reduction by an integer factor.
    Image Downscaled(int k) const;
    // A fitted copy (bilinear on the premultiplied pixels) for contact sheets.
    Image Resized(int w, int h) const;

    // Writes straight 8-bit RGBA; throws std::runtime_error on failure.
    void SavePng(const std::string& path) const;
    // The bytes that would be written: straight 8-bit RGBA, rows from the top.
    std::vector<uint8_t> Rgba8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace artgen
