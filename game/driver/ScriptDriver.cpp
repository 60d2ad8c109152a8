/*
 * Plays parsed script commands against a live engine, stepping the frames itself. Run hands each
 * command to Execute, whose helpers turn an object or point into screen pixels, inject mouse,
 * wheel or key events and call Step so that the game sees them. A step or check that does not hold
 * throws, and Run turns the exception into exit code 1 and one message. Log lines gather in log_
 * through a listener; expect-log and dump read that list from separate marks, so neither takes
 * lines from the other.
 */
#include "game/driver/ScriptDriver.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "game/driver/ObjectPath.h"
#include "game/driver/SceneDump.h"
#include "game/flow/T_FsmMgr.h"

namespace rf {

namespace {

const char* kLogKey = "ScriptDriver";

// A step that did not hold; Run turns it into the failure message.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Throws instead of returning a default, so a check in a scene without the flow machine fails with
// that reason. UntilState tests the instance itself first, because there a missing machine only
// means waiting on.
FsmEnumStatus CurrentState() {
    if (!T_FsmMgr::instance) throw Failure("the scene has no T_FsmMgr, so no game state");
    return T_FsmMgr::instance->GetCurrStatus();
}

}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, DriverOptions options)
    : engine_(engine), options_(std::move(options)) {
    // The listener holds this, so the destructor must remove it under the same key before log_ is
    // gone.
    engine::Debug::SetLogListener(
        kLogKey, [this](const std::string& text, const std::string&, engine::LogType t) {
            // Plain lines are kept as logged; other types get their type name in brackets in
            // front, and expect-log searches that prefix too.
            log_.push_back(
                t == engine::LogType::Log ? text : "[" + std::string(engine::LogTypeName(t)) + "] " + text);
        });
}

ScriptDriver::~ScriptDriver() {
    engine::Debug::RemoveLogListener(kLogKey);
}

// Each axis is scaled on its own, and y is flipped because the reference counts from the top and
// the screen from the bottom. On a 540 x 960 screen the point (270, 480) becomes (135, 960 - 240 =
// 720).
glm::vec2 ScriptDriver::ReferenceToScreen(glm::vec2 reference) {
    float w = static_cast<float>(engine::Screen::width());
    float h = static_cast<float>(engine::Screen::height());
    return {reference.x * w / kReferenceWidth, h - reference.y * h / kReferenceHeight};
}

// The log, both marks and quit_ belong to the driver and are not reset here, so a second call goes
// on from where the first left them.
ScriptDriver::Result ScriptDriver::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        try {
            Execute(c);
        } catch (const std::exception& e) {
            // A failed check, a missing object, or an error the game let escape a frame.
            return {1,
                    options_.scriptName + ":" + std::to_string(c.line) + ": " + c.source + ": " + e.what()};
        }
        if (quit_) break;
    }
    return {};
}

void ScriptDriver::Execute(const ScriptCommand& c) {
    using K = ScriptCommandKind;
    switch (c.kind) {
        case K::Frames:
        case K::Seconds:
            StepFrames(c.frames);
            break;
        case K::UntilState:
            UntilState(c);
            break;
        case K::UntilShown:
            UntilShown(c);
            break;
        case K::Tap:
            Tap(ScreenPointOf(Find(c.path)));
            break;
        case K::TapScreen:
            Tap(ReferenceToScreen(c.point));
            break;
        case K::TapWorld:
            Tap(WorldToScreen(c.point));
            break;
        case K::Drag: {
            // Both ends are worked out before the first frame of the drag, so a camera that moves
            // meanwhile does not shift the target.
            glm::vec2 from = ScreenPointOf(Find(c.path));
            Drag(from, WorldToScreen(c.point));
            break;
        }
        case K::Wheel:
            Wheel(ScreenPointOf(Find(c.path)), static_cast<float>(c.notches));
            break;
        case K::Key:
            PressKey(c.text);
            break;
        case K::Host:
            if (!engine::Host::SendMessage(c.path, c.method, c.text))
                throw Failure("no active object named " + c.path + " takes the method " + c.method);
            break;
        case K::Screenshot:
            Screenshot(c);
            break;
        case K::Dump:
            Dump(c);
            break;
        case K::ExpectState:
            ExpectState(c);
            break;
        case K::ExpectText:
            ExpectText(c);
            break;
        case K::ExpectLog:
            ExpectLog(c);
            break;
        case K::Quit:
            // Step throws once a quit is requested, so quit_ has to end the run before another
            // command can step.
            engine::Application::Quit();
            quit_ = true;
            break;
    }
}

