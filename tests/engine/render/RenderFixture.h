/*
 * Builds a small scene on the virtual clock, draws it to an image in memory and turns image pixels
 * into whole-number colours that a test can compare. SetUp makes the scene the active one and
 * gives it a camera; a test then adds sprites, runs frames with Step if it needs time to pass, and
 * calls Capture. AtWorld asks the camera where a world point lands and hands that position to
 * PixelAt. Sorting layers and the time scale are static engine state, so TearDown puts them back
 * for the next test.
 */
#pragma once
// A scene with one camera at the origin (ortho size 5 on a 540 x 960 screen,
// so 96 pixels a world unit) and helpers to read captured pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace render_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
// Rounds to the nearest step, halves away from zero: 0.5 gives 127.5 and so 128, while the
// background's 0.2 gives 51.
inline Rgb ToRgb(const glm::vec4& c) {
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
// Within a few steps per channel: blending rounds differently on each path.
inline bool Near(const Rgb& a, const Rgb& b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

constexpr glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// A texture of one colour.
inline std::shared_ptr<engine::Texture2D> Solid(int w, int h, const glm::vec4& c) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    Rgb b = ToRgb(c);
    auto& px = t->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(b.r);
        px[i + 1] = static_cast<uint8_t>(b.g);
        px[i + 2] = static_cast<uint8_t>(b.b);
        px[i + 3] = static_cast<uint8_t>(std::lround(c.a * 255));
    }
    return t;
}

// Rows count from the top, four bytes a pixel. A position outside the image gives -1 in each
// channel, which no byte can hold, so a stray probe never equals a real colour.
inline Rgb PixelAt(const engine::Texture2D& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return {-1, -1, -1};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width()) + static_cast<size_t>(x)) * 4;
    return {img.pixels()[i], img.pixels()[i + 1], img.pixels()[i + 2]};
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(540, 960);
        engine::SortingLayer::SetLayers({"Default"});
        scene_ = std::make_unique<engine::Scene>("render-test");
        engine::Scene::SetActive(scene_.get());
        auto* go = scene_->CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        cam = go->AddComponent<engine::Camera>();
        cam->backgroundColor = kBackground;
    }
    void TearDown() override {
        scene_.reset();
        engine::SortingLayer::SetLayers({"Default"});
        engine::Time::SetTimeScale(1);
    }

    engine::Scene& scene() { return *scene_; }
    engine::RenderSystem& rs() { return engine::RenderSystem::For(*scene_); }

    // Frames of the scene's passes on the virtual clock.
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        // The clock moves first, so that the passes of a frame read its new time. At the default
        // dt 60 rounds make one second.
        for (int i = 0; i < frames; ++i) {
            engine::Time::BeginFrame(dt);
            scene_->EarlyUpdate();
            scene_->Update();
            scene_->RunRoutines();
            scene_->LateUpdate();
            scene_->EndOfFrame();
        }
    }

    // The size in the world is pixels divided by ppu: 100 pixels at 100, or 8 at 8, are one unit
    // across.
    engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<engine::Texture2D> tex,
                                      glm::vec3 pos = {0, 0, 0}, float ppu = 100) {
        auto* go = scene_->CreateObject(name);
        go->transform().SetPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = engine::Sprite::Create(std::move(tex), ppu);
        return sr;
    }

    std::shared_ptr<engine::Texture2D> Capture() { return rs().Capture(); }

    // The captured pixel under a world point, seen through the main camera.
    Rgb AtWorld(const engine::Texture2D& img, glm::vec2 world) {
        // Screen y grows upwards but image rows run down, hence the subtraction from the height.
        // World (0.45, 0.45) is screen (313.2, 523.2), so column 313 and row 436.
        glm::vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return PixelAt(img, static_cast<int>(std::floor(s.x)),
                       static_cast<int>(std::floor(static_cast<float>(img.height()) - s.y)));
    }

    engine::Camera* cam = nullptr;

private:
    std::unique_ptr<engine::Scene> scene_;
};

}  // namespace render_test
