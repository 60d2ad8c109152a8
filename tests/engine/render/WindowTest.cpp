// The window path: the same drawing through the main loop's renderer, fitted
// 9:16 into the window with black bars. Runs on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "RenderFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace render_test {
namespace {

using namespace engine;

Rgb WindowPixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    Uint32 v = 0;
    std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(RenderWindow, AWideWindowShowsThePortraitPictureBetweenBlackBars) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Time::Reset();
    EngineOptions opts;
    opts.windowWidth = 800;
    opts.windowHeight = 960;
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(opts);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    engine->LoadScene([] {
        auto s = std::make_unique<Scene>("window");
        Scene::SetActive(s.get());
        auto* camGo = s->CreateObject("Main Camera");
        camGo->transform().SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>()->backgroundColor = kBackground;
        auto* sr = s->CreateObject("red")->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(Solid(100, 100, kRed), 100);
        return s;
    });
    engine->Step();
    // The game sees the fitted area as its screen.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);

    auto* window = static_cast<SDL_Window*>(engine->nativeWindow());
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 800);
    EXPECT_EQ(WindowPixel(shown, 400, 480), ToRgb(kRed));
    EXPECT_EQ(WindowPixel(shown, 140, 100), ToRgb(kBackground));
    EXPECT_EQ(WindowPixel(shown, 660, 900), ToRgb(kBackground));
    EXPECT_EQ(WindowPixel(shown, 120, 480), (Rgb{0, 0, 0}));
    EXPECT_EQ(WindowPixel(shown, 680, 480), (Rgb{0, 0, 0}));

    // A capture in a window is the fitted area only, like the headless one.
    auto img = RenderSystem::For(*engine->scene()).Capture();
    ASSERT_EQ(img->width(), 540);
    ASSERT_EQ(img->height(), 960);
    EXPECT_EQ(PixelAt(*img, 270, 480), ToRgb(kRed));
    EXPECT_EQ(PixelAt(*img, 2, 2), ToRgb(kBackground));

    engine.reset();
    Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace render_test
