#include "game/scene/screens/WelcomeBackdrop.h"

#include <cstdint>

#include "game/presentation/ScreenKit.h"

namespace rf {

using namespace kit;

void BuildNightSky(engine::GameObject* root, float groundY) {
    auto* back = Plain(root, "Back", Fill(), Hex(0x150f1e))->gameObject();
    // The same little scatter every time: its own small generator, not the game's random source.
    uint32_t seed = 0x2f6b1d3u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) & 0xffff;
    };
    // The glow rises toward the horizon in pixel-wide steps, like the figures.
    constexpr int kSteps = 12;
    constexpr float kStep = 40;
    for (int i = 0; i < kSteps; ++i) {
        float y = groundY - kStep * (kSteps - i) + kStep / 2;
        float a = 0.05f + 0.06f * static_cast<float>(i);
        Plain(back, "Glow", FromTop({540, y}, {1080, kStep}), Hex(0x4a2d55, a));
    }
    Plain(back, "Ground", FromTop({540, groundY + (1920 - groundY) / 2}, {1080, 1920 - groundY}),
          Hex(0x1f1629));
    // Pebbles and tufts on the ground, thinning out toward the bottom.
    for (int i = 0; i < 40; ++i) {
        float x = 12 + static_cast<float>(next() % 1056);
        float depth = static_cast<float>(next() % 1000) / 1000.0f;
        float y = groundY + 30 + depth * depth * (1900 - groundY - 30);
        float w = (next() % 2 == 0) ? 12.0f : 18.0f;
        Plain(back, "Pebble", FromTop({x, y}, {w, 6}), Hex(i % 3 == 0 ? 0x3a2a48 : 0x2c203a));
    }
    // Stars always in the same places, fewer near the glow.
    const float skyBottom = groundY - kStep * kSteps * 0.6f;
    for (int i = 0; i < 54; ++i) {
        float x = 16 + static_cast<float>(next() % 1048);
        float y = 16 + static_cast<float>(next() % static_cast<uint32_t>(skyBottom));
        float side = (next() % 3 == 0) ? 8.0f : 5.0f;
        float a = 0.25f + static_cast<float>(next() % 55) / 100.0f;
        Plain(back, "Star", FromTop({x, y}, {side, side}), Hex(i % 5 == 0 ? 0xffe6a8 : 0xf4ecff, a));
    }
}

}  // namespace rf
