#pragma once
// The one seeded random source of the game. Its mapping from the generator's
// words to ranges is our own, so a seed gives the same game on every library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }
    // [0, 1]
    static float value();
    // [min, max] for floats, [min, max) for integers (max <= min gives min).
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static uint32_t NextU32();

private:
    static inline std::mt19937 gen_{20261223u};
    static inline uint64_t seed_ = 20261223u;
};

}  // namespace engine
