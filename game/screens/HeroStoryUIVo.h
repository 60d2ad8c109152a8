#pragma once
// One chapter row of a hero's story list.
#include <string>

namespace rf {

struct HeroStoryUIVo {
    std::string title;
    std::string content;
    bool unlocked = false;
};

}  // namespace rf
