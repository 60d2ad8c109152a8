#pragma once
// The game's tuning constants. They are fixed in code: a new value is a new build.
#include <cstdint>

namespace rf {

struct GameCfgVo {
    // Power limit of atoms from the timed launch; the player's Update_MlMaxLv level is added.
    static constexpr int64_t MaxPowerAtom = 8;
    // Seconds of run time each Update_TimeLv level adds.
    static constexpr int64_t RongluTimeLenUpdateK = 1;
    // Base run time of a furnace, in seconds.
    static constexpr int64_t RongluTimeLen = 30;
    // A hero unlocks once the best result reaches this share of what the hero asks for.
    static constexpr float HeroUnlockK = 0.85f;
    // Gold for a brand-new smith.
    static constexpr int64_t InitGold = 2;
    // Whole seconds left when the last-seconds banner shows.
    static constexpr int32_t WarnningTime = 5;
    // Base gold of a sale; a random amount comes on top.
    static constexpr int32_t ReviewGold = 1;
    // A hero's next demand is the best ring already delivered times a factor in this range.
    static constexpr float MinMlPLus = 1.1f;
    static constexpr float MaxMlPLus = 1.3f;
};

}  // namespace rf
