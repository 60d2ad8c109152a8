#pragma once
// A hero together with the player's progress with that hero.
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/HeroDataCfgVo.h"
#include "game/services/HeroStory.h"

namespace rf {

struct HeroDataVoWithRecord : HeroDataCfgVo {
    HeroDataVoWithRecord() = default;
    explicit HeroDataVoWithRecord(const HeroDataCfgVo& row) : HeroDataCfgVo(row) {}

    std::string ringId;            // the last ring given to the hero; empty when none
    int32_t unlockStoryIdx = -1;   // last unlocked chapter; -1 when none
    std::string talk;              // one line, drawn when the record was made
    std::vector<HeroStory> story;  // chapters in reading order

    bool IsFinishAllStory() const { return unlockStoryIdx >= static_cast<int32_t>(story.size()) - 1; }
};

}  // namespace rf
