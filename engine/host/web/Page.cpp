// The page around the browser build (scripts/web/page/index.html): its title, and the
// player's folder, a file system kept in the browser's IndexedDB (mounted by
// scripts/web/page/pre.js before the game starts).
#include "engine/host/Page.h"

#include <emscripten.h>

namespace engine::page {

bool InPage() {
    return true;
}

void SetTitle(const std::string& title) {
    EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}

void PersistPlayerFiles() {
    // One write-through at a time; a save during one runs another after it.
    EM_ASM({
        if (Module.rfPersist) Module.rfPersist();
    });
}

void Ended(int exitCode) {
    EM_ASM({
        if (Module.rfEnded) Module.rfEnded($0);
    }, exitCode);
}

bool OpenTab(const std::string& url) {
    // The new tab gets no hold on the game's page.
    return EM_ASM_INT({
               var w = window.open(UTF8ToString($0), '_blank');
               if (!w) return 0;
               w.opener = null;
               return 1;
           },
                      url.c_str()) != 0;
}

}  // namespace engine::page
