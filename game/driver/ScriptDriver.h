#pragma once
// Plays a checked script against whatever scene the engine has, frame by
// frame on the virtual clock. Objects are looked up in the current scene at
// each command, so a script goes on across scene switches.
//
// Input goes in as the mouse, as a player's would: a tap presses in one
// frame and releases in the next (two frames); a drag presses on the
// object, moves to the target over ten frames and releases in the frame
// after (twelve frames). The other commands take no frame.
//
// expect-log looks for a line containing its text among the lines logged
// after the line the previous expect-log matched (from the start of the run
// for the first one), so a row of them also checks their order.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/driver/ScriptCommand.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace rf {

struct DriverOptions {
    std::string scriptName = "script";  // names the script in failure messages
    std::string outDir = "shots";       // where screenshot and dump write
};

class ScriptDriver {
public:
    static constexpr int kDragFrames = 10;
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    struct Result {
        int exitCode = 0;     // 0 the script ran to its end (or quit), 1 a step failed
        std::string message;  // why it failed: "script:line: command: reason"
    };

    ScriptDriver(engine::Engine& engine, DriverOptions options);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Runs the commands in order and stops at the first that fails or at quit.
    Result Run(const std::vector<ScriptCommand>& commands);
    // The script ended with quit: the caller runs the quit step.
    bool quitCalled() const { return quit_; }
    // Every line logged while the driver lives, as the log shows them.
    const std::vector<std::string>& log() const { return log_; }

    // A point of the 1080 x 1920 reference, from the top left, in screen pixels.
    static glm::vec2 ReferenceToScreen(glm::vec2 reference);

private:
    void Execute(const ScriptCommand& c);
    void Step();
    void StepFrames(int64_t n);
    engine::Scene& CurrentScene() const;
    engine::GameObject* Find(const std::string& path) const;
    glm::vec2 ScreenPointOf(engine::GameObject* go) const;
    glm::vec2 WorldToScreen(glm::vec2 world) const;
    void Tap(glm::vec2 screen);
    void Drag(glm::vec2 from, glm::vec2 to);
    // The mouse over the point, the wheel turned by that many notches toward the player (one frame).
    void Wheel(glm::vec2 at, float notches);
    // Press and release (two frames) of a key, by its SDL name.
    void PressKey(const std::string& name);
    std::string OutFile(const std::string& name, const std::string& ext) const;

    void UntilState(const ScriptCommand& c);
    void UntilShown(const ScriptCommand& c);
    void ExpectState(const ScriptCommand& c) const;
    void ExpectText(const ScriptCommand& c) const;
    void ExpectLog(const ScriptCommand& c);
    void Screenshot(const ScriptCommand& c);
    void Dump(const ScriptCommand& c);

    engine::Engine& engine_;
    DriverOptions options_;
    std::vector<std::string> log_;
    size_t dumpMark_ = 0;    // the first line the next dump writes
    size_t expectMark_ = 0;  // the first line the next expect-log reads
    bool quit_ = false;
};

}  // namespace rf
