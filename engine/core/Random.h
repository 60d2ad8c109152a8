#pragma once
// Seeded random sources. RandomStream is one stream of its own (a furnace run
// keeps one, so nothing else can change its course); Random is the game's one
// shared source. The mapping from the generator's words to ranges is our own,
// so a seed gives the same numbers on every library.
#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 20261223u) { Seed(seed); }

    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }
    uint32_t NextU32() { return static_cast<uint32_t>(gen_()); }
    // [0, 1]
    float value() { return static_cast<float>(NextU32() / 4294967295.0); }
    // [min, max] for floats, [min, max) for integers (max <= min gives min).
    float Range(float min, float max) { return min + (max - min) * value(); }
    int Range(int min, int maxExclusive);

private:
    std::mt19937 gen_;
    uint64_t seed_ = 0;
};

class Random {
public:
    static void InitState(uint64_t seed) { stream_.Seed(seed); }
    static uint64_t seed() { return stream_.seed(); }
    static float value() { return stream_.value(); }
    static float Range(float min, float max) { return stream_.Range(min, max); }
    static int Range(int min, int maxExclusive) { return stream_.Range(min, maxExclusive); }
    static uint32_t NextU32() { return stream_.NextU32(); }

private:
    static inline RandomStream stream_{20261223u};
};

}  // namespace engine
