// Driver scripts: any text is commands or usage errors, and every command
// that passes holds numbers in range.
#include "FuzzSupport.h"
#include "game/driver/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    rf::ScriptParser::Result r = rf::ScriptParser::Parse(fuzz::Text(data, size));
    const int64_t most = rf::ScriptParser::SecondsToFrames(rf::ScriptParser::kMaxSeconds);
    for (const rf::ScriptCommand& c : r.commands)
        if (c.frames < 0 || c.frames > most)
            fuzz::Broken("a command runs out of range: " + std::to_string(c.frames));
    return 0;
}
