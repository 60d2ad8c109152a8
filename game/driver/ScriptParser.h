#pragma once
// Reads a driver script: one command a line, "#" at the start of a word
// begins a comment, blank lines are skipped. Words are split at spaces; a
// word in double quotes may hold spaces ("Main Camera"), with \" \\ and \n
// inside. A trailing TEXT argument (host, expect-text, expect-log) is the
// rest of the line as written (quotes in it are plain characters, so JSON
// passes as it is), or what the quotes hold when it is one quoted word; a
// "#" starting a word outside quotes still ends it.
//
// Every line is checked before anything runs, so a typo late in a long
// script costs nothing: the result lists every bad line.
#include <string>
#include <vector>

#include "game/driver/ScriptCommand.h"

namespace rf {

class ScriptParser {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr double kDefaultUntilSeconds = 10.0;
    // A number in a script is at most this large (either sign); more is a usage error.
    static constexpr double kMaxNumber = 1e9;
    // Waits and runs are at most a day of play.
    static constexpr double kMaxSeconds = 86400.0;

    struct Error {
        int line = 0;
        std::string message;
    };
    struct Result {
        std::vector<ScriptCommand> commands;
        std::vector<Error> errors;
        bool ok() const { return errors.empty(); }
    };

    static Result Parse(const std::string& text);
    // Seconds of virtual time as whole frames (rounded to the nearest).
    static int64_t SecondsToFrames(double seconds);
};

}  // namespace rf
