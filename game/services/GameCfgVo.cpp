#include "game/services/GameCfgVo.h"

namespace rf {

// A demand may never shrink below the best ring already delivered.
static_assert(GameCfgVo::MinMlPLus >= 1.0f && GameCfgVo::MinMlPLus <= GameCfgVo::MaxMlPLus);
static_assert(GameCfgVo::HeroUnlockK > 0.0f && GameCfgVo::HeroUnlockK <= 1.0f);
static_assert(GameCfgVo::WarnningTime < GameCfgVo::RongluTimeLen);

}  // namespace rf
