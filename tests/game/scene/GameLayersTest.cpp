// The game's modules form a stack: each may include the modules below it and
// never one above it. The check reads the include lines of every file under
// game/ and lists each upward include as file:line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top to bottom.
const std::vector<std::string> kStack = {"campaign", "scene",   "driver",   "flow",
                                         "screens",  "furnace", "services", "presentation"};

int Rank(const std::string& module) {
    for (size_t i = 0; i < kStack.size(); ++i)
        if (kStack[i] == module) return static_cast<int>(i);
    return -1;
}

// "game/<module>/..." -> module, or empty.
std::string ModuleOf(const std::string& path) {
    static const std::regex re(R"(^game/([A-Za-z_]+)/)");
    std::smatch m;
    return std::regex_search(path, m, re) ? m[1].str() : std::string();
}

// Upward includes and files in no known module under root/game, as "file:line: text".
std::vector<std::string> LayerFaults(const fs::path& root) {
    static const std::regex inc(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
    std::vector<std::string> faults;
    for (const auto& e : fs::recursive_directory_iterator(root / "game")) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(e.path(), root).generic_string();
        const std::string mod = ModuleOf(rel);
        const int from = Rank(mod);
        if (from < 0) {
            faults.push_back(rel + ": in no module of the stack");
            continue;
        }
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, inc)) continue;
            const std::string target = ModuleOf(m[1].str());
            const int to = Rank(target);
            if (to < 0 || to < from)
                faults.push_back(rel + ":" + std::to_string(n) + ": " + mod + " includes " + m[1].str());
        }
    }
    return faults;
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += "  " + x + "\n";
    return s;
}

TEST(GameLayersTest, NoModuleIncludesAModuleAboveIt) {
    const auto faults = LayerFaults(RINGFORGE_TEST_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << "includes against the stack (campaign > scene > driver > flow > screens > "
                                   "furnace > services > presentation):\n"
                                << Join(faults);
}

// The check itself, on a small tree: a downward and a same-module include
// pass; an upward include and a file outside the stack are named with
// their line.
TEST(GameLayersTest, TheCheckNamesUpwardIncludesWithTheirLine) {
    const fs::path root = fs::temp_directory_path() / ("game_layers_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("game/flow/Ok.cpp", "#include \"game/flow/Ok.h\"\n#include \"game/furnace/A.h\"\n#include <vector>\n");
    write("game/furnace/Up.cpp", "// first\n#include \"game/furnace/A.h\"\n  #include \"game/screens/B.h\"\n");
    write("game/stray/C.h", "#pragma once\n");
    const auto faults = LayerFaults(root);
    fs::remove_all(root);
    ASSERT_EQ(faults.size(), 2u) << Join(faults);
    std::vector<std::string> want = {"game/furnace/Up.cpp:3: furnace includes game/screens/B.h",
                                     "game/stray/C.h: in no module of the stack"};
    for (const auto& w : want)
        EXPECT_NE(std::find(faults.begin(), faults.end(), w), faults.end()) << w << "\n" << Join(faults);
}

}  // namespace
