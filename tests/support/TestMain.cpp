// Every test program starts here: logs stay quiet unless asked for, and the
// player's data goes to a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("RINGFORGE_TEST_LOG")) engine::Debug::SetEchoToStderr(false);
    auto dir = std::filesystem::temp_directory_path() /
               ("ringforge-test-" + std::to_string(static_cast<long>(::getpid())));
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Application::SetDataPath(RINGFORGE_TEST_ASSETS);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}

// System libraries that keep what they parse or open for the life of the
// process (fontconfig's configuration, the desktop bus SDL talks to), which
// the leak checker would otherwise report at the exit of every test program.
// It sits beside main so that every test program links it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}
