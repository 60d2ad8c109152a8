/*
 * Turns raw sample buffers into stereo sound at a chosen level. Sources are added into a buffer,
 * filters and gain changes work on it in place, and the reverb returns a new buffer with the wet
 * signal. Levelling chains the parts: loudness is measured through two filters, the buffer is
 * scaled by the shortfall, and the limiter pulls the peaks back under the ceiling. Filter and
 * delay state lives in objects made inside a call, so nothing carries over to the next one. A loop
 * flag makes the buffer a circle whose end leads into its start.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace soundgen {

double MidiToHz(double midi) {
    // Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 Hz. Fractions of a step are
    // allowed.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double GainToDb(double g) {
    // Zero has no logarithm, so silence gets a floor of -200 dB instead of minus infinity.
    return g > 0 ? 20.0 * std::log10(g) : -200.0;
}

// Dividing by a0 once here lets Process run without a division per sample.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double fc, double q) {
    // fc has to stay between 0 and half of kRate: beyond 22050 Hz the sine, and with it alpha,
    // turns negative and the filter's output grows without bound.
    double w = kTwoPi * fc / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double fc, double q) {
    double w = kTwoPi * fc / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double fc, double q) {
    double w = kTwoPi * fc / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    // With alpha and -alpha on top the gain at fc is 1 whatever q is, so q sets the width and not
    // the level.
    return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighShelf(double fc, double q, double gainDb) {
    // a is the square root of the shelf's linear gain, hence 40 and not 20: for 4 dB a is 1.259,
    // and the top of the band is raised by a * a = 1.585.
    double a = std::pow(10.0, gainDb / 40.0);
    double w = kTwoPi * fc / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double sa = 2 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                  a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa, 2 * ((a - 1) - (a + 1) * c),
                  (a + 1) - (a - 1) * c - sa);
}

void PanGains(float pan, float& gl, float& gr) {
    // Maps -1..1 to an angle of 0..90 degrees. The sqrt(2) makes the centre exactly 1 on both
    // sides; hard left gives 1.414 and 0, so the summed power stays 2 throughout.
    double t = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
    gl = static_cast<float>(std::cos(t) * std::sqrt(2.0));
    gr = static_cast<float>(std::sin(t) * std::sqrt(2.0));
}

namespace {
// Where sample i of a source placed at offset lands, or -1 when it is cut.
long Target(long offset, size_t i, size_t n, bool wrap) {
    long t = offset + static_cast<long>(i);
    long len = static_cast<long>(n);
    // % keeps the sign of a negative left side, so len is added and the remainder taken again:
    // offset -3 in a buffer of 10 gives -3, then 7. n must not be 0.
    if (wrap) return ((t % len) + len) % len;
    return (t < 0 || t >= len) ? -1 : t;
}
}  // namespace

void MixInto(Stereo& dst, const Mono& src, long offset, float gain, float pan, bool wrap) {
    // An empty target would make Target divide by zero when wrapping.
    if (dst.size() == 0) return;
    float gl, gr;
    PanGains(pan, gl, gr);
    for (size_t i = 0; i < src.size(); ++i) {
        // Samples are added, so a wrapped source longer than dst folds over itself as often as
        // needed, and a negative offset without wrap drops the head of the source.
        long t = Target(offset, i, dst.size(), wrap);
        if (t < 0) continue;
        dst.l[static_cast<size_t>(t)] += src[i] * gain * gl;
        dst.r[static_cast<size_t>(t)] += src[i] * gain * gr;
    }
}

void MixInto(Stereo& dst, const Stereo& src, long offset, float gain, bool wrap) {
    if (dst.size() == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long t = Target(offset, i, dst.size(), wrap);
        if (t < 0) continue;
        dst.l[static_cast<size_t>(t)] += src.l[i] * gain;
        dst.r[static_cast<size_t>(t)] += src.r[i] * gain;
    }
}

namespace {

class Comb {
public:
    explicit Comb(size_t n) : buf_(n, 0.0f) {}
    float Process(float x, float feedback, float damp) {
        float out = buf_[idx_];
        // A one-pole low pass inside the feedback path: the higher damp is, the faster the treble
        // dies compared with the bass on each trip round the line.
        store_ = out * (1 - damp) + store_ * damp;
        buf_[idx_] = x + store_ * feedback;
        if (++idx_ == buf_.size()) idx_ = 0;
        return out;
    }

private:
    std::vector<float> buf_;
    size_t idx_ = 0;
    float store_ = 0;
};

class Allpass {
public:
    explicit Allpass(size_t n) : buf_(n, 0.0f) {}
    float Process(float x) {
        float b = buf_[idx_];
        // The value read has to be the old one, taken before this write. A single 1 comes out as
        // -1 at once, then as 1, 0.5, 0.25 at intervals of the line's length.
        buf_[idx_] = x + b * 0.5f;
        if (++idx_ == buf_.size()) idx_ = 0;
        return b - x;
    }

private:
    std::vector<float> buf_;
    size_t idx_ = 0;
};

struct Side {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;
    // Delay lengths are in samples; spread lengthens them all, so two sides fed the same input
    // answer differently.
    explicit Side(int spread) {
        for (int n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
            combs.emplace_back(static_cast<size_t>(n + spread));
        for (int n : {556, 441, 341, 225}) passes.emplace_back(static_cast<size_t>(n + spread));
    }
    float Process(float x, float feedback, float damp) {
        float acc = 0;
        // The combs run side by side on the same input and are summed; the allpasses then run one
        // after another on that sum.
        for (auto& c : combs) acc += c.Process(x, feedback, damp);
        for (auto& a : passes) acc = a.Process(acc);
        return acc;
    }
};

}  // namespace

Stereo Reverb(const Stereo& in, const ReverbSettings& s, bool loop) {
    Side left(0), right(23);
    // Room 0..1 becomes a feedback of 0.7..0.98, short of 1 so that the tail dies out; 0.8 gives
    // 0.924.
    const float feedback = static_cast<float>(s.room * 0.28 + 0.7);
    const float damp = static_cast<float>(s.damp * 0.4);
    // Width 1 keeps the sides apart (1 and 0); width 0 gives 0.5 and 0.5, which is the same signal
    // on both.
    const float wet1 = static_cast<float>(s.width / 2 + 0.5), wet2 = static_cast<float>((1 - s.width) / 2);
    const float inGain = 0.015f;
    // The output is as long as the input, so without a loop any tail beyond it is lost; the caller
    // has to leave room at the end.
    Stereo out(in.size());
    // The delay lines are not cleared between passes. The second pass overwrites the output of the
    // first, which served to fill them.
    const int passes = loop ? 2 : 1;
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < in.size(); ++i) {
            float x = (in.l[i] + in.r[i]) * inGain;
            float a = left.Process(x, feedback, damp);
            float b = right.Process(x, feedback, damp);
            out.l[i] = a * wet1 + b * wet2;
            out.r[i] = b * wet1 + a * wet2;
        }
    }
    return out;
}

void FilterStereo(Stereo& buf, const Biquad& proto, bool loop) {
    Biquad fl = proto, fr = proto;
    fl.Reset();
    fr.Reset();
    if (loop) {
        for (size_t i = 0; i < buf.size(); ++i) {
            // The result is dropped: this pass leaves the filters in the state they have at the
            // loop's end, ready for its start.
            fl.Process(buf.l[i]);
            fr.Process(buf.r[i]);
        }
    }
    for (size_t i = 0; i < buf.size(); ++i) {
        buf.l[i] = static_cast<float>(fl.Process(buf.l[i]));
        buf.r[i] = static_cast<float>(fr.Process(buf.r[i]));
    }
}

double IntegratedLoudness(const Stereo& buf) {
    // K-weighting: a +4 dB shelf above 1.5 kHz and a high pass at 38 Hz.
    Biquad shelfL = Biquad::HighShelf(1500.0, 0.7071, 4.0), shelfR = shelfL;
    Biquad hpL = Biquad::HighPass(38.0, 0.5), hpR = hpL;
    std::vector<double> power(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) {
        double l = hpL.Process(shelfL.Process(buf.l[i]));
        double r = hpR.Process(shelfR.Process(buf.r[i]));
        power[i] = l * l + r * r;
    }
    const size_t block = Samples(0.4), hop = Samples(0.1);
    std::vector<double> blocks;
    // Too short for one block, so the whole buffer counts as a single one, averaged over its own
    // length; silence at its end lowers the reading.
    if (buf.size() < block) {
        double sum = 0;
        for (double p : power) sum += p;
        if (!power.empty()) blocks.push_back(sum / static_cast<double>(power.size()));
    } else {
        // Blocks overlap by three quarters: one second gives 7 of them, starting at 0 to 26460. A
        // remainder shorter than a hop is not measured.
        for (size_t start = 0; start + block <= buf.size(); start += hop) {
            double sum = 0;
            for (size_t i = start; i < start + block; ++i) sum += power[i];
            blocks.push_back(sum / static_cast<double>(block));
        }
    }
    auto lufs = [](double ms) { return ms > 0 ? -0.691 + 10.0 * std::log10(ms) : -200.0; };
    // Averages power and not LUFS. With blocks at -20 and -40 the first mean is about -23, the
    // second gate lies at -33, the quiet block drops out and the result is -20.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                sum += b;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -200.0;
    return lufs(gatedMean(lufs(absolute) - 10.0));
}

float Peak(const Stereo& buf) {
    float p = 0;
    for (size_t i = 0; i < buf.size(); ++i) p = std::max({p, std::fabs(buf.l[i]), std::fabs(buf.r[i])});
    return p;
}

void Scale(Stereo& buf, float g) {
    for (size_t i = 0; i < buf.size(); ++i) {
        buf.l[i] *= g;
        buf.r[i] *= g;
    }
}

void Limit(Stereo& buf, float ceiling, bool loop) {
    const size_t n = buf.size();
    if (n == 0) return;
    const long hold = static_cast<long>(Samples(0.006));  // look-ahead and hold, each side
    const long half = hold / 2;                           // the smoothing, each side
    // Here hold is 265 and half is 132. Smoothing sample 0 reads held from strip index 265 on,
    // whose window starts at 0, so the strip is just long enough.
    const long pad = hold + half;
    // Gain each sample needs on its own, on a strip padded at both ends
    // (with the other end of a loop, with "no need" otherwise).
    const long len = static_cast<long>(n);
    std::vector<float> need(static_cast<size_t>(len + 2 * pad));
    for (long k = 0; k < len + 2 * pad; ++k) {
        long i = k - pad;
        float r = 1.0f;
        if (loop || (i >= 0 && i < len)) {
            // The pad can be longer than a short loop, so the index is wrapped in full and not
            // just shifted by len.
            size_t j = static_cast<size_t>(((i % len) + len) % len);
            float p = std::max(std::fabs(buf.l[j]), std::fabs(buf.r[j]));
            if (p > ceiling) r = ceiling / p;
        }
        need[static_cast<size_t>(k)] = r;
    }
    // Sliding minimum over [k - hold, k + hold].
    std::vector<float> held(need.size(), 1.0f);
    std::deque<long> q;
    const long total = static_cast<long>(need.size());
    for (long k = 0; k < total + hold; ++k) {
        if (k < total) {
            // The queue holds indices with rising need, the window's minimum in front. An older
            // entry that is no smaller can't be a minimum again once k is in, and dropping it
            // keeps the work linear.
            while (!q.empty() && need[static_cast<size_t>(q.back())] >= need[static_cast<size_t>(k)])
                q.pop_back();
            q.push_back(k);
        }
        // The window around centre is complete once k is hold further on, which is why the loop
        // runs hold steps past the strip.
        long centre = k - hold;
        while (!q.empty() && q.front() < centre - hold) q.pop_front();
        if (centre >= 0 && centre < total && !q.empty())
            held[static_cast<size_t>(centre)] = need[static_cast<size_t>(q.front())];
    }
    // Box average over [k - half, k + half]: every value in it is a minimum
    // over a window holding k, so the average never exceeds need[k].
    std::vector<double> prefix(need.size() + 1, 0.0);
    // Running sums make each average one subtraction; double keeps a long sum precise.
    for (size_t k = 0; k < held.size(); ++k) prefix[k + 1] = prefix[k] + held[k];
    for (long i = 0; i < len; ++i) {
        long k = i + pad;
        double avg = (prefix[static_cast<size_t>(k + half + 1)] - prefix[static_cast<size_t>(k - half)]) /
                     static_cast<double>(2 * half + 1);
        // Rounding in the sums could lift the average a hair above what the sample needs, so the
        // smaller one is taken.
        float g = static_cast<float>(std::min(avg, static_cast<double>(need[static_cast<size_t>(k)])));
        buf.l[static_cast<size_t>(i)] *= g;
        buf.r[static_cast<size_t>(i)] *= g;
    }
}

void NormalizeLoudness(Stereo& buf, double targetLufs, double ceilingDb, bool loop) {
    const float ceiling = static_cast<float>(DbToGain(ceilingDb));
    // Limiting takes loudness away again, so each round measures what is left to make up. The
    // limiter comes last: the ceiling holds even where the target can't be reached.
    for (int round = 0; round < 4; ++round) {
        double now = IntegratedLoudness(buf);
        // Silence measures -200, and scaling it to the target would ask for an enormous gain.
        if (now < -150) return;
        Scale(buf, static_cast<float>(DbToGain(targetLufs - now)));
        Limit(buf, ceiling, loop);
    }
}

void NormalizePeak(Stereo& buf, double peakDb) {
    float p = Peak(buf);
    if (p > 0) Scale(buf, static_cast<float>(DbToGain(peakDb) / p));
}

void TrimTail(Stereo& buf, double floorDb, double fadeSeconds) {
    // The floor is relative to the peak: -54 dB under a peak of 0.5 is about 0.001. In a silent
    // buffer it is 0, nothing is below it, and the length stays.
    const float floor = static_cast<float>(DbToGain(floorDb)) * Peak(buf);
    size_t end = buf.size();
    while (end > 0 && std::fabs(buf.l[end - 1]) < floor && std::fabs(buf.r[end - 1]) < floor) --end;
    buf.Resize(end);
    const size_t fade = std::min(end, Samples(fadeSeconds));
    for (size_t i = 0; i < fade; ++i) {
        // Counts back from the end, so the very last sample is multiplied by 0.
        float g = static_cast<float>(i) / static_cast<float>(fade);
        buf.l[end - 1 - i] *= g;
        buf.r[end - 1 - i] *= g;
    }
}

}  // namespace soundgen
