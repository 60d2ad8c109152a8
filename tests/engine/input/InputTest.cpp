// The pointer and the keys as the game reads them: presses, holds and
// releases across the frames of a headless engine, touch phases, and
// window-to-screen mapping.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

namespace {

// What a component saw of the left button in each Update.
struct Seen {
    // The button or key went down, is down, or went up, as read in one Update.
    bool down, held, up;
    glm::vec3 pos;
};

// Records the left button and the pointer once per Update, so entry i belongs to the i-th step
// after the probe was added.
class Probe : public engine::Component {
public:
    std::vector<Seen> frames;
    void Update() override {
        frames.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::mousePosition()});
    }
};

// Runs a headless engine with one probe in its scene. Input and the platform are static state that
// outlives the engine, so they are reset around each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        engine::EngineOptions o;
        o.headless = true;
        eng = std::make_unique<engine::Engine>(o);
        eng->LoadScene([] { return std::make_unique<engine::Scene>("input"); });
        probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
    }
    void TearDown() override {
        // The engine goes first, while the input state its components read is still as the test
        // left it.
        eng.reset();
        Input::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }
    std::unique_ptr<engine::Engine> eng;
    // Not owned here; it is gone once the engine is reset.
    Probe* probe = nullptr;
};

TEST_F(InputTest, PressHoldReleaseEachShowForTheirFrames) {
    enum Act { None, Down, Move, Up };
    struct Frame {
        Act act;
        bool down, held, up;
        float x, y;
    };
    // The press frame counts as both down and held; the release frame is up and no longer held.
    // The pointer stays at its last place after the release.
    const Frame script[] = {
        {None, false, false, false, 0, 0},    {Down, true, true, false, 100, 200},
        {None, false, true, false, 100, 200}, {Move, false, true, false, 120, 210},
        {Up, false, false, true, 130, 220},   {None, false, false, false, 130, 220},
    };
    // Input is injected before the step, so it shows in the Update of that same step and script
    // entry i matches probe entry i.
    for (const Frame& f : script) {
        if (f.act == Down) Input::InjectMouseDown(f.x, f.y);
        if (f.act == Move) Input::InjectMouseMove(f.x, f.y);
        if (f.act == Up) Input::InjectMouseUp(f.x, f.y);
        eng->Step();
    }
    ASSERT_EQ(probe->frames.size(), std::size(script));
    for (size_t i = 0; i < std::size(script); ++i) {
        const Seen& s = probe->frames[i];
        EXPECT_EQ(s.down, script[i].down) << "frame " << i;
        EXPECT_EQ(s.held, script[i].held) << "frame " << i;
        EXPECT_EQ(s.up, script[i].up) << "frame " << i;
        EXPECT_EQ(s.pos, glm::vec3(script[i].x, script[i].y, 0)) << "frame " << i;
    }
}

TEST_F(InputTest, AClickWithinOneFrameIsBothDownAndUp) {
    Input::InjectMouseDown(5, 5);
    Input::InjectMouseUp(6, 6);
    eng->Step();
    eng->Step();
    ASSERT_EQ(probe->frames.size(), 2u);
    EXPECT_TRUE(probe->frames[0].down);
    EXPECT_TRUE(probe->frames[0].up);
    // Held is the state after both events, so it is already false although the press shows. Keys
    // differ: their release waits for the next frame.
    EXPECT_FALSE(probe->frames[0].held);
    EXPECT_FALSE(probe->frames[1].down || probe->frames[1].up || probe->frames[1].held);
}

TEST_F(InputTest, ReleaseWithoutPressAndOtherButtonsDoNotClick) {
    // Button 0 was not down, so this release must not show as an up.
    Input::InjectMouseUp(5, 5);
    Input::InjectMouseDown(5, 5, 1);
    eng->Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // One below the range, one past its end and far outside: the press is ignored and reading the
    // button gives false.
    for (int b : {-1, Input::kButtons, 99}) {
        Input::InjectMouseDown(0, 0, b);
        eng->Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(b) || Input::GetMouseButton(b)) << b;
    }
}

TEST_F(InputTest, TheWheelAddsUpWithinAFrameAndIsGoneTheNext) {
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
    Input::InjectMouseWheel(0, -1);
    // Both notches fall in one frame and add up: 0 + 0.5 across and -1 - 1 = -2 down.
    Input::InjectMouseWheel(0.5f, -1);
    eng->Step();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.5f, -2));
    eng->Step();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));

    // From the window: a flipped wheel reports the other way round.
    auto wheel = [](float y, Uint32 direction) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.preciseY = y;
        ev.wheel.y = static_cast<Sint32>(y);
        ev.wheel.direction = direction;
        return ev;
    };
    // Starts a frame by hand, since the events below are fed and read without a step.
    Input::BeginFrame();
    SDL_Event up = wheel(1, SDL_MOUSEWHEEL_NORMAL), flipped = wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    Input::ProcessEvent(&up);
    Input::ProcessEvent(&up);
    Input::ProcessEvent(&flipped);
    // Two normal notches and one flipped: 1 + 1 - 1 = 1.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 1));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndLeaves) {
    Input::InjectTouchBegin(7, 10, 10);
    eng->Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The game sees a small id given out by Input, not the 7 the touch came with.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    eng->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouchMove(7, 15, 12);
    Input::InjectTouchMove(7, 20, 14);
    eng->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 14));
    // Measured from where the last frame left the finger, not from the move before: (20, 14) -
    // (10, 10) = (10, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 4));
    eng->Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    Input::InjectTouchEnd(7, 20, 14);
    eng->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is listed for one frame and then removed, so index 0 is out of range and
    // throws.
    eng->Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), engine::Exception);
}

