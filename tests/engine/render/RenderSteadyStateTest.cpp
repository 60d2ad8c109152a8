// The render system's per-frame work (the visibility pass, its lists of
// renderers and cameras) allocates nothing once warm, keeps telling objects
// in creation order, and copes with renderers that go.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "support/AllocCounter.h"

namespace render_test {
namespace {

using namespace engine;

// Notes each entry and exit in a list shared by every probe (reserved, so
// that noting allocates nothing).
std::vector<int>* gEvents = nullptr;

class OrderProbe : public Component {
public:
    int id = 0;
    void OnBecameVisible() override { gEvents->push_back(id); }
    void OnBecameInvisible() override { gEvents->push_back(-id); }
};

class RenderSteadyStateTest : public RenderTest {
protected:
    static constexpr int kCount = 300;
    std::vector<int> events;
    std::vector<SpriteRenderer*> sprites;
    int frame = 0;

    void SetUp() override {
        RenderTest::SetUp();
        events.reserve(4 * kCount);
        gEvents = &events;
        auto tex = Solid(10, 10, kRed);
        for (int i = 0; i < kCount; ++i) {
            auto* sr = AddSprite("s" + std::to_string(i), tex);
            sr->gameObject()->AddComponent<OrderProbe>()->id = i + 1;
            sprites.push_back(sr);
        }
    }
    void TearDown() override {
        gEvents = nullptr;
        RenderTest::TearDown();
    }
    // Every third sprite steps in or out of view, in turns.
    void Wander() {
        ++frame;
        for (int i = frame % 3; i < kCount; i += 3) {
            glm::vec3 p = sprites[static_cast<size_t>(i)]->transform().position();
            sprites[static_cast<size_t>(i)]->transform().SetPosition({p.x == 0 ? 50.0f : 0.0f, 0, 0});
        }
        events.clear();
        Step();
    }
};

TEST_F(RenderSteadyStateTest, AVisibilityPassWithThingsComingAndGoingAllocatesNothing) {
    for (int i = 0; i < 30; ++i) Wander();
    long long before = rfalloc::Allocations();
    for (int i = 0; i < 60; ++i) {
        Wander();
        ASSERT_EQ(events.size(), static_cast<size_t>(kCount / 3));
    }
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
}

TEST_F(RenderSteadyStateTest, ObjectsAreToldInCreationOrderGoneFirstAndOnceTheLastCameraGoes) {
    Step();
    ASSERT_EQ(events.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(events[static_cast<size_t>(i)], i + 1);

    // Sprites 2 and 5 leave, 4 was out and comes back: the leavers first.
    sprites[1]->transform().SetPosition({50, 0, 0});
    sprites[3]->transform().SetPosition({50, 0, 0});
    Step();
    events.clear();
    sprites[3]->transform().SetPosition({0, 0, 0});
    sprites[4]->transform().SetPosition({50, 0, 0});
    sprites[1]->transform().SetPosition({40, 0, 0});  // still out
    Step();
    EXPECT_EQ(events, (std::vector<int>{-5, 4}));

    // Without a camera every object still in view goes out of it once.
    cam->SetEnabled(false);
    events.clear();
    Step();
    EXPECT_EQ(events.size(), static_cast<size_t>(kCount - 2));
    EXPECT_EQ(events.front(), -1);
    EXPECT_FALSE(sprites[0]->isVisible());
    events.clear();
    Step(3);
    EXPECT_TRUE(events.empty());
    cam->SetEnabled(true);
    Step();
    EXPECT_EQ(events.size(), static_cast<size_t>(kCount - 2));
    EXPECT_TRUE(sprites[0]->isVisible());
}

TEST_F(RenderSteadyStateTest, RenderersThatGoLeaveTheListsAndTheRestStillCount) {
    Step();
    // Most of them go, one by one and with their objects, while no camera looks.
    cam->SetEnabled(false);
    Step();
    for (int i = 0; i < kCount - 10; ++i) {
        if (i % 2)
            scene().Destroy(sprites[static_cast<size_t>(i)]);
        else
            scene().Destroy(sprites[static_cast<size_t>(i)]->gameObject());
    }
    Step(2);  // must not touch what was freed
    cam->SetEnabled(true);
    events.clear();
    Step();
    // The odd ones lost only their sprite: nothing of theirs is seen.
    std::vector<int> expected;
    for (int i = kCount - 10; i < kCount; ++i) expected.push_back(i + 1);
    EXPECT_EQ(events, expected);
    for (int i = kCount - 10; i < kCount; ++i) EXPECT_TRUE(sprites[static_cast<size_t>(i)]->isVisible());
}

}  // namespace
}  // namespace render_test

namespace {

// A picture with alpha that varies, so that it is blended (not copied).
std::shared_ptr<engine::Texture2D> Speckled(int w, int h, uint8_t seed) {
    auto t = std::make_shared<engine::Texture2D>(w, h);
    auto& px = t->pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(i * 7 + seed), px[i + 1] = static_cast<uint8_t>(i * 3), px[i + 2] = seed;
        px[i + 3] = static_cast<uint8_t>(40 + (i / 4) % 200);
    }
    return t;
}

// Off-screen, a picture drawn scaled again and again is blended from a copy
// kept in memory. Once one has been, a later picture of a usual size finds
// room made for its copy: it comes into view without asking the heap.
TEST(KeptBlendRoom, ALaterPictureBlendedFromMemoryTakesRoomAlreadyMade) {
    auto g = engine::Renderer2D::CreateSoftware(160, 120);
    int n = 0;
    // The picture moves a pixel each frame, so that every frame draws it
    // (a picture like the last one would be kept whole).
    auto frame = [&](const std::shared_ptr<engine::Texture2D>& t, engine::Rect at) {
        at.x += static_cast<float>(++n % 2);
        g->BeginFrame();
        g->Clear({0.2f, 0.3f, 0.4f, 1.0f});
        g->DrawRect(t, at, {0, 0, 1, 1}, {1, 1, 1, 1}, engine::BlendMode::Alpha);
        g->DropUnusedTextures();
    };
    auto first = Speckled(32, 32, 1), later = Speckled(40, 30, 2);
    for (int i = 0; i < 40; ++i) frame(first, {10, 10, 20, 20});
    ASSERT_EQ(g->keptScaledCount(), 1u);
    // The later picture is uploaded and its scaled copy made in its first frames.
    for (int i = 0; i < 3; ++i) frame(later, {50, 20, 45, 33});
    const long long before = rfalloc::Allocations();
    for (int i = 0; i < 40; ++i) frame(later, {50, 20, 45, 33});
    EXPECT_EQ(rfalloc::Allocations() - before, 0);
    EXPECT_EQ(g->keptScaledCount(), 2u);
}

}  // namespace
