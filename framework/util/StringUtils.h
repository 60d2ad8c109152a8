#pragma once
// Text helpers for numbers shown to the player.
#include <cstdint>
#include <string>

namespace rf {

class StringUtils {
public:
    // Large counts in short form: 999 stays "999", 1500 is "1.5K", then M, B, T,
    // always with one decimal (computed in single precision, half away from zero).
    static std::string GetNumberStr(int64_t p);
};

}  // namespace rf
