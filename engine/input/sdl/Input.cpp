/*
 * Keeps the pointer, touch and key state of the current frame in static members, fed by SDL events
 * and by an injected queue. BeginFrame has to run before the frame's events: it clears the
 * one-frame flags, carries out postponed releases, drops ended touches and then applies the queue.
 * ProcessEvent adds the window's events on top, after turning their positions into screen pixels.
 * Both paths end in the same press, release and touch handlers, so injected input follows the same
 * rules as real input.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// An unknown button becomes -1, which ValidButton refuses: MouseDown and MouseUp then still move
// the pointer but change no button.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Guards the indexing of held_, down_ and up_, since callers may pass in any number.
bool ValidButton(int b) {
    return b >= 0 && b < Input::kButtons;
}

// SDL's key code for a key name, case ignored; SDLK_UNKNOWN when there is none.
SDL_Keycode KeyCode(std::string_view name) {
    if (name.empty()) return SDLK_UNKNOWN;
    // The view need not end in a zero byte, so it is copied into a string before SDL reads it.
    return SDL_GetKeyFromName(std::string(name).c_str());
}

}  // namespace

ViewportMapping ViewportMapping::Letterbox(int windowW, int windowH, int logicalW, int logicalH) {
    ViewportMapping m;
    m.windowWidth = windowW;
    m.windowHeight = windowH;
    m.logicalWidth = logicalW;
    m.logicalHeight = logicalH;
    // Without usable sizes no scale can be computed, so the view is the whole window, with
    // negative sizes taken as 0. WindowToScreenPoint checks for such an empty view before it
    // divides.
    if (windowW <= 0 || windowH <= 0 || logicalW <= 0 || logicalH <= 0) {
        m.viewWidth = static_cast<float>(std::max(windowW, 0));
        m.viewHeight = static_cast<float>(std::max(windowH, 0));
        return m;
    }
    float want = static_cast<float>(logicalW) / static_cast<float>(logicalH);
    float real = static_cast<float>(windowW) / static_cast<float>(windowH);
    // Nearly equal ratios fill the window, so float rounding cannot leave a one-pixel bar.
    if (std::fabs(want - real) < 0.0001f) {
        m.viewWidth = static_cast<float>(windowW);
        m.viewHeight = static_cast<float>(windowH);
    } else if (want > real) {
        // Wider than the window: bars above and below.
        float scale = static_cast<float>(windowW) / static_cast<float>(logicalW);
        // A 1600x900 surface in a 1000x800 window has scale 0.625: 562.5 is floored to 562 and the
        // bar above is (800 - 562) / 2 = 119 pixels.
        int h = static_cast<int>(std::floor(static_cast<float>(logicalH) * scale));
        m.viewWidth = static_cast<float>(windowW);
        m.viewHeight = static_cast<float>(h);
        m.viewY = static_cast<float>((windowH - h) / 2);
    } else {
        float scale = static_cast<float>(windowH) / static_cast<float>(logicalH);
        // A 400x300 surface in a 1000x600 window has scale 2: the view is 800 wide and starts at x
        // = 100.
        int w = static_cast<int>(std::floor(static_cast<float>(logicalW) * scale));
        m.viewWidth = static_cast<float>(w);
        m.viewHeight = static_cast<float>(windowH);
        m.viewX = static_cast<float>((windowW - w) / 2);
    }
    return m;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && down_[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && held_[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && up_[button];
}

// Entries stay in keys_ after a release, so null means an unknown name or a key not pressed since
// the last Reset. The pointer is good only until KeyPress adds an entry, which may move the
// vector's storage.
const Input::KeyState* Input::FindKey(std::string_view name) {
    SDL_Keycode code = KeyCode(name);
    if (code == SDLK_UNKNOWN) return nullptr;
    for (const KeyState& k : keys_)
        if (k.code == code) return &k;
    return nullptr;
}

bool Input::GetKeyDown(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->down;
}
bool Input::GetKey(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->held;
}
bool Input::GetKeyUp(std::string_view name) {
    const KeyState* k = FindKey(name);
    return k && k->up;
}

std::string Input::KeyName(std::string_view name) {
    SDL_Keycode code = KeyCode(name);
    // The way through the key code and back is what gives the name SDL's own spelling.
    return code == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(code));
}

// The name is resolved when queued, so an unknown one is dropped here and never reaches Apply.
void Input::InjectKeyDown(std::string_view name) {
    if (SDL_Keycode code = KeyCode(name); code != SDLK_UNKNOWN) pending_.push_back({Kind::KeyDown, code, {}});
}
void Input::InjectKeyUp(std::string_view name) {
    if (SDL_Keycode code = KeyCode(name); code != SDLK_UNKNOWN) pending_.push_back({Kind::KeyUp, code, {}});
}

void Input::KeyPress(int64_t code) {
    for (KeyState& k : keys_)
        if (k.code == code) {
            // Key repeat sends more presses of a held key: they are no new press.
            if (k.held && !k.upPending) return;
            // Also reached when the key was released earlier in this frame and that release is
            // still postponed: the new press cancels it and the key stays held.
            k.held = k.down = true;
            k.upPending = false;
            return;
        }
    // First press of this key: held and down are set, up and upPending are not.
    keys_.push_back({code, true, true, false, false});
}

void Input::KeyRelease(int64_t code) {
    for (KeyState& k : keys_)
        if (k.code == code && k.held) {
            if (k.down) {
                // held stays true for the rest of this frame, so GetKey agrees with GetKeyDown;
                // BeginFrame turns the mark into the release.
                k.upPending = true;
            } else {
                k.held = false;
                k.up = true;
            }
            return;
        }
}

Touch Input::GetTouch(int index) {
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= touchCount())
        throw Exception("Input.GetTouch: index " + std::to_string(index) + " is out of bounds (" +
                        std::to_string(touchCount()) + " touches)");
    return touches_[static_cast<size_t>(index)];
}

bool Input::mousePresent() {
    // A value set through SetMousePresent wins over the platform's default.
    return mousePresent_ ? *mousePresent_ : !Application::isMobilePlatform();
}

void Input::SetViewportMapping(const ViewportMapping& m) {
    mapping_ = m;
}

glm::vec2 Input::WindowToScreenPoint(float windowX, float windowY) {
    if (!mapping_) return {windowX, static_cast<float>(Screen::height()) - windowY};
    const ViewportMapping& m = *mapping_;
    // An empty view has no scale, and dividing by its size would give infinities or NaN.
    if (m.viewWidth <= 0 || m.viewHeight <= 0) return {0, 0};
    float lw = static_cast<float>(m.logicalWidth);
    float lh = static_cast<float>(m.logicalHeight);
    // With a 400x300 surface shown 800x600 at x = 100, the window point (500, 150) gives x = 200
    // and yDown = 75, so y = 225. Nothing is clamped: a point on the left bar, such as windowX =
    // 0, gives x = -50.
    float x = (windowX - m.viewX) * lw / m.viewWidth;
    float yDown = (windowY - m.viewY) * lh / m.viewHeight;
    return {x, lh - yDown};
}

void Input::InjectMouseMove(float x, float y) {
    pending_.push_back({Kind::Move, 0, {x, y}});
}
void Input::InjectMouseDown(float x, float y, int button) {
    pending_.push_back({Kind::Down, button, {x, y}});
}
void Input::InjectMouseUp(float x, float y, int button) {
    pending_.push_back({Kind::Up, button, {x, y}});
}
void Input::InjectMouseWheel(float dx, float dy) {
    // The turn travels in the pos field; Apply adds it to scroll_ and leaves the pointer alone.
    pending_.push_back({Kind::Wheel, 0, {dx, dy}});
}
void Input::InjectTouchBegin(int finger, float x, float y) {
    pending_.push_back({Kind::TouchBegin, finger, {x, y}});
}
void Input::InjectTouchMove(int finger, float x, float y) {
    pending_.push_back({Kind::TouchMove, finger, {x, y}});
}
void Input::InjectTouchEnd(int finger, float x, float y) {
    pending_.push_back({Kind::TouchEnd, finger, {x, y}});
}

// The order matters: last frame's flags go first and the queue is applied last, so that what
// injected events set lasts for the whole frame.
void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    scroll_ = {0, 0};
    for (KeyState& k : keys_) {
        k.down = false;
        k.up = false;
        // The second half of a press and release that came in one frame: the key goes up one frame
        // after it went down.
        if (k.upPending) {
            k.upPending = false;
            k.held = false;
            k.up = true;
        }
    }
    // Runs backwards so that an erase does not shift entries still to be visited, and erases from
    // both vectors to keep their indexes parallel.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Comes after the removal, so a touch whose end was postponed is seen as Ended for this whole
    // frame and goes at the next BeginFrame.
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.deltaPosition = {0, 0};
        if (fingers_[i].endPending) {
            fingers_[i].endPending = false;
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = TouchPhase::Stationary;
        }
    }
    auto queued = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (const auto& e : queued) Apply(e);
}

void Input::Apply(const Pending& e) {
    switch (e.kind) {
        case Kind::Move:
            mouse_ = e.pos;
            break;
        case Kind::Down:
            MouseDown(static_cast<int>(e.key), e.pos);
            break;
        case Kind::Up:
            MouseUp(static_cast<int>(e.key), e.pos);
            break;
        case Kind::TouchBegin:
            TouchBegin(e.key, e.pos);
            break;
        case Kind::TouchMove:
            TouchMove(e.key, e.pos);
            break;
        case Kind::TouchEnd:
            TouchEnd(e.key, e.pos);
            break;
        case Kind::Wheel:
            scroll_ += e.pos;
            break;
        case Kind::KeyDown:
            KeyPress(e.key);
            break;
        case Kind::KeyUp:
            KeyRelease(e.key);
            break;
    }
}

void Input::MouseDown(int button, glm::vec2 pos) {
    mouse_ = pos;
    if (!ValidButton(button)) return;
    // Unlike keys, buttons postpone nothing: a press and release in one frame leave down_ and up_
    // both set and held_ false.
    down_[button] = true;
    held_[button] = true;
}

void Input::MouseUp(int button, glm::vec2 pos) {
    mouse_ = pos;
    // A release without its press (it began outside the window) is no click.
    if (!ValidButton(button) || !held_[button]) return;
    up_[button] = true;
    held_[button] = false;
}

// Touches that have ended or are about to are skipped, so a finger set down again in the same
// frame gets a new touch while the old one still plays out.
int Input::FindTouch(int64_t key) {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (fingers_[i].key == key && touches_[i].phase != TouchPhase::Ended && !fingers_[i].endPending)
            return static_cast<int>(i);
    return -1;
}

void Input::TouchBegin(int64_t key, glm::vec2 pos) {
    // A second begin for a finger that is still down counts as a move, which keeps one live touch
    // per key.
    if (int i = FindTouch(key); i >= 0) {
        TouchMove(key, pos);
        return;
    }
    // With ids 0 and 2 taken the new touch gets 1. An ended touch keeps its id until BeginFrame
    // removes it.
    int id = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; }))
        ++id;
    Touch t;
    t.fingerId = id;
    t.position = pos;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
    fingers_.push_back({key, false});
}

void Input::TouchMove(int64_t key, glm::vec2 pos) {
    int i = FindTouch(key);
    if (i < 0) return;
    Touch& t = touches_[static_cast<size_t>(i)];
    // Several moves in a frame add up: x going 10, 14, 11 gives 4 - 3 = 1, the net movement.
    t.deltaPosition += pos - t.position;
    t.position = pos;
    // A touch in its first frame stays Began even when it moves, so the game does not miss the
    // start.
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
}

void Input::TouchEnd(int64_t key, glm::vec2 pos) {
    int i = FindTouch(key);
    if (i < 0) return;
    Touch& t = touches_[static_cast<size_t>(i)];
    // The last stretch counts as movement too, but when the end is postponed BeginFrame zeroes the
    // delta before Ended shows.
    t.deltaPosition += pos - t.position;
    t.position = pos;
    // A tap that began and ended between two frames still shows both phases.
    if (t.phase == TouchPhase::Began)
        fingers_[static_cast<size_t>(i)].endPending = true;
    else
        t.phase = TouchPhase::Ended;
}

void Input::ProcessEvent(const void* sdlEvent) {
    const auto& ev = *static_cast<const SDL_Event*>(sdlEvent);
    // SDL gives finger positions as fractions of the window, so they are scaled to its size first
    // and then take the same path as mouse positions.
    auto fingerPos = [](float nx, float ny) {
        float w = static_cast<float>(mapping_ ? mapping_->windowWidth : Screen::width());
        float h = static_cast<float>(mapping_ ? mapping_->windowHeight : Screen::height());
        return WindowToScreenPoint(nx * w, ny * h);
    };
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            mouse_ = WindowToScreenPoint(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            MouseDown(ButtonIndex(ev.button.button),
                      WindowToScreenPoint(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            MouseUp(ButtonIndex(ev.button.button),
                    WindowToScreenPoint(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // Fractions from touchpads add up; a flipped wheel reports the other way round.
            glm::vec2 d(ev.wheel.preciseX, ev.wheel.preciseY);
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
            scroll_ += d;
            break;
        }
        case SDL_FINGERDOWN:
            TouchBegin(ev.tfinger.fingerId, fingerPos(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            TouchMove(ev.tfinger.fingerId, fingerPos(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_FINGERUP:
            TouchEnd(ev.tfinger.fingerId, fingerPos(ev.tfinger.x, ev.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // Repeats are dropped here, and KeyPress ignores a press of a held key as well.
            if (!ev.key.repeat) KeyPress(ev.key.keysym.sym);
            break;
        case SDL_KEYUP:
            KeyRelease(ev.key.keysym.sym);
            break;
        default:
            break;
    }
}

// Held buttons and keys vanish without an "up" being reported. The keys and the SetMousePresent
// choice are forgotten too.
void Input::Reset() {
    mouse_ = {0, 0};
    scroll_ = {0, 0};
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    touches_.clear();
    fingers_.clear();
    pending_.clear();
    keys_.clear();
    mapping_.reset();
    mousePresent_.reset();
}

}  // namespace engine
