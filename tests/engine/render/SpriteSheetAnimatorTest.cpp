// The sprite-sheet animator: sidecars read (and refused), clips played at
// their frame rate on the object's renderer, looping, stopping, speed, the
// paused game, facing, and sheets loaded by resource path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheetAnimator.h"
#include "engine/resources/Resources.h"
#include "support/Headless.h"
#include "support/LogCapture.h"

namespace {

using engine::SpriteSheet;
using engine::SpriteSheetAnimator;
namespace fs = std::filesystem;

// A 32 x 16 picture: "walk" is the top row of four 8 x 8 frames and loops,
// "wave" two frames of the bottom row and plays once; both at 15 frames a
// second, so a frame lasts four 60 Hz game frames.
const char* kSidecar = R"({
  "pixelsPerUnit": 8, "pivot": [0.5, 0.125], "filter": "point", "facing": "left",
  "clips": [
    {"name": "walk", "fps": 15, "loop": true, "frames": [[0, 0, 8, 8], [8, 0, 8, 8], [16, 0, 8, 8], [24, 0, 8, 8]]},
    {"name": "wave", "fps": 15, "loop": false, "frames": [[0, 8, 8, 8], [8, 8, 8, 8]]}
  ]})";

// Nothing is painted on it, since these tests look at rectangles and not at colours. Its size does
// matter: each frame of a sidecar has to fit into 32 x 16.
std::shared_ptr<engine::Texture2D> Picture() {
    return std::make_shared<engine::Texture2D>(32, 16);
}

// Parsing also acts on the picture handed in: the sidecar's "point" filter is checked on tex
// itself, not on a copy. A clip name the sheet lacks gives null and no error.
TEST(SpriteSheetParse, ReadsClipsFramesAndHowToDrawThem) {
    auto tex = Picture();
    auto sheet = SpriteSheet::Parse(kSidecar, tex);
    ASSERT_EQ(sheet->clips.size(), 2u);
    const auto* walk = sheet->Find("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->frames.size(), 4u);
    EXPECT_EQ(walk->frames[2], engine::Rect(16, 0, 8, 8));
    EXPECT_TRUE(walk->loop);
    EXPECT_FLOAT_EQ(walk->fps, 15);
    EXPECT_FALSE(sheet->Find("wave")->loop);
    EXPECT_EQ(sheet->Find("run"), nullptr);
    EXPECT_FLOAT_EQ(sheet->pixelsPerUnit, 8);
    EXPECT_EQ(sheet->pivot, glm::vec2(0.5f, 0.125f));
    EXPECT_TRUE(sheet->facesLeft);
    EXPECT_EQ(tex->filterMode, engine::Texture2D::FilterMode::Point);
}

// Each reason is a piece of the message and not the whole of it, so the wording around it may
// change. Two frames leave the picture by one side each: 28 + 8 = 36 is past the width of 32, and
// 12 + 8 = 20 past the height of 16.
TEST(SpriteSheetParse, RefusesBrokenSidecarsSayingWhy) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"frameWidth": 8})", "no clips"},
        {R"({"clips": []})", "no clips"},
        {R"({"clips": [{"fps": 5, "frames": [[0, 0, 8, 8]]}]})", "no name"},
        {R"({"clips": [{"name": "a", "frames": [[0, 0, 8, 8]]}, {"name": "a", "frames": [[0, 0, 8, 8]]}]})",
         "twice"},
        {R"({"clips": [{"name": "a", "fps": 0, "frames": [[0, 0, 8, 8]]}]})", "frame rate"},
        {R"({"clips": [{"name": "a", "frames": []}]})", "no frames"},
        {R"({"clips": [{"name": "a", "frames": [[0, 0, 8]]}]})", "not [x, y, width, height]"},
        {R"({"clips": [{"name": "a", "frames": [[28, 0, 8, 8]]}]})", "outside the picture"},
        {R"({"clips": [{"name": "a", "frames": [[0, 12, 8, 8]]}]})", "outside the picture"},
        {R"({"pixelsPerUnit": 0, "clips": [{"name": "a", "frames": [[0, 0, 8, 8]]}]})", "pixelsPerUnit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SpriteSheet::Parse(c.json, Picture());
            // Reached only when Parse threw nothing. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = SpriteSheet::Parse(kSidecar, Picture());
        go = engine::GameObject::Create("figure");
        renderer = go->AddComponent<engine::SpriteRenderer>();
        anim = go->AddComponent<SpriteSheetAnimator>();
        anim->SetSheet(sheet);
    }
    // The frame of the clip the renderer shows, by its rectangle.
    int Shown(const std::string& clip) const {
        // The clip must be one the sheet has, because the result of Find is used at once. No two
        // frames in the sidecar share a rectangle, so the rectangle alone tells the frame; -1
        // means no sprite yet, or a frame of the other clip.
        const auto& frames = sheet->Find(clip)->frames;
        for (size_t i = 0; i < frames.size(); ++i)
            if (renderer->sprite && renderer->sprite->rect == frames[i]) return static_cast<int>(i);
        return -1;
    }
    // As a member it is built before SetUp runs, so it is already there when SetUp creates the
    // objects.
    rftest::Headless h;
    std::shared_ptr<SpriteSheet> sheet;
    engine::GameObject* go = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    SpriteSheetAnimator* anim = nullptr;
};

