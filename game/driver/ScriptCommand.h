#pragma once
// One line of a driver script, checked and ready to run.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "game/screens/FsmEnums.h"

namespace rf {

enum class ScriptCommandKind {
    Frames,       // frames N
    Seconds,      // seconds S (as whole frames)
    UntilState,   // until-state STATE [S]
    UntilShown,   // until-shown PATH [S]
    Tap,          // tap PATH
    TapScreen,    // tap-screen X Y (reference pixels, from the top left)
    TapWorld,     // tap-world X Y
    Drag,         // drag PATH X Y (to world X Y)
    Wheel,        // wheel PATH N (notches toward the player; negative: away)
    Key,          // key NAME (an SDL key name)
    Host,         // host OBJECT METHOD [TEXT]
    Screenshot,   // screenshot NAME
    Dump,         // dump NAME
    ExpectState,  // expect-state STATE
    ExpectText,   // expect-text PATH TEXT
    ExpectLog,    // expect-log TEXT
    Quit,         // quit
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Frames;
    int line = 0;        // from 1
    std::string source;  // the line as written, without its comment
    int64_t frames = 0;  // frames, seconds, until-state and until-shown (their limit)
    FsmEnumStatus state = FsmEnumStatus::Zero;
    std::string path;       // tap, drag, wheel, expect-text; the object of host
    std::string method;     // host
    std::string text;       // host, expect-text, expect-log; the file name of screenshot and dump; the key
    glm::vec2 point{0.0f};  // tap-screen, tap-world, drag
    double notches = 0;     // wheel
};

}  // namespace rf
