/*
 * Builds driver scripts and runs the game on them through the shell, keeping script, output and
 * errors under one name in the test's folder.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rftest {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Card 0 needs no scrolling; card 2 adds "wheel UI_Heros/txtSwipeHint 2" and a second's wait
// before UIItem_Hero[2] is tapped.
std::string ReturningPlayerToEditor(int card) {
    const std::string n = std::to_string(card);
    std::string s =
        "frames 2\nuntil-state Login 10\nseconds 3\ntap UI_Welcome/btnClick\nuntil-state Hero\nframes 10\n";
    if (card > 0) s += "wheel UI_Heros/txtSwipeHint " + n + "\nseconds 1\n";
    return s + "tap UIItem_Hero[" + n +
           "]/btnClick\nuntil-state MissionInfo\nframes 5\ntap UI_MissionInfo/btnStart\nuntil-state Editor\nframes 10\n";
}

int GameScriptRun::Play(const std::string& script, const std::string& name) {
    std::filesystem::path file = dir / (name + ".rf");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(file) << script;
    std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + RINGFORGE_APP_PATH + "' --headless --seed " +
                      std::to_string(seed) + " " + extra + " --data-dir '" + data.string() + "' --out '" +
                      shots.string() + "' --script '" + file.string() + "' >'" + (dir / (name + ".out")).string() +
                      "' 2>'" + (dir / (name + ".err")).string() + "'";
    // The result is a wait status, not the exit code: on Linux, exit code 3 arrives as 768.
    int st = std::system(cmd.c_str());
    err = Slurp(dir / (name + ".err"));
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace rftest