TEST_F(InputTest, AQuickTapShowsBeganThenEnded) {
    Input::InjectTouchBegin(1, 50, 60);
    // The end arrives before any frame has shown the touch, so it is held back a frame; otherwise
    // the game would miss Began.
    Input::InjectTouchEnd(1, 50, 60);
    std::vector<TouchPhase> phases;
    // The third step adds nothing if the touch has left after its Ended frame.
    for (int i = 0; i < 3; ++i) {
        eng->Step();
        for (auto& t : Input::touches()) phases.push_back(t.phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, FingersGetTheLowestFreeId) {
    Input::InjectTouchBegin(100, 0, 0);
    Input::InjectTouchBegin(200, 1, 1);
    eng->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::InjectTouchEnd(100, 0, 0);
    // The first step shows the touch as Ended; the second removes it, which frees id 0.
    eng->Step();
    eng->Step();
    Input::InjectTouchBegin(300, 2, 2);
    eng->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseIsPresentExceptOnPhones) {
    EXPECT_TRUE(Input::mousePresent());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_FALSE(Input::mousePresent());
    // An explicit setting wins over what the platform implies.
    Input::SetMousePresent(true);
    EXPECT_TRUE(Input::mousePresent());
}

TEST(InputMapping, LetterboxPlacesTheLogicalAreaLikeTheRenderer) {
    struct Case {
        int ww, wh;
        float x, y, w, h;
    };
    // The smaller of the two scales wins. For 801x900 that is 900/960 = 0.9375: the width 506.25
    // becomes 506, and the left bar (801 - 506) / 2 = 147.5 becomes 147.
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960},      // exact
        {1080, 1920, 0, 0, 1080, 1920},  // twice as big
        {1000, 960, 230, 0, 540, 960},   // wide: bars left and right
        {540, 1200, 0, 120, 540, 960},   // tall: bars above and below
        {801, 900, 147, 0, 506, 900},    // odd sizes round like SDL
    };
    for (const Case& c : cases) {
        auto m = engine::ViewportMapping::Letterbox(c.ww, c.wh, 540, 960);
        std::string at = std::to_string(c.ww) + "x" + std::to_string(c.wh);
        EXPECT_FLOAT_EQ(m.viewX, c.x) << at;
        EXPECT_FLOAT_EQ(m.viewY, c.y) << at;
        EXPECT_FLOAT_EQ(m.viewWidth, c.w) << at;
        EXPECT_FLOAT_EQ(m.viewHeight, c.h) << at;
    }
}

TEST(InputMapping, WindowPointsLandOnTheLogicalScreenFromTheBottomLeft) {
    struct Case {
        int ww, wh;
        float wx, wy, sx, sy;
    };
    // Window y runs down and screen y runs up. In 1080x1920 the scale is 2, so (108, 1728) gives x
    // = 54 and y = 960 - 864 = 96. Points on a bar are not clamped: x = 100 with a bar of 230
    // gives -130.
    const Case cases[] = {
        {540, 960, 0, 0, 0, 960},  // top-left of the window is the top of the screen
        {540, 960, 540, 960, 540, 0},    {1080, 1920, 540, 960, 270, 480},  // centre
        {1080, 1920, 108, 1728, 54, 96}, {1000, 960, 230, 0, 0, 960},  // the corners of the letterboxed area
        {1000, 960, 770, 960, 540, 0},   {1000, 960, 100, 480, -130, 480},  // on a bar: outside the screen
        {540, 1200, 270, 600, 270, 480}, {540, 1200, 0, 1080, 0, 0},
    };
    for (const Case& c : cases) {
        Input::SetViewportMapping(c.ww, c.wh, 540, 960);
        glm::vec2 p = Input::WindowToScreenPoint(c.wx, c.wy);
        EXPECT_NEAR(p.x, c.sx, 1e-3f) << c.ww << "x" << c.wh << " at " << c.wx << "," << c.wy;
        EXPECT_NEAR(p.y, c.sy, 1e-3f) << c.ww << "x" << c.wh << " at " << c.wx << "," << c.wy;
    }
    // The mapping is static and this test has no fixture to clear it.
    Input::Reset();
}

