#pragma once
// Repeatable randomness: hashes of names and coordinates, value noise.
// Everything here depends only on its arguments, so the art comes out the
// same on every build.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace artgen {

// FNV-1a of the text: the seed a table row's look grows from.
uint64_t HashText(const std::string& s);
uint64_t Mix64(uint64_t x);

// A small sequence of numbers from a seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(Mix64(seed + 0x9E3779B97F4A7C15ull)) {}
    uint64_t Next();
    float Uniform();  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    int Below(int n);  // [0, n)

private:
    uint64_t s_;
};

// Smooth value noise in [0, 1] and its sum over octaves.
float ValueNoise(glm::vec2 p, uint32_t seed);
float Fbm(glm::vec2 p, uint32_t seed, int octaves = 4);
// A number in [0, 1) for an integer cell.
float CellRandom(int x, int y, uint32_t seed);

}  // namespace artgen