void ScriptDriver::Step() {
    // Tested before the frame, so a quit the game asks for is noticed at the next Step; commands
    // that take no frame still run in between.
    if (engine::Application::quitRequested())
        throw Failure("the game quit by itself at frame " + std::to_string(engine::Time::frameCount()));
    engine_.Step();
}

void ScriptDriver::StepFrames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) Step();
}

engine::Scene& ScriptDriver::CurrentScene() const {
    engine::Scene* s = engine_.scene();
    if (!s) throw Failure("the engine has no scene");
    return *s;
}

// Gives a bad path a readable failure. UntilShown calls Resolve directly instead, since there the
// same error means "wait".
engine::GameObject* ScriptDriver::Find(const std::string& path) const {
    try {
        return ObjectPath::Resolve(CurrentScene(), path);
    } catch (const ObjectPath::Error& e) {
        throw Failure(std::string("path not found: ") + e.what());
    }
}

glm::vec2 ScriptDriver::ScreenPointOf(engine::GameObject* go) const {
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        // A screen opened in this frame is laid out only in the next one: lay it out now.
        engine::Canvas::ForceUpdateCanvases();
        // The centre of the rect is used, not the object's origin: x -100 with width 100 gives
        // local x -50. The transformed point is taken as screen pixels without going through a
        // camera.
        engine::Rect r = rt->rect();
        glm::vec3 p = go->transform().TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        return {p.x, p.y};
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw Failure("no main camera to place the world object " + go->name() + " on the screen");
    glm::vec3 p = cam->WorldToScreenPoint(go->transform().position());
    return {p.x, p.y};
}

glm::vec2 ScriptDriver::WorldToScreen(glm::vec2 world) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw Failure("no main camera (tagged MainCamera) to turn world points into screen points");
    // Script points have no depth, so they are placed on the plane z = 0.
    glm::vec3 p = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
}

void ScriptDriver::Tap(glm::vec2 p) {
    engine::Input::InjectMouseMove(p.x, p.y);
    engine::Input::InjectMouseDown(p.x, p.y);
    Step();
    engine::Input::InjectMouseUp(p.x, p.y);
    Step();
}

void ScriptDriver::PressKey(const std::string& name) {
    engine::Input::InjectKeyDown(name);
    Step();
    engine::Input::InjectKeyUp(name);
    Step();
}

void ScriptDriver::Drag(glm::vec2 from, glm::vec2 to) {
    engine::Input::InjectMouseMove(from.x, from.y);
    engine::Input::InjectMouseDown(from.x, from.y);
    Step();
    for (int i = 1; i <= kDragFrames; ++i) {
        // The cast keeps the division from being a whole-number one. From x 100 to x 200 the moves
        // go 110, 120 and so on up to 200, so the pointer is on the target one frame before the
        // release.
        glm::vec2 p = from + (to - from) * (static_cast<float>(i) / kDragFrames);
        engine::Input::InjectMouseMove(p.x, p.y);
        Step();
    }
    engine::Input::InjectMouseUp(to.x, to.y);
    Step();
}

void ScriptDriver::Wheel(glm::vec2 at, float notches) {
    engine::Input::InjectMouseMove(at.x, at.y);
    // Toward the player is down, which the wheel reports below 0.
    engine::Input::InjectMouseWheel(0, -notches);
    Step();
}

void ScriptDriver::UntilState(const ScriptCommand& c) {
    // A scene without the flow machine yet (the consent scene) is not in the state.
    for (int64_t i = 0;; ++i) {
        // Checked before the first step and after each one: a limit of 2 frames gives three checks
        // and two steps, and a state already reached costs no frame.
        if (T_FsmMgr::instance && CurrentState() == c.state) return;
        if (i >= c.frames) break;
        Step();
    }
    // If there is still no flow machine, CurrentState throws here and its message is the one
    // reported.
    throw Failure("the state is still " + engine::EnumName(CurrentState()) + " after " +
                  std::to_string(c.frames) + " frames, not " + engine::EnumName(c.state));
}

