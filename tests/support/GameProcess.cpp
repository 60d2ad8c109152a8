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

int GameScriptRun::Play(const std::string& script, const std::string& name) {
    std::filesystem::path file = dir / (name + ".rf");
    std::ofstream(file) << script;
    std::string cmd = "cd '" + dir.string() + "' && " + env + " '" + RINGFORGE_APP_PATH + "' --headless --seed " +
                      std::to_string(seed) + " " + extra + " --data-dir '" + data.string() + "' --out '" +
                      shots.string() + "' --script '" + file.string() + "' >'" + (dir / (name + ".out")).string() +
                      "' 2>'" + (dir / (name + ".err")).string() + "'";
    int st = std::system(cmd.c_str());
    err = Slurp(dir / (name + ".err"));
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace rftest
