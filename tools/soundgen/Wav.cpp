/*
 * Builds a whole WAV image in memory, header first and then interleaved left and right samples,
 * and writes it to disk in one call. One seeded generator feeds the dither of both channels, so
 * changing the order of draws changes the output.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Clamping comes before the cast because dither can push full scale over: 1.0 with d = 0.6 rounds
// to 32768, held at 32767.
int16_t ToPcm(float x, Rng& rng) {
    double d = (rng.Uniform() - rng.Uniform());  // triangular, one step wide each way
    double v = std::round(static_cast<double>(x) * 32767.0 + d);
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}
}  // namespace

void WriteWav(const std::string& path, const Stereo& buf, uint64_t ditherSeed) {
    const uint32_t channels = 2, bits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(buf.size() * channels * bits / 8);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, kRate);
    Put32(s, kRate * channels * bits / 8);
    Put16(s, static_cast<uint16_t>(channels * bits / 8));
    Put16(s, static_cast<uint16_t>(bits));
    s += "data";
    Put32(s, dataBytes);
    Rng rng(ditherSeed);
    for (size_t i = 0; i < buf.size(); ++i) {
        // The unsigned cast keeps the two's complement bits: -1 is stored as ff ff.
        Put16(s, static_cast<uint16_t>(ToPcm(buf.l[i], rng)));
        Put16(s, static_cast<uint16_t>(ToPcm(buf.r[i], rng)));
    }
    // Binary mode stops Windows from expanding 0x0a bytes in the samples.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace soundgen
