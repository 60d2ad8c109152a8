#pragma once
// The rules that move gold and grade a ring, as plain functions: the
// settlement, the sale and the editor's upgrade buttons use them, and so does
// the campaign player, so both always follow the same rules.
#include <cstdint>

#include "engine/core/Random.h"
#include "game/services/ResultType.h"

namespace rf::economy {

// What one upgrade level costs; clearing a board gives every level back.
inline constexpr int32_t kUpgradeLevelPrice = 1;

// caught / asked for; no number when neither is there, an infinity when only
// the catch is.
float Ratio(int32_t has, int32_t need);

// The grade from the three ratios caught / asked for (plain, seal, slayer).
ResultType GradeRatios(float p, float pFML, float pLML);

// The grade of a run: what it caught against what was asked for.
ResultType GradeRun(int32_t hasML, int32_t needML, int32_t hasFML, int32_t needFML, int32_t hasLML,
                    int32_t needLML);

// A sale's gold for a hero of level `heroLv`: the base sale gold and a random
// whole amount from 1 to heroLv - 1 on top (1 for a hero of level 2 or less).
int32_t DrawSaleReward(int32_t heroLv, engine::RandomStream& rng);
// The same from the game's shared random source.
int32_t DrawSaleReward(int32_t heroLv);

}  // namespace rf::economy
