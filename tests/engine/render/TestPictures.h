#pragma once
// Pictures for the off-screen drawing tests: a pattern in which neighbouring
// pixels differ (see-through in places unless opaque), and one colour.
#include <cstddef>
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace render_test {

inline void PaintPattern(engine::Texture2D& t, uint8_t seed, bool opaque = false) {
    auto& px = t.pixels();
    const int w = t.width(), h = t.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1) + seed);
            p[1] = static_cast<uint8_t>((y * 255 / (h - 1)) ^ seed);
            p[2] = static_cast<uint8_t>((x * 7 + y * 13 + seed) & 0xff);
            p[3] = opaque ? 255 : static_cast<uint8_t>(((x + y) % 5 == 0) ? 0 : 40 + (x * y + seed) % 216);
        }
}

inline void PaintOne(engine::Texture2D& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto& px = t.pixels();
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
}

}  // namespace render_test
