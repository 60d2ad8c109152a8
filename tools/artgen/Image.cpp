/*
 * Colour arithmetic and a float pixel buffer that generators paint on and then save as PNG through
 * SDL_image. Colours come in straight, Set and Blend multiply them by alpha on the way into the
 * buffer, and At divides it out again on the way back. Draw and the three scaling methods work on
 * the stored premultiplied floats directly, so they need no conversion. SavePng gets its bytes
 * from Rgba8, which reads through At and is where floats are rounded to 8 bits.
 */
#include "Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artgen {

namespace {

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

uint8_t To8(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

// Takes 0xRRGGBB and ignores the top byte: 0xFF8000 gives r = 1, g = 128/255 (about 0.502), b = 0.
Color Color::Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

Color Color::Hsv(float h, float s, float v, float a) {
    // Keeps only the fraction, so hue wraps in both directions: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f);
    float f = h * 6.0f - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // The remainder matters for a tiny negative hue, where the line above can round to exactly
    // 1.0; i is then 6 and must land on sector 0, red.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

void Color::ToHsv(float& h, float& s, float& v) const {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    v = mx;
    float d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; returning 0 here also avoids dividing by a zero spread below.
    if (d <= 1e-6f) {
        h = 0;
        return;
    }
    // Picks the third of the colour wheel around the strongest channel, in sixths of a turn. Only
    // the red case can go negative: (1, 0, 0.5) gives -0.5, then -0.083, and wraps to 0.917.
    if (mx == r)
        h = (g - b) / d;
    else if (mx == g)
        h = 2 + (b - r) / d;
    else
        h = 4 + (r - g) / d;
    h /= 6.0f;
    if (h < 0) h += 1;
}

Color Color::Scaled(float k) const {
    return {Clamp01(r * k), Clamp01(g * k), Clamp01(b * k), a};
}
Color Color::Lighter(float t) const {
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}
Color Color::Darker(float t) const {
    return {r * (1 - t), g * (1 - t), b * (1 - t), a};
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// All zeros means a new picture is fully transparent. The cast comes first so that the product is
// computed in size_t, not int.
Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    // Dividing by a near-zero alpha would blow up rounding noise, so such a pixel reads as
    // transparent black.
    if (p[3] <= 1e-6f) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixel, alpha included, where Blend would mix with what is there. Writes outside the
// picture are ignored.
void Image::Set(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    float a = Clamp01(c.a);
    p[0] = Clamp01(c.r) * a;
    p[1] = Clamp01(c.g) * a;
    p[2] = Clamp01(c.b) * a;
    p[3] = a;
}

void Image::Blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = Clamp01(c.a) * Clamp01(coverage);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    // Source-over on premultiplied values: white at half alpha over opaque black gives 0.5 + 0 *
    // 0.5 = 0.5 per colour channel and alpha 0.5 + 1 * 0.5 = 1.
    float k = 1 - a;
    p[0] = Clamp01(c.r) * a + p[0] * k;
    p[1] = Clamp01(c.g) * a + p[1] * k;
    p[2] = Clamp01(c.b) * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::Draw(const Image& src, int x0, int y0, float alpha) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.w_ + x) * 4];
            float* d = &px_[(static_cast<size_t>(ty) * w_ + tx) * 4];
            // The source is already premultiplied, so fading it means scaling all four channels by
            // alpha, not just the last.
            float k = 1 - s[3] * alpha;
            for (int i = 0; i < 4; ++i) d[i] = s[i] * alpha + d[i] * k;
        }
}

void Image::Fill(const Color& c) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Set(x, y, c);
}

// Integer division maps k neighbouring output pixels to one source pixel: with k = 3, columns 3, 4
// and 5 all read column 1.
Image Image::Upscaled(int k) const {
    Image out(w_ * k, h_ * k);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x)
            for (int i = 0; i < 4; ++i)
                out.px_[(static_cast<size_t>(y) * out.w_ + x) * 4 + i] =
                    px_[(static_cast<size_t>(y / k) * w_ + x / k) * 4 + i];
    return out;
}

Image Image::Downscaled(int k) const {
    // k must be at least 1. The division drops any remainder: a width of 10 with k = 4 gives 2
    // columns, and source columns 8 and 9 are not read.
    Image out(w_ / k, h_ / k);
    float n = static_cast<float>(k * k);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x)
            for (int i = 0; i < 4; ++i) {
                // Averaging premultiplied values keeps empty pixels from darkening edges: one
                // opaque red and three clear pixels give (0.25, 0, 0, 0.25), which At returns as
                // pure red at alpha 0.25.
                float sum = 0;
                for (int dy = 0; dy < k; ++dy)
                    for (int dx = 0; dx < k; ++dx)
                        sum += px_[(static_cast<size_t>(y * k + dy) * w_ + x * k + dx) * 4 + i];
                out.px_[(static_cast<size_t>(y) * out.w_ + x) * 4 + i] = sum / n;
            }
    return out;
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Maps pixel centres to pixel centres. Going from width 4 to 2, x = 0 gives 0.5 * 4 /
            // 2 - 0.5 = 0.5, halfway between source columns 0 and 1.
            float sx = (x + 0.5f) * w_ / w - 0.5f, sy = (y + 0.5f) * h_ / h - 0.5f;
            int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            float fx = sx - ix, fy = sy - iy;
            for (int i = 0; i < 4; ++i) {
                // Repeats the border pixels, since a sample can fall outside: enlarging width 2 to
                // 4 puts x = 0 at -0.25, so ix is -1. The clamp needs a source of at least 1 by 1.
                auto tap = [&](int xx, int yy) {
                    xx = std::clamp(xx, 0, w_ - 1);
                    yy = std::clamp(yy, 0, h_ - 1);
                    return px_[(static_cast<size_t>(yy) * w_ + xx) * 4 + i];
                };
                float top = tap(ix, iy) * (1 - fx) + tap(ix + 1, iy) * fx;
                float bot = tap(ix, iy + 1) * (1 - fx) + tap(ix + 1, iy + 1) * fx;
                out.px_[(static_cast<size_t>(y) * w + x) * 4 + i] = top * (1 - fy) + bot * fy;
            }
        }
    return out;
}

std::vector<uint8_t> Image::Rgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Color c = At(x, y);
            uint8_t* o = &out[(static_cast<size_t>(y) * w_ + x) * 4];
            uint8_t a = To8(c.a);
            // Tested after rounding, so an alpha under half a step of 1/255 also counts as
            // transparent.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;  // one transparent colour, so files stay identical
                continue;
            }
            o[0] = To8(c.r);
            o[1] = To8(c.g);
            o[2] = To8(c.b);
            o[3] = a;
        }
    return out;
}

void Image::SavePng(const std::string& path) const {
    std::vector<uint8_t> bytes = Rgba8();
    // The surface borrows the pixels instead of copying them, so bytes must outlive it. RGBA32
    // means r, g, b, a in memory order on any endianness, matching Rgba8.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot make a surface for " + path + ": " + SDL_GetError());
    int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is checked, so the throw below does not leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace artgen
