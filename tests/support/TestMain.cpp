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
