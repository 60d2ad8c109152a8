// No page around the desktop game: the files are on disk once written.
#include "engine/host/Page.h"

namespace engine::page {

bool InPage() {
    return false;
}

void SetTitle(const std::string&) {}

void PersistPlayerFiles() {}

void Ended(int) {}

bool OpenTab(const std::string&) {
    return false;
}

}  // namespace engine::page
