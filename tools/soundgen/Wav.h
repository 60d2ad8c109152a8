#pragma once
// Writes 16-bit PCM WAV files.
#include <cstdint>
#include <string>

#include "Dsp.h"

namespace soundgen {

// Stereo at 44.1 kHz, with a little triangular dither (seeded, so repeatable).
// Throws std::runtime_error when the file cannot be written.
void WriteWav(const std::string& path, const Stereo& buf, uint64_t ditherSeed);

}  // namespace soundgen