TEST_F(AnimatorTest, ALoopingClipStepsAtItsFrameRateAndWrapsAround) {
    ASSERT_TRUE(anim->Play("walk"));
    EXPECT_EQ(Shown("walk"), 0);  // the first frame shows at once
    // Checked in the middle of each frame, away from the edges.
    const std::pair<int, int> steps[] = {{2, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 0}, {4, 1}};
    // The counts add up to 2, 6, 10, 14, 18 and 22 game frames. Divided by four, 6 gives 1.5 and
    // so frame 1; 18 gives 4.5, past the last of the four frames, and wraps to frame 0.
    for (auto [frames, expected] : steps) {
        h.Frames(frames);
        EXPECT_EQ(Shown("walk"), expected);
        EXPECT_EQ(anim->frame(), expected);
    }
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentClip(), "walk");
}

TEST_F(AnimatorTest, AClipThatDoesNotLoopHoldsItsLastFrameAndStops) {
    anim->Play("wave");
    // The clip's two frames last eight game frames in all. After six it is in its second frame and
    // still playing; the twenty that follow take it well past its end.
    h.Frames(6);
    EXPECT_EQ(Shown("wave"), 1);
    EXPECT_TRUE(anim->isPlaying());
    h.Frames(20);
    EXPECT_EQ(Shown("wave"), 1);
    EXPECT_FALSE(anim->isPlaying());
    // Playing it again starts it over.
    anim->Play("wave");
    EXPECT_EQ(Shown("wave"), 0);
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(AnimatorTest, PlayingTheClipThatPlaysGoesOnUnlessRestarted) {
    anim->Play("walk");
    h.Frames(6);
    // A game often asks for the same clip every frame. Such a call must not send it back to frame
    // 0, so frame 1 still shows; passing true asks for the restart.
    anim->Play("walk");
    EXPECT_EQ(Shown("walk"), 1);
    anim->Play("walk", true);
    EXPECT_EQ(Shown("walk"), 0);
    anim->Play("wave");
    EXPECT_EQ(Shown("wave"), 0);
    EXPECT_EQ(anim->currentClip(), "wave");
}

TEST_F(AnimatorTest, SpeedScalesTheFrameRateAndStopOrPauseHoldTheFrame) {
    anim->speed = 2;
    anim->Play("walk");
    h.Frames(6);  // 0.1 s at twice the rate: the middle of frame 3
    EXPECT_EQ(Shown("walk"), 3);
    // Each of the three holds is tested for eight game frames, two picture frames at normal speed,
    // so a figure that still ran would have left frame 3. The hold before is lifted each time, so
    // that only one is at work: speed goes back to 1 before the pause, and the pause ends before
    // Stop.
    anim->speed = 0;
    h.Frames(8);
    EXPECT_EQ(Shown("walk"), 3);
    anim->speed = 1;
    anim->paused = true;
    h.Frames(8);
    EXPECT_EQ(Shown("walk"), 3);
    anim->paused = false;
    anim->Stop();
    h.Frames(8);
    EXPECT_EQ(Shown("walk"), 3);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, APausedGameHoldsScaledFiguresWhileUnscaledOnesWalkOn) {
    auto* other = engine::GameObject::Create("unscaled");
    auto* otherRenderer = other->AddComponent<engine::SpriteRenderer>();
    auto* unscaled = other->AddComponent<SpriteSheetAnimator>();
    unscaled->useUnscaledTime = true;
    // Both animators use one sheet, yet each keeps its own place in the clip: below, one stands at
    // frame 0 while the other is at frame 1.
    unscaled->SetSheet(sheet);
    anim->Play("walk");
    unscaled->Play("walk");
    // The time scale is static state and outlives this step, so it is set back to 1 further down,
    // which also lets the held figure go on.
    engine::Time::SetTimeScale(0);
    h.Frames(6);
    EXPECT_EQ(anim->frame(), 0);
    EXPECT_EQ(unscaled->frame(), 1);
    EXPECT_EQ(otherRenderer->sprite->rect, sheet->Find("walk")->frames[1]);
    engine::Time::SetTimeScale(1);
    // The six game frames spent at scale 0 do not count for the scaled figure. It moves on from
    // frame 0, and four game frames bring it to frame 1.
    h.Frames(4);
    EXPECT_EQ(anim->frame(), 1);
}

TEST_F(AnimatorTest, AnUnknownClipWarnsAndLeavesWhatPlaysAlone) {
    anim->Play("walk");
    h.Frames(6);
    // Starts after the first Play, so a message found in it comes from the calls below.
    rftest::LogCapture log;
    EXPECT_FALSE(anim->Play("dance"));
    EXPECT_TRUE(log.Contains("no clip dance"));
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_EQ(Shown("walk"), 1);
    auto* empty = engine::GameObject::Create("empty")->AddComponent<SpriteSheetAnimator>();
    EXPECT_FALSE(empty->Play("walk"));  // no sheet yet
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AnimatorTest, FramesUseTheSheetsPivotAndScale) {
    anim->Play("walk");
    ASSERT_NE(renderer->sprite, nullptr);
    // The pivot is a fraction of the frame: 0.125 of 8 pixels is one pixel above the bottom edge.
    EXPECT_EQ(renderer->sprite->pivot, glm::vec2(0.5f, 0.125f));
    EXPECT_EQ(renderer->sprite->size(), glm::vec2(1.0f, 1.0f));  // 8 pixels at 8 a unit
    // The pointers are compared, so the frames must share the sheet's texture and not carry copies
    // of it.
    EXPECT_EQ(renderer->sprite->texture, sheet->texture);
}

TEST_F(AnimatorTest, FacingMirrorsOnlyWhenThePictureLooksTheOtherWay) {
    anim->Play("walk");
    struct Case {
        bool pictureFacesLeft, faceRight, flipped;
    };
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    // The picture is mirrored exactly when it faces left and should face right, or the reverse;
    // when both agree it stays as drawn. In the table that is where the first two values are
    // equal.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "picture left " << c.pictureFacesLeft << ", face right " << c.faceRight);
        sheet->facesLeft = c.pictureFacesLeft;
        anim->SetFacingRight(c.faceRight);
        EXPECT_EQ(renderer->flipX, c.flipped);
        // Four game frames bring the next picture frame, and so another rectangle on the renderer.
        // The mirroring has to outlast that change.
        h.Frames(4);  // a new frame keeps the facing
        EXPECT_EQ(renderer->flipX, c.flipped);
        EXPECT_EQ(anim->facingRight(), c.faceRight);
    }
}

class SheetLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test runs that go on at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("rf-anim-" + std::to_string(static_cast<long>(::getpid())));
        fs::create_directories(dir / "T" / "Pixel");
        engine::Resources::AddSearchRoot(dir.string());
    }
    void TearDown() override {
        // Search roots and cached resources are static state. Left in place, they would point a
        // later test to a folder that is deleted here, or hand it a sheet read from that folder.
        engine::Resources::ClearSearchRoots();
        engine::Resources::ClearCache();
        fs::remove_all(dir);
    }
    // An empty sidecar writes the picture alone, for the case where the sidecar is missing. A
    // failed ASSERT in here leaves only this helper; the test that called it goes on, marked as
    // failed.
    void Write(const std::string& name, const std::string& sidecar) {
        ASSERT_TRUE(Picture()->SavePng((dir / "T" / "Pixel" / (name + ".png")).string()));
        if (!sidecar.empty()) {
            FILE* f = std::fopen((dir / "T" / "Pixel" / (name + ".json")).string().c_str(), "wb");
            std::fputs(sidecar.c_str(), f);
            std::fclose(f);
        }
    }
    fs::path dir;
};

TEST_F(SheetLoadTest, FindsThePictureAndItsSidecarUnderOnePath) {
    Write("hero", kSidecar);
    auto sheet = SpriteSheet::Load("T/Pixel/hero");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->texture->width(), 32);
    EXPECT_EQ(sheet->clips.size(), 2u);
    EXPECT_EQ(sheet->texture->filterMode, engine::Texture2D::FilterMode::Point);
}

// Three ways to get no sheet: a picture without a sidecar, a sidecar that Parse refuses, and a
// name with neither file. Load answers each with null, whereas Parse throws; the reason Parse
// gives still reaches the log.
TEST_F(SheetLoadTest, AMissingOrBrokenSidecarGivesNoSheetAndAWarning) {
    Write("lonely", "");
    Write("broken", R"({"clips": []})");
    rftest::LogCapture log;
    EXPECT_EQ(SpriteSheet::Load("T/Pixel/lonely"), nullptr);
    EXPECT_TRUE(log.Contains("T/Pixel/lonely"));
    EXPECT_EQ(SpriteSheet::Load("T/Pixel/broken"), nullptr);
    EXPECT_TRUE(log.Contains("no clips"));
    EXPECT_EQ(SpriteSheet::Load("T/Pixel/nobody"), nullptr);
}

}  // namespace
