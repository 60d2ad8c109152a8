/*
 * Turns text, seeds and integer cells into repeatable numbers: Mix64 scrambles the bits for both
 * the Rng sequence and CellRandom, ValueNoise blends four CellRandom corners, and Fbm sums
 * ValueNoise at rising frequency.
 */
#include "Noise.h"

#include <cmath>

namespace artgen {

uint64_t HashText(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Mix64(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

uint64_t Rng::Next() {
    s_ += 0x9E3779B97F4A7C15ull;
    return Mix64(s_);
}

float Rng::Uniform() {
    // Keeping the top 24 bits means the integer fits a float exactly, so the result cannot round
    // up to 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24);
}

int Rng::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n));
}

float CellRandom(int x, int y, uint32_t seed) {
    // The casts through uint32_t stop a negative y from sign-extending over the bits that hold x.
    uint64_t h = Mix64((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) ^ static_cast<uint32_t>(y) ^
                       (static_cast<uint64_t>(seed) * 0x2545F4914F6CDD1Dull));
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

float ValueNoise(glm::vec2 p, uint32_t seed) {
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    float fx = p.x - ix, fy = p.y - iy;
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    float a = CellRandom(ix, iy, seed), b = CellRandom(ix + 1, iy, seed);
    float c = CellRandom(ix, iy + 1, seed), d = CellRandom(ix + 1, iy + 1, seed);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

float Fbm(glm::vec2 p, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(p, seed + i * 101u) * amp;
        norm += amp;
        p *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the result in ValueNoise's range; it needs at least one
    // octave.
    return sum / norm;
}

}  // namespace artgen
