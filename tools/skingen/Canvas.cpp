/*
 * Holds a picture as premultiplied float pixels and blends new paint over what is already there.
 * Painters hand straight colours to Over, which applies alpha and coverage and passes the result
 * to OverPremul, where points outside the picture are dropped. The colour helpers work on straight
 * colours before that step. SavePng reverses the premultiplication, spreads colour into
 * transparent pixels and writes the file through SDL.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace skingen {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color Color::Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// t is clamped, so the result never overshoots either colour. Alpha is mixed too, which is why
// callers that want it unchanged give both colours the same alpha.
Color Mix(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lighten(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}
Color Darken(Color c, float t) {
    return Mix(c, Color{0, 0, 0, c.a}, t);
}

Color Desaturate(Color c, float t) {
    // The weights add up to 1, so a grey stays as it is; pure green becomes 0.587.
    float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Mix(c, Color{grey, grey, grey, c.a}, t);
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

void Canvas::Over(int x, int y, Color c, float coverage) {
    float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) return;
    OverPremul(x, y, Pixel{c.r * a, c.g * a, c.b * a, a});
}

void Canvas::OverPremul(int x, int y, const Pixel& p) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Pixel& d = px_[Index(x, y)];
    // With premultiplied values one formula serves all four channels. Half-covering white (0.5
    // throughout) over opaque black gives colour 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    float k = 1.0f - p.a;
    d.r = p.r + d.r * k;
    d.g = p.g + d.g * k;
    d.b = p.b + d.b * k;
    d.a = p.a + d.a * k;
}

void Canvas::Fill(Color c) {
    // Replaces the old contents instead of blending over them.
    for (Pixel& p : px_) p = Pixel{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Pixel Canvas::Sample(float x, float y) const {
    // Pixel centres lie at +0.5, so x = 2.0 becomes 1.5, halfway between pixels 1 and 2. The
    // canvas needs at least one pixel each way, or the clamp bounds cross.
    float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(w_ - 1));
    float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(h_ - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
    float tx = fx - x0, ty = fy - y0;
    auto lerp = [](const Pixel& a, const Pixel& b, float t) {
        return Pixel{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
    };
    return lerp(lerp(At(x0, y0), At(x1, y0), tx), lerp(At(x0, y1), At(x1, y1), tx), ty);
}

bool Canvas::SavePng(const std::string& path) const {
    // Straight colours; a transparent pixel borrows its neighbours' colour
    // (a few rings deep) so a filtered, scaled or sliced picture gets no dark
    // fringe where its edge meets the transparent part.
    std::vector<Color> straight(px_.size());
    std::vector<uint8_t> known(px_.size(), 0);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& p = px_[i];
        // Alpha that would be stored as 0 counts as transparent, which also avoids dividing by
        // zero or a tiny value below.
        if (ToByte(p.a) == 0) continue;
        float a = Clamp01(p.a);
        straight[i] = Color{p.r / a, p.g / a, p.b / a, a};
        known[i] = 1;
    }
    for (int ring = 0; ring < 4; ++ring) {
        // New marks go into a copy, so each pass grows by one pixel only and does not feed on
        // colours it has just filled in.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                size_t i = Index(x, y);
                if (known[i]) continue;
                Color sum{0, 0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        size_t j = Index(nx, ny);
                        if (!known[j]) continue;
                        sum.r += straight[j].r;
                        sum.g += straight[j].g;
                        sum.b += straight[j].b;
                        ++n;
                    }
                }
                if (n == 0) continue;
                straight[i] = Color{sum.r / n, sum.g / n, sum.b / n, 0};
                next[i] = 1;
            }
        }
        known.swap(next);
    }

    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as the writes below
    // assume.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto* rows = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
        uint8_t* out = rows + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w_; ++x) {
            size_t i = Index(x, y);
            const Color& c = straight[i];
            bool has = known[i] != 0;
            out[0] = has ? ToByte(c.r) : 0;
            out[1] = has ? ToByte(c.g) : 0;
            out[2] = has ? ToByte(c.b) : 0;
            // Alpha comes from the painted picture, so pixels with borrowed colour stay
            // transparent.
            out[3] = ToByte(px_[i].a);
            out += 4;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

}  // namespace skingen
