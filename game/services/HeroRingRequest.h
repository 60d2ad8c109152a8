#pragma once
// What a hero asks for on one visit.
#include <cstdint>
#include <string>

namespace rf {

struct HeroRingRequest {
    std::string talk;
    int32_t ML = 0;
    int32_t FML = 0;
    int32_t LML = 0;
};

}  // namespace rf
