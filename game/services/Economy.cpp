#include "game/services/Economy.h"

#include <limits>

#include "game/services/GameCfgVo.h"

namespace rf::economy {

float Ratio(int32_t has, int32_t need) {
    // Spelled out rather than left to a division by zero.
    if (need == 0) {
        if (has == 0) return std::numeric_limits<float>::quiet_NaN();
        return has > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(has) / static_cast<float>(need);
}

ResultType GradeRatios(float p, float pFML, float pLML) {
    // A kind that was not asked for gives infinity or no number, and neither
    // is below 1: only a real shortfall fails the run.
    if (pFML < 1 || p < 1 || pLML < 1) return ResultType::Fail;
    if (p > 2) return ResultType::Perfect;
    if (p > 1.5f) return ResultType::More;
    if (p >= 1) return ResultType::OK;
    return ResultType::Fail;  // no plain light asked for and none caught
}

ResultType GradeRun(int32_t hasML, int32_t needML, int32_t hasFML, int32_t needFML, int32_t hasLML,
                    int32_t needLML) {
    return GradeRatios(Ratio(hasML, needML), Ratio(hasFML, needFML), Ratio(hasLML, needLML));
}

namespace {
template <class Draw>
int32_t Reward(int32_t heroLv, Draw draw) {
    // A range of 1 to 1 (a hero of level 2 or less) gives its minimum.
    return GameCfgVo::ReviewGold + draw(1, heroLv);
}
}  // namespace

int32_t DrawSaleReward(int32_t heroLv, engine::RandomStream& rng) {
    return Reward(heroLv, [&](int lo, int hi) { return rng.Range(lo, hi); });
}

int32_t DrawSaleReward(int32_t heroLv) {
    return Reward(heroLv, [](int lo, int hi) { return engine::Random::Range(lo, hi); });
}

}  // namespace rf::economy
