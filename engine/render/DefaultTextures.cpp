/*
 * Builds each built-in texture and sprite on first request and hands out the same shared object
 * afterwards. They live in function-local statics, so creation runs once even with several
 * threads, and a change to one shows for all its users. The sprites call the texture functions, so
 * no order of calls is needed.
 */
#include "engine/render/DefaultTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::shared_ptr<Texture2D>& DefaultTextures::White() {
    static const std::shared_ptr<Texture2D> t = [] {
        auto w = std::make_shared<Texture2D>(1, 1);
        std::fill(w->pixels().begin(), w->pixels().end(), uint8_t{255});
        w->name = "White";
        return w;
    }();
    return t;
}

const std::shared_ptr<Texture2D>& DefaultTextures::Dot() {
    static const std::shared_ptr<Texture2D> t = [] {
        constexpr int n = 64;
        auto d = std::make_shared<Texture2D>(n, n);
        d->name = "Dot";
        auto& px = d->pixels();
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Samples at pixel centres, so the disc is symmetric: x = 0 gives about -0.984 and
                // x = 63 gives about 0.984.
                float dx = (static_cast<float>(x) + 0.5f) / (n * 0.5f) - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / (n * 0.5f) - 1.0f;
                float r = std::sqrt(dx * dx + dy * dy);
                // Solid to half the radius, then a smooth fade to the rim.
                float k = std::clamp((r - 0.5f) / 0.5f, 0.0f, 1.0f);
                // Smoothstep turned round: r = 0.75 gives k = 0.5 and half alpha, while corners
                // beyond radius 1 clamp to fully clear.
                float a = 1.0f - k * k * (3.0f - 2.0f * k);
                size_t i = (static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4;
                px[i] = px[i + 1] = px[i + 2] = 255;
                px[i + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
        return d;
    }();
    return t;
}

const std::shared_ptr<Sprite>& DefaultTextures::WhiteSquare() {
    static const std::shared_ptr<Sprite> s = Sprite::Create(White(), 1.0f);
    return s;
}

const std::shared_ptr<Sprite>& DefaultTextures::DotSprite() {
    // Passing the texture's width as pixels per unit makes 64 pixels span one unit.
    static const std::shared_ptr<Sprite> s = Sprite::Create(Dot(), static_cast<float>(Dot()->width()));
    return s;
}

}  // namespace engine