TEST_F(InputTest, WithoutAMappingTheWindowIsTheScreenFlipped) {
    glm::vec2 p = Input::WindowToScreenPoint(10, 20);
    // The x passes through unchanged and y is counted from the bottom of the screen.
    EXPECT_EQ(p, glm::vec2(10, static_cast<float>(engine::Screen::height()) - 20));
}

TEST_F(InputTest, SdlEventsAreMappedAndCountInTheirFrame) {
    Input::SetViewportMapping(1000, 960, 540, 960);
    // The events below come after this step and are read at once, with no step between:
    // ProcessEvent takes effect in the current frame.
    eng->Step();
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 500;
    ev.button.y = 480;
    Input::ProcessEvent(&ev);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The area is 540 wide in a window of 1000, so the bar is 230: x = 500 - 230 = 270 and y = 960
    // - 480 = 480.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(270, 480, 0));

    ev = SDL_Event{};
    ev.type = SDL_MOUSEBUTTONUP;
    ev.button.button = SDL_BUTTON_RIGHT;  // not the held one
    Input::ProcessEvent(&ev);
    EXPECT_TRUE(Input::GetMouseButton(0));

    ev = SDL_Event{};
    ev.type = SDL_FINGERDOWN;
    ev.tfinger.fingerId = 123456789;
    ev.tfinger.x = 0.5f;  // of the window's width
    ev.tfinger.y = 0.25f;
    // SDL gives finger positions as fractions of the window: 0.5 x 1000 = 500 maps to 270, and
    // 0.25 x 960 = 240 from the top is 720 from the bottom.
    Input::ProcessEvent(&ev);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 270, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 720, 1e-3f);

    // The next frame ends the press itself but not the hold, and the finger that has not moved
    // turns from Began to Stationary.
    eng->Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// What a component saw of one key in each Update.
class KeyProbe : public engine::Component {
public:
    // Looked up by name in every Update; a test may set another one before stepping.
    std::string key = "Escape";
    std::vector<Seen> frames;
    void Update() override {
        // Keys have no position, so that field is left empty.
        frames.push_back({Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key), {}});
    }
};

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpInTheirFrames) {
    enum Act { None, Down, Up, DownUp };
    struct Frame {
        Act act;
        bool down, held, up;
    };
    // A press and release in one frame shows the press there and the release next.
    const Frame frames[] = {
        {None, false, false, false}, {Down, true, true, false},  {None, false, true, false},
        {Up, false, false, true},    {None, false, false, false}, {DownUp, true, true, false},
        {None, false, false, true},  {None, false, false, false},
    };
    auto* keys = engine::GameObject::Create("keys")->AddComponent<KeyProbe>();
    for (const Frame& f : frames) {
        if (f.act == Down || f.act == DownUp) Input::InjectKeyDown("escape");  // names ignore case
        if (f.act == Up || f.act == DownUp) Input::InjectKeyUp("Escape");
        eng->Step();
    }
    // One entry per step, so the two lists can be compared index by index.
    ASSERT_EQ(keys->frames.size(), std::size(frames));
    for (size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_EQ(keys->frames[i].down, frames[i].down) << "frame " << i;
        EXPECT_EQ(keys->frames[i].held, frames[i].held) << "frame " << i;
        EXPECT_EQ(keys->frames[i].up, frames[i].up) << "frame " << i;
    }
}

TEST_F(InputTest, KeysAreTheirOwnAndUnknownNamesAreNeverDown) {
    Input::InjectKeyDown("C");
    Input::InjectKeyDown("NoSuchKey");
    eng->Step();
    // Injected as "C" and asked for as "c": the case does not matter when reading either.
    EXPECT_TRUE(Input::GetKeyDown("c"));
    EXPECT_FALSE(Input::GetKeyDown("E")) << "another key";
    EXPECT_FALSE(Input::GetKeyDown("NoSuchKey"));
    EXPECT_FALSE(Input::GetKey(""));
    // Gives the key's own spelling for any case, and an empty text for a name that is no key.
    EXPECT_EQ(Input::KeyName("escape"), "Escape");
    EXPECT_EQ(Input::KeyName("return"), "Return");
    EXPECT_EQ(Input::KeyName("NoSuchKey"), "");
    Input::Reset();
    EXPECT_FALSE(Input::GetKey("C")) << "a reset forgets held keys";
}

TEST_F(InputTest, SdlKeyEventsCountAndARepeatIsNoNewPress) {
    eng->Step();
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_ESCAPE;
    Input::ProcessEvent(&ev);
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    eng->Step();
    // The same key-down event again, now marked as a repeat: the key stays held but must not count
    // as pressed a second time.
    ev.key.repeat = 1;  // the key held down long enough to repeat
    Input::ProcessEvent(&ev);
    EXPECT_FALSE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetKey("Escape"));
    ev = SDL_Event{};
    ev.type = SDL_KEYUP;
    ev.key.keysym.sym = SDLK_ESCAPE;
    Input::ProcessEvent(&ev);
    // The press was in an earlier frame, so this release shows at once instead of waiting for the
    // next one.
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_FALSE(Input::GetKey("Escape"));
}

}  // namespace
