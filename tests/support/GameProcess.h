#pragma once
// The real game program run on a script, as the whole-game tests drive it:
// headless, on a save folder of the test's, with its output kept beside it.
#include <filesystem>
#include <string>
#include <utility>

namespace rftest {

// A driver script for a returning player (consent given, save present): from
// the start to the editor of the roster's card `card` (the wheel brings a
// later card into view), past the mission screen.
std::string ReturningPlayerToEditor(int card);

// A whole file as text ("" when it cannot be read).
std::string Slurp(const std::filesystem::path& p);

struct GameScriptRun {
    GameScriptRun(std::filesystem::path dir, std::filesystem::path data, std::filesystem::path shots)
        : dir(std::move(dir)), data(std::move(data)), shots(std::move(shots)) {}

    std::filesystem::path dir;    // the test's folder: scripts and output go here
    std::filesystem::path data;   // --data-dir (the save)
    std::filesystem::path shots;  // --out (dumps and screenshots)
    std::string env = "LANGUAGE=zh_CN";  // put before the command
    int seed = 7;
    std::string extra;  // more options

    // Writes DIR/NAME.rf, runs it and returns the exit code (-1 when the
    // program did not end by itself); its stderr lands in `err`.
    int Play(const std::string& script, const std::string& name);
    std::string err;
};

}  // namespace rftest
