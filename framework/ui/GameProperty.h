#pragma once

namespace rf {

// Player-facing switches shared by the screens.
struct GameProperty {
    // Music muted: every screen applies it when it is shown.
    static inline bool isMusicMute = false;
};

}  // namespace rf