void ScriptDriver::UntilShown(const ScriptCommand& c) {
    for (int64_t i = 0;; ++i) {
        try {
            // Only ObjectPath::Error keeps the wait going; other exceptions pass through to Run
            // and end the script.
            if (ObjectPath::Resolve(CurrentScene(), c.path)) return;
        } catch (const ObjectPath::Error&) {
            // not there yet
        }
        if (i >= c.frames) break;
        Step();
    }
    throw Failure(c.path + " is still not shown after " + std::to_string(c.frames) + " frames");
}

void ScriptDriver::ExpectState(const ScriptCommand& c) const {
    FsmEnumStatus now = CurrentState();
    if (now != c.state)
        throw Failure("the state is " + engine::EnumName(now) + ", not " + engine::EnumName(c.state));
}

// Compares the whole text exactly, case and spaces included. A label on the object itself wins
// over labels below it.
void ScriptDriver::ExpectText(const ScriptCommand& c) const {
    engine::GameObject* go = Find(c.path);
    engine::TextGraphic* label = go->GetComponent<engine::TextGraphic>();
    if (!label) {
        // A button or a panel with one label inside stands for that label.
        std::vector<engine::TextGraphic*> inside = go->GetComponentsInChildren<engine::TextGraphic>(false);
        if (inside.empty()) throw Failure(c.path + " has no active label");
        // Taking the first of several would make the check depend on the order of the children.
        if (inside.size() > 1)
            throw Failure(c.path + " holds " + std::to_string(inside.size()) +
                          " labels; name the one to check");
        label = inside.front();
    }
    if (label->text() != c.text)
        throw Failure("the text of " + c.path + " is " + Quoted(label->text()) + ", not " + Quoted(c.text));
}

void ScriptDriver::ExpectLog(const ScriptCommand& c) {
    // With lines A, B, C, a match on B (index 1) moves the mark to 2, so a later search for A
    // fails. One line can satisfy only one expect-log, and a failed search leaves the mark alone.
    for (size_t i = expectMark_; i < log_.size(); ++i) {
        if (log_[i].find(c.text) != std::string::npos) {
            expectMark_ = i + 1;
            return;
        }
    }
    // A match leaves the mark at 1 or more, so 0 means nothing has matched yet.
    throw Failure("no line logged " + std::string(expectMark_ ? "since the last expect-log" : "so far") +
                  " contains " + Quoted(c.text));
}

std::string ScriptDriver::OutFile(const std::string& name, const std::string& ext) const {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(options_.outDir, ec);
    if (ec) throw Failure("cannot make the folder " + options_.outDir + ": " + ec.message());
    return (std::filesystem::path(options_.outDir) / (name + ext)).string();
}

void ScriptDriver::Screenshot(const ScriptCommand& c) {
    // Said in the log too: a browser test takes its own picture of the page then.
    engine::Debug::Log("driver: screenshot " + c.text);
    std::string path = OutFile(c.text, ".png");
    if (!engine::RenderSystem::For(CurrentScene()).SaveScreenshot(path))
        throw Failure("cannot write " + path);
}

void ScriptDriver::Dump(const ScriptCommand& c) {
    std::string path = OutFile(c.text, ".json");
    std::vector<std::string> lines(log_.begin() + static_cast<std::ptrdiff_t>(dumpMark_), log_.end());
    SceneDump::Json j = SceneDump::Build(CurrentScene(), lines);
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    // Log or object text may hold bytes that are not valid UTF-8; the replace handler substitutes
    // them, where the default one would throw.
    out << j.dump(2, ' ', false, SceneDump::Json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end.
    out.close();
    if (!out) throw Failure("cannot write " + path);
    // Moved only after a good write, so a failed dump does not use up its lines.
    dumpMark_ = log_.size();
}

}  // namespace rf
