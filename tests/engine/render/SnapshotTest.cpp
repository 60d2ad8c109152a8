// A small scene with every kind of renderer, saved as a PNG into the build
// folder for a person to look at, and checked at a few telling pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TrailRenderer.h"

namespace render_test {
namespace {

using namespace engine;

TEST_F(RenderTest, ASmallSceneSavedAsAPicture) {
    Random::InitState(42);
    SortingLayer::SetLayers({"Back", "Default", "Fx"});
    cam->backgroundColor = {0.08f, 0.07f, 0.12f, 1};

    // A furnace-like ring of dots round the centre.
    for (int i = 0; i < 12; ++i) {
        float a = glm::radians(30.0f * static_cast<float>(i));
        auto* dot = scene().CreateObject("dot")->AddComponent<SpriteRenderer>();
        dot->sprite = DefaultTextures::DotSprite();
        dot->color = {1, 0.6f + 0.03f * static_cast<float>(i), 0.2f, 1};
        dot->transform().SetPosition({2 * std::cos(a), 2 * std::sin(a), 0});
        dot->transform().SetLocalScale({0.5f, 0.5f, 1});
        dot->sortingLayerName = "Back";
    }
    // A tilted bar and a half-transparent square over it.
    auto* bar = AddSprite("bar", Solid(200, 40, kBlue));
    bar->transform().SetEulerAngles({0, 0, 30});
    auto* glass = AddSprite("glass", Solid(100, 100, kWhite), {0.5f, 0.3f, 0});
    glass->color = {0, 1, 0.3f, 0.5f};
    glass->sortingOrder = 1;
    // An aim line with a fading end.
    auto* line = scene().CreateObject("aim")->AddComponent<LineRenderer>();
    line->SetPositions({{0, -4, 0}, {1, -2, 0}, {-0.5f, -0.5f, 0}});
    line->startWidth = 0.3f;
    line->endWidth = 0.05f;
    line->startColor = {1, 1, 1, 1};
    line->endColor = {1, 1, 1, 0.2f};
    // A comet with its trail and sparks.
    auto* comet = scene().CreateObject("comet");
    auto* trail = comet->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.35f;
    trail->startColor = {1, 0.3f, 0.1f, 1};
    trail->endColor = {1, 0.9f, 0.2f, 0};
    trail->sortingLayerName = "Fx";
    ParticleSystem* sparks;
    {
        Scene::BuildScope build(scene());
        auto* fx = scene().CreateObject("sparks", comet);
        sparks = fx->AddComponent<ParticleSystem>();
        sparks->simulationSpace = ParticleSimulationSpace::World;
        sparks->rateOverTime = 60;
        sparks->startLifetime = MinMax(0.3f, 0.8f);
        sparks->startSpeed = MinMax(0.2f, 1.0f);
        sparks->startSize = MinMax(0.08f, 0.2f);
        sparks->startColorMin = {1, 0.8f, 0.2f, 1};
        sparks->startColorMax = {1, 0.4f, 0.1f, 1};
        sparks->colorOverLifetime.enabled = true;
        sparks->additive = true;
        sparks->sortingLayerName = "Fx";
    }
    for (int i = 0; i <= 40; ++i) {
        float t = static_cast<float>(i) / 40.0f;
        comet->transform().SetPosition({-2.2f + 4.0f * t, 3.2f + 0.8f * std::sin(t * 6.0f), 0});
        Step();
    }
    // An overlay stands for the UI: a bar along the top.
    rs().AddOverlay([](Renderer2D& g) {
        g.FillRect(Rect(20, 20, 500, 60), {0, 0, 0, 0.5f});
        g.FillRect(Rect(30, 30, 300, 40), {1, 0.8f, 0.1f, 1});
    });

    auto path = std::filesystem::path(RINGFORGE_TEST_BINARY_DIR) / "render-test-scene.png";
    ASSERT_TRUE(rs().SaveScreenshot(path.string()));
    auto img = Texture2D::LoadFile(path.string());
    ASSERT_TRUE(img);
    EXPECT_EQ(PixelAt(*img, 100, 50), (Rgb{255, 204, 26}));         // the overlay
    EXPECT_TRUE(Near(AtWorld(*img, {0, 2}), {255, 176, 51}, 3));    // the ring's top dot
    EXPECT_EQ(AtWorld(*img, {-0.6f, -0.35f}), ToRgb(kBlue));        // the tilted bar's end
    EXPECT_TRUE(Near(AtWorld(*img, {0.9f, 0}), {10, 136, 54}, 3));  // the glass over the background
    EXPECT_GT(sparks->particleCount(), 10);
    EXPECT_NE(AtWorld(*img, {1.5f, 3.2f + 0.8f * std::sin(5.25f)}),
              ToRgb(cam->backgroundColor));  // the trail
}

}  // namespace
}  // namespace render_test
