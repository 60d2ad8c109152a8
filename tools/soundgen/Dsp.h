#pragma once
// The small signal kit the sounds are made with: buffers, noise, filters,
// a reverb, loudness and a limiter. Everything is deterministic: the same
// program writes the same samples on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
    std::vector<float> l, r;
    Stereo() = default;
    explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    size_t size() const { return l.size(); }
    void Resize(size_t n) {
        l.resize(n, 0.0f);
        r.resize(n, 0.0f);
    }
};

// xorshift64*: our own noise, so no library's generator decides the sound.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
        if (s_ == 0) s_ = 1;
    }
    uint32_t Next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    double Uniform() { return Next() / 4294967296.0; }  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }  // [-1, 1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }

private:
    uint64_t s_;
};

double MidiToHz(double midi);
double DbToGain(double db);
double GainToDb(double g);
inline size_t Samples(double seconds) {
    return static_cast<size_t>(seconds * kRate + 0.5);
}

// RBJ biquad, transposed direct form II.
class Biquad {
public:
    static Biquad LowPass(double fc, double q = 0.7071);
    static Biquad HighPass(double fc, double q = 0.7071);
    static Biquad BandPass(double fc, double q);
    static Biquad HighShelf(double fc, double q, double gainDb);
    double Process(double x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0; }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0, z2_ = 0;
};

// Equal-power pan: -1 left, 0 centre, +1 right.
void PanGains(float pan, float& gl, float& gr);
// Adds src into dst at offset. With wrap, what runs past either end comes in
// at the other (loops); without, it is cut.
void MixInto(Stereo& dst, const Mono& src, long offset, float gain, float pan, bool wrap);
void MixInto(Stereo& dst, const Stereo& src, long offset, float gain, bool wrap);

// A Schroeder-Moorer room (eight combs, four allpasses a side).
struct ReverbSettings {
    double room = 0.8;   // 0..1, longer tail
    double damp = 0.35;  // 0..1, darker tail
    double width = 1.0;
};
// The reverberated signal alone. For a loop the buffer is run twice and the
// second pass kept, so the tail of the end rings on into the start.
Stereo Reverb(const Stereo& in, const ReverbSettings& s, bool loop);

// Applies a biquad per channel; a loop is run twice so it joins without a step.
void FilterStereo(Stereo& buf, const Biquad& proto, bool loop);

// Integrated loudness (LUFS) with the K-weighting and both gates.
double IntegratedLoudness(const Stereo& buf);
float Peak(const Stereo& buf);
void Scale(Stereo& buf, float g);
// A smooth look-ahead gain that keeps every sample within ceiling (linear).
void Limit(Stereo& buf, float ceiling, bool loop);
// Gain to the target loudness, limited to the ceiling (dBFS), a few rounds.
void NormalizeLoudness(Stereo& buf, double targetLufs, double ceilingDb, bool loop);
void NormalizePeak(Stereo& buf, double peakDb);
// Cuts the silent end (below floorDb) and fades the last few milliseconds.
void TrimTail(Stereo& buf, double floorDb, double fadeSeconds);

}  // namespace soundgen
