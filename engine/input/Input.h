#pragma once
// The pointer (mouse and touches) and the keyboard, read by the game each frame. Positions are
// screen pixels of the game's logical surface with the origin at the bottom
// left, as the cameras use them. "Down" and "Up" hold for the one frame in
// which the press or release arrived.
//
// In a window the main loop feeds SDL events (ProcessEvent); headless the
// driver injects the same events (Inject...), already in screen pixels.
// Injected events take effect at the start of the next frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;  // small numbers, the lowest free one for a new finger
    glm::vec2 position{0, 0};
    glm::vec2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Where the game's logical surface lies in the window, in the coordinates of
// the window's events (top-left origin, y down).
struct ViewportMapping {
    int windowWidth = 0, windowHeight = 0;
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    int logicalWidth = 0, logicalHeight = 0;

    // The logical area scaled as large as it fits and centred, bars on the
    // other sides (whole-pixel viewport, as the SDL renderer places it).
    static ViewportMapping Letterbox(int windowW, int windowH, int logicalW, int logicalH);
};

class Input {
public:
    static glm::vec3 mousePosition() { return {mouse_.x, mouse_.y, 0.0f}; }
    // Buttons: 0 left (also a finger emulating the mouse), 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The mouse wheel's turn in this frame, in notches: y above 0 is the
    // wheel turned away from the player (up), x above 0 a tilt to the right.
    static glm::vec2 mouseScrollDelta() { return scroll_; }

    static int touchCount() { return static_cast<int>(touches_.size()); }
    // Throws for an index outside 0..touchCount-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }

    // Keys, by their SDL key names ("Escape", "C", "Return", "Left"), case
    // ignored: went down in this frame, held, went up in this frame. An
    // unknown name is never down.
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // The key's canonical SDL name ("escape" -> "Escape"), empty when SDL knows no such key.
    static std::string KeyName(std::string_view name);

    // A mouse is there (not on phones unless told otherwise).
    static bool mousePresent();
    static void SetMousePresent(std::optional<bool> present) { mousePresent_ = present; }

    // Window coordinates to screen pixels. Without a mapping the event
    // coordinates already are the screen's (Screen::width/height), only
    // flipped to a bottom-left origin: that is the case when the renderer
    // letterboxes through an SDL logical size, since SDL then moves mouse and
    // finger events into the logical area itself. A renderer that places the
    // picture on its own sets the mapping instead.
    static void SetViewportMapping(const ViewportMapping& m);
    static void SetViewportMapping(int windowW, int windowH, int logicalW, int logicalH) {
        SetViewportMapping(ViewportMapping::Letterbox(windowW, windowH, logicalW, logicalH));
    }
    static void ClearViewportMapping() { mapping_.reset(); }
    static glm::vec2 WindowToScreenPoint(float windowX, float windowY);

    // Headless input, in screen pixels.
    static void InjectMouseMove(float x, float y);
    static void InjectMouseDown(float x, float y, int button = 0);
    static void InjectMouseUp(float x, float y, int button = 0);
    static void InjectMouseWheel(float dx, float dy);
    // Fingers are named by the caller; the touch gets its own fingerId.
    static void InjectTouchBegin(int finger, float x, float y);
    static void InjectTouchMove(int finger, float x, float y);
    static void InjectTouchEnd(int finger, float x, float y);
    // Keys by name; a press and release queued for the same frame show the
    // press in that frame and the release in the next.
    static void InjectKeyDown(std::string_view name);
    static void InjectKeyUp(std::string_view name);

    // Driven by the main loop: BeginFrame before the frame's events.
    static void BeginFrame();
    static void ProcessEvent(const void* sdlEvent);
    // Forgets every button, touch, queued event and the mapping.
    static void Reset();

    static constexpr int kButtons = 5;

private:
    enum class Kind { Move, Down, Up, TouchBegin, TouchMove, TouchEnd, Wheel, KeyDown, KeyUp };
    struct Pending {
        Kind kind;
        int64_t key;  // button, the finger's outside name, or the key code
        glm::vec2 pos;
    };
    struct KeyState {
        int64_t code = 0;
        bool held = false, down = false, up = false;
        bool upPending = false;  // released in the frame it went down: up next frame
    };
    static void KeyPress(int64_t code);
    static void KeyRelease(int64_t code);
    static const KeyState* FindKey(std::string_view name);
    struct Finger {
        int64_t key = 0;
        bool endPending = false;  // lifted in the frame it began: ends next frame
    };
    static void Apply(const Pending& e);
    static void MouseDown(int button, glm::vec2 pos);
    static void MouseUp(int button, glm::vec2 pos);
    static void TouchBegin(int64_t key, glm::vec2 pos);
    static void TouchMove(int64_t key, glm::vec2 pos);
    static void TouchEnd(int64_t key, glm::vec2 pos);
    static int FindTouch(int64_t key);

    static inline glm::vec2 mouse_{0, 0};
    static inline glm::vec2 scroll_{0, 0};
    static inline bool held_[kButtons] = {};
    static inline bool down_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline std::vector<Touch> touches_;
    static inline std::vector<Finger> fingers_;  // parallel to touches_
    static inline std::vector<Pending> pending_;
    static inline std::vector<KeyState> keys_;
    static inline std::optional<ViewportMapping> mapping_;
    static inline std::optional<bool> mousePresent_;
};

}  // namespace engine
