/*
 * Supplies the asset and data directories and runs the callbacks due at quit. Listeners sit in a
 * map ordered by a rising token, so they run in the order they were added.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace engine {

namespace {
std::map<int, std::function<void()>>& QuitListeners() {
    static std::map<int, std::function<void()>> m;
    return m;
}
int nextQuitToken = 1;
}  // namespace

void Application::SetPersistentDataPath(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    dataDir_ = dir;
}

std::string Application::DefaultAssetsDir() {
#ifdef RINGFORGE_DEFAULT_ASSETS
    return RINGFORGE_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

std::string Application::GeneratedAssetsDir() {
#ifdef RINGFORGE_GENERATED_ASSETS
    return RINGFORGE_GENERATED_ASSETS;
#else
    return "";
#endif
}

std::string Application::DefaultDataDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/ringforge";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/ringforge";
    return "./ringforge-data";
}

int Application::AddQuitListener(std::function<void()> fn) {
    int t = nextQuitToken++;
    QuitListeners()[t] = std::move(fn);
    return t;
}

void Application::RemoveQuitListener(int token) { QuitListeners().erase(token); }

void Application::RunQuitListeners() {
    // Working on a copy lets a listener add or remove listeners without upsetting the loop; such
    // changes do not affect the current run.
    auto copy = QuitListeners();
    for (auto& [t, fn] : copy) fn();
}

}  // namespace engine
