/*
 * Writes the profiler's average frame rate to a label on each update.
 */
#include "game/screens/UICtrl_FPS.h"

#include <charconv>

#include "engine/ui/TextGraphic.h"
#include "framework/platform/ProfileMgr.h"

namespace rf {

std::string UICtrl_FPS::Format(float v) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 59.5 gives "59.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

void UICtrl_FPS::Update() {
    ProfileMgr* pm = ProfileMgr::instance;
    if (!pm || !fps) return;
    fps->SetText(Format(pm->avgFps));
}

}  // namespace rf
