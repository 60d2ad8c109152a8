// gallery: draws the interface widgets headless, one PNG per page, for a
// person to look at.
//     gallery [OUTPUT_DIR]
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Pages.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace {

// Draws one page in an engine of its own, so no objects carry over between pages. The scene has to
// be loaded before build, which creates objects in it, and the picture must be saved before
// Shutdown. A failed save still goes through the shutdown and reset.
bool Draw(const gallery::Page& page, const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.headless = true;
    o.windowWidth = 540;
    o.windowHeight = 960;
    engine::Engine eng(o);
    eng.LoadScene([] { return std::make_unique<engine::Scene>("Gallery"); });
    page.build();
    eng.RunFrames(page.frames);
    if (page.before) page.before();
    std::string path = (dir / page.file).string();
    bool ok = engine::RenderSystem::For(*eng.scene()).SaveScreenshot(path);
    eng.Shutdown();
    // The clock is static and outlives the engine, so it is reset for the next page.
    engine::Time::Reset();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // More than one argument, or a request for help, prints the usage and exits with 2.
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: gallery [OUTPUT_DIR]\n");
        return 2;
    }
    std::filesystem::path dir = argc == 2 ? argv[1] : RINGFORGE_GALLERY_DEFAULT_DIR;
    std::error_code ec;
    // With an error code this reports failure instead of throwing, and a directory that already
    // exists is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gallery: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // These process-wide settings are made before Draw creates the first engine.
    engine::Application::SetHeadless(true);
    engine::Application::SetDataPath(engine::Application::DefaultAssetsDir());
    engine::Application::SetPersistentDataPath(
        (std::filesystem::temp_directory_path() / "ringforge-gallery").string());
    // Keep this equal to the window size set in Draw.
    engine::Screen::SetSize(540, 960);
    int failed = 0;
    for (const gallery::Page& page : gallery::AllPages()) {
        // A failed page is counted and the rest are still drawn.
        if (!Draw(page, dir)) {
            std::fprintf(stderr, "gallery: could not draw %s\n", page.file.c_str());
            ++failed;
        } else {
            std::printf("%s\n", (dir / page.file).c_str());
        }
    }
    return failed ? 1 : 0;
}

// fontconfig keeps its parsed configuration for the life of the process,
// which the leak checker of a sanitized build would report at exit.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its exact unmangled name.
    return "leak:libfontconfig.so\n";
}
