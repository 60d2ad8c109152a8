#pragma once
// One card of the hero roster. Rows are shared between the roster and its
// cards, so the status a card works out is the one its tap reads.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/screens/HeroStatus.h"
#include "game/services/RingDataDBVo.h"

namespace rf {

struct Vo_Hero {
    std::string id;
    HeroStatus status = HeroStatus::Lock;  // written by the card that shows the row
    int32_t lv = 0;
    std::string name;
    std::string heroiconPath;
    float shenglvSrc = 0;         // success rate without a ring
    float shenglvUp = 0;          // rise given by the hero's last ring
    float fenchengUp = 0;         // share rise given by the hero's last ring
    std::string dixiachengLevel;  // the stage the hero's quest leads to
    std::string ringIconPath;
    std::optional<RingDataDBVo> ringData;  // the hero's last ring; none when none
    bool debuging = false;
    std::string talk;
};

using Vo_HeroPtr = std::shared_ptr<Vo_Hero>;

}  // namespace rf
