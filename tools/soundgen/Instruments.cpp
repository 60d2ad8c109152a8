/*
 * Computes instrument notes sample by sample and returns each as a new buffer. Most voices share
 * one scheme: time comes from the sample index, a short attack ramp avoids a click, exponentials
 * shape the decay, and a last fade brings the end to zero. Voices that take a held length return a
 * longer buffer, with room for the release. Noise is drawn from a generator made inside the call,
 * so equal arguments give equal samples. The table of saw waves is what stays between calls, and
 * the pad reads its oscillators from it.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace soundgen {

namespace {

// Every note ends on silence, whatever cut it.
void FadeOut(Mono& m, double seconds) {
    const size_t n = std::min(m.size(), Samples(seconds));
    // i counts back from the end, so the last sample becomes exactly 0. An empty buffer gives n =
    // 0 and is left alone.
    for (size_t i = 0; i < n; ++i) m[m.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// A fast attack without a click.
double Attack(double t, double seconds) {
    // Tested first, so a length of 0 means full level at once and no division by zero.
    if (t >= seconds) return 1.0;
    double x = t / seconds;
    return x * x * (3 - 2 * x);
}

double Release(double t, double start, double seconds) {
    // Full level up to start, then down to 37% after each further stretch of seconds. It does not
    // reach zero, which is why callers fade as well.
    return t <= start ? 1.0 : std::exp(-(t - start) / seconds);
}

// The strongest modulation index that keeps an FM pair below the top of the band.
double SafeIndex(double hz, double ratio, double index) {
    // Takes the highest sideband that counts to be hz * (1 + ratio * (index + 1)) and solves for
    // 16000 Hz. At 2000 Hz with ratio 3 the limit is 1.33, so an index of 2 is cut to that; for
    // very high notes it falls to 0, a plain sine.
    double limit = (16000.0 / hz - 1.0) / ratio - 1.0;
    return std::clamp(std::min(index, limit), 0.0, index);
}

// One cycle of a soft saw with `harmonics` partials (rolled off a little faster than a saw).
const std::vector<float>& SawTable(int harmonics) {
    // A map's entries don't move when others are added, so returned references stay valid. There
    // is no lock, so calls that may add a table must not run at the same time.
    static std::map<int, std::vector<float>> tables;
    auto it = tables.find(harmonics);
    if (it != tables.end()) return it->second;
    constexpr int kSize = 4096;
    std::vector<float> t(kSize + 1);
    double peak = 0;
    std::vector<double> acc(kSize, 0.0);
    // harmonics must be at least 1, or the table stays empty and its peak of 0 is divided by
    // below.
    for (int h = 1; h <= harmonics; ++h) {
        double amp = 1.0 / std::pow(h, 1.25);
        for (int k = 0; k < kSize; ++k) acc[k] += amp * std::sin(kTwoPi * h * k / kSize);
    }
    for (double v : acc) peak = std::max(peak, std::fabs(v));
    // Scaled to a peak of 1, so tables with few and many partials play at a like level.
    for (int k = 0; k < kSize; ++k) t[k] = static_cast<float>(acc[k] / peak);
    // A copy of the first value after the last lets Lookup blend across the seam without wrapping
    // its index.
    t[kSize] = t[0];
    return tables.emplace(harmonics, std::move(t)).first->second;
}

float Lookup(const std::vector<float>& table, double phase) {
    // phase must lie in [0, 1). A phase of 1 would put i on the extra last entry and read one past
    // the table.
    double pos = phase * static_cast<double>(table.size() - 1);
    size_t i = static_cast<size_t>(pos);
    double f = pos - static_cast<double>(i);
    return static_cast<float>(table[i] + (table[i + 1] - table[i]) * f);
}

}  // namespace

// A plucked string: a burst of noise circles in a line about one period long, and on each trip a
// soft low pass dulls it, an allpass fine-tunes the delay and rho takes some level away. hz and
// t60 must be above zero.
Mono Pluck(double hz, double ring, double vel, double brightness, double t60, uint64_t seed) {
    const size_t n = Samples(ring);
    Mono out(n, 0.0f);
    // The loop filter is a weighted average of this and the last sample;
    // its delay (s samples) and an allpass make up the fraction of the period.
    const double s = 0.5 - 0.25 * std::clamp(brightness, 0.0, 1.0);
    // At 440 Hz the period is 100.227 samples. With brightness 0.7 the filter delays by 0.325,
    // which leaves 99.902: a line of 99 and 0.902 for the allpass. Rounding to whole samples
    // instead would put high notes out of tune.
    const double period = kRate / hz;
    double d = period - s;
    int len = static_cast<int>(std::floor(d));
    double frac = d - len;
    // Borrows a sample from the line so that the fraction lies between 0.2 and 1.2. Close to 0 the
    // coefficient c would near 1 and the allpass would ring by itself.
    if (frac < 0.2) {
        len -= 1;
        frac += 1;
    }
    len = std::max(len, 2);
    const double c = (1 - frac) / (1 + frac);

    Rng rng(seed);
    std::vector<double> line(static_cast<size_t>(len));
    // How fast the burst follows the noise: 0.12 at brightness 0 gives a dull pluck, 0.92 at
    // brightness 1 a sharp one.
    const double smooth = 0.12 + 0.8 * brightness;
    double y = 0, mean = 0;
    for (auto& v : line) {
        y += smooth * (rng.Bipolar() - y);
        v = y;
        mean += y;
    }
    // Taken out below, so that no constant offset circles in the line.
    mean /= len;
    // Plucked a little way along the string: a comb on the excitation.
    std::vector<double> shaped(line.size());
    // 13% of the string, 12 samples for a line of 99, and at least 1 so that the comb doesn't
    // subtract a sample from itself.
    const size_t pick = std::max<size_t>(1, static_cast<size_t>(len * 0.13));
    // Starts just above 0 so that the division below is defined for a flat line.
    double peak = 1e-9;
    for (size_t i = 0; i < line.size(); ++i) {
        shaped[i] = (line[i] - mean) - 0.7 * (line[(i + line.size() - pick) % line.size()] - mean);
        peak = std::max(peak, std::fabs(shaped[i]));
    }
    for (size_t i = 0; i < line.size(); ++i) line[i] = shaped[i] / peak;

    // The wave makes hz * t60 trips in t60 seconds, and this factor over all of them comes to
    // 0.001, or -60 dB. At 440 Hz and one second it is 0.984 a trip. The low pass makes the upper
    // partials fade sooner.
    const double rho = std::pow(10.0, -3.0 / (hz * t60));
    double last = 0, apX = 0, apY = 0, dcX = 0, dcY = 0;
    size_t idx = 0;
    for (size_t i = 0; i < n; ++i) {
        double o = line[idx];
        double avg = (1 - s) * o + s * last;
        last = o;
        // Needs the previous input and output, so apX and apY may be renewed only after this line.
        double ap = c * avg + apX - c * apY;
        apX = avg;
        apY = ap;
        line[idx] = rho * ap;
        if (++idx == line.size()) idx = 0;
        // Blocks any slow drift in the output; the string itself is left as it is.
        double dc = o - dcX + 0.995 * dcY;
        dcX = o;
        dcY = dc;
        out[i] = static_cast<float>(dc * vel);
    }
    FadeOut(out, 0.03);
    return out;
}

Mono Bell(double hz, double ring, double vel, double ratio, double index, double decay) {
    const size_t n = Samples(ring);
    Mono out(n);
    // Limited once for the strike, where the index is highest; it only falls from there.
    const double idx = SafeIndex(hz, ratio, index);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Attack(t, 0.002) * std::exp(-t / decay);
        // The modulation fades four times as fast as the level, so the bell starts bright and ends
        // close to a pure sine.
        double mod = idx * std::exp(-t / (decay * 0.25)) * std::sin(kTwoPi * hz * ratio * t);
        double y = std::sin(kTwoPi * hz * t + mod);
        out[i] = static_cast<float>(y * env * vel);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono MusicBox(double hz, double ring, double vel) {
    Mono out = Bell(hz, ring, vel, 4.0, 1.0, 0.9);
    const double strike = hz * 5.4;
    // A partial this high is left out near the top of the band, where it would fold back as a
    // wrong pitch; that is the case from about 3333 Hz up.
    if (strike < 18000) {
        // After 80 ms the strike is down to about a thousandth, so the rest is skipped.
        for (size_t i = 0; i < out.size() && i < Samples(0.08); ++i) {
            double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(0.18 * vel * Attack(t, 0.001) * std::exp(-t / 0.012) *
                                         std::sin(kTwoPi * strike * t));
        }
    }
    return out;
}

Mono EPiano(double hz, double length, double vel) {
    // The 0.6 seconds beyond the held length are more than six times the release constant, enough
    // for it to die away.
    const size_t n = Samples(length + 0.6);
    Mono out(n);
    // Higher notes ring shorter: 1.4 seconds at 262 Hz, 1.14 an octave up.
    const double body = 1.4 * std::pow(262.0 / hz, 0.3);
    // Harder notes are brighter as well as louder: velocity 0.5 asks for an index of 1.15,
    // velocity 1 for 1.8.
    const double index = SafeIndex(hz, 1.0, 0.5 + 1.3 * vel);
    const double tine = hz * 14.0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = Attack(t, 0.003) * std::exp(-t / body) * Release(t, length, 0.09);
        double y = std::sin(kTwoPi * hz * t + index * std::exp(-t / 0.45) * std::sin(kTwoPi * hz * t));
        if (tine < 18000) y += 0.1 * std::exp(-t / 0.035) * std::sin(kTwoPi * tine * t);
        out[i] = static_cast<float>(y * env * vel);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono Marimba(double hz, double vel) {
    // 0.5 seconds at 220 Hz and 0.29 at 880; the clamp keeps very low and very high notes in a
    // usable range.
    const double tau = std::clamp(0.5 * std::pow(220.0 / hz, 0.4), 0.12, 1.0);
    // Five time constants bring the bar below 1%; the longest notes are cut at 2.5 seconds and
    // rely on the fade.
    const size_t n = Samples(std::min(5 * tau, 2.5));
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double y = std::sin(kTwoPi * hz * t) * std::exp(-t / tau);
        if (hz * 3.93 < 18000) y += 0.2 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t / (tau * 0.2));
        if (hz * 9.2 < 18000) y += 0.05 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t / 0.006);
        out[i] = static_cast<float>(y * Attack(t, 0.0015) * vel);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono Flute(double hz, double length, double vel, uint64_t seed) {
    const size_t n = Samples(length + 0.25);
    Mono out(n);
    Rng rng(seed);
    Biquad breath = Biquad::BandPass(std::min(hz * 2.5, 8000.0), 1.5);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // No vibrato for the first 0.25 seconds, then it grows to its full 11 cents at 0.65.
        double vibDepth = 11.0 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
        double f = hz * std::pow(2.0, vibDepth * std::sin(kTwoPi * 5.1 * t) / 1200.0);
        // The pitch moves, so phase is added up step by step and wrapped; whole cycles drop out of
        // the overtones too.
        phase += f / kRate;
        phase -= std::floor(phase);
        double p = kTwoPi * phase;
        double y = std::sin(p) + 0.22 * std::sin(2 * p) + 0.07 * std::sin(3 * p) + 0.02 * std::sin(4 * p);
        // Breath is four times as strong at the onset as later, a factor of 2 falling to 0.5.
        y += breath.Process(rng.Bipolar()) * 0.1 * (0.5 + 1.5 * std::exp(-t / 0.08));
        double env = Attack(t, 0.07) * (0.88 + 0.12 * std::exp(-t / 1.2)) * Release(t, length, 0.06);
        out[i] = static_cast<float>(y * env * vel * 0.8);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono SoftBass(double hz, double length, double vel) {
    const size_t n = Samples(length + 0.2);
    Mono out(n);
    Biquad lp = Biquad::LowPass(900.0, 0.7);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double p = kTwoPi * hz * t;
        // tanh flattens the sine and so adds odd harmonics; dividing by tanh(1.6) brings its peak
        // back to 1. The second term adds the octave.
        double y = std::tanh(1.6 * std::sin(p)) / std::tanh(1.6) * 0.85 + 0.2 * std::sin(2 * p);
        double env = Attack(t, 0.005) * (0.75 + 0.25 * std::exp(-t / 0.2)) * Release(t, length, 0.04);
        out[i] = static_cast<float>(lp.Process(y * env * vel));
    }
    FadeOut(out, 0.02);
    return out;
}

Stereo Pad(const std::vector<double>& hz, double length, double vel, const PadTone& tone, uint64_t seed) {
    const size_t n = Samples(length + tone.release);
    Stereo out(n);
    // Also keeps the division by the root of the note count away from zero.
    if (hz.empty()) return out;
    Rng rng(seed);
    // Notes add up roughly by power, so four of them get half the level each and a big chord isn't
    // much louder than a small one.
    const double perNote = vel / std::sqrt(static_cast<double>(hz.size()));
    for (double f : hz) {
        // Keeps partials below 9000 Hz so that they don't fold back: 34 for a note of 261.6 Hz, at
        // most 40 for low ones.
        const int harmonics = std::clamp(static_cast<int>(9000.0 / f), 1, 40);
        const auto& table = SawTable(harmonics);
        const double cents[3] = {-tone.detuneCents, 0.0, tone.detuneCents};
        // Random starting points keep the three oscillators from beginning in step. The order of
        // the draws is part of the sound.
        double phase[3] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
        const double vibPhase = rng.Uniform() * kTwoPi;
        double step[3];
        for (int k = 0; k < 3; ++k) step[k] = f * std::pow(2.0, cents[k] / 1200.0) / kRate;
        for (size_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            double bend = 1.0;
            if (tone.vibrato > 0) {
                double vib =
                    tone.vibrato * std::sin(kTwoPi * 4.6 * t + vibPhase) * std::clamp(t / 0.5, 0.0, 1.0);
                bend = std::exp2(vib / 1200.0);
            }
            float v[3];
            for (int k = 0; k < 3; ++k) {
                phase[k] += step[k] * bend;
                phase[k] -= std::floor(phase[k]);
                v[k] = Lookup(table, phase[k]);
            }
            double env = Attack(t, tone.attack);
            if (t > length) {
                // Falls along half a cosine from 1 at length to 0 at the end, so the pad needs no
                // extra fade.
                double x = std::min((t - length) / tone.release, 1.0);
                env *= 0.5 + 0.5 * std::cos(kPi * x);
            }
            double g = perNote * env;
            // The flat oscillator goes left, the sharp one right and the middle one to both, which
            // is what makes the pad wide.
            out.l[i] += static_cast<float>(g * (v[0] + 0.6 * v[1]));
            out.r[i] += static_cast<float>(g * (v[2] + 0.6 * v[1]));
        }
    }
    // Warmth: two low passes in a row, and a slow breath on the level.
    Biquad l1 = Biquad::LowPass(tone.cutoff, 0.6), l2 = l1, r1 = l1, r2 = l1;
    const double breathPhase = rng.Uniform() * kTwoPi;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double b = 0.5 * (1.0 + 0.05 * std::sin(kTwoPi * 0.23 * t + breathPhase));
        // The filters hold state, so each side has its own pair.
        out.l[i] = static_cast<float>(l2.Process(l1.Process(out.l[i])) * b);
        out.r[i] = static_cast<float>(r2.Process(r1.Process(out.r[i])) * b);
    }
    return out;
}

Mono Kick(double vel) {
    const size_t n = Samples(0.45);
    Mono out(n);
    double phase = 0;
    Biquad click = Biquad::LowPass(3000.0);
    Rng rng(7);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Falls from 146 Hz towards 46 within a few times 30 ms. Here phase is in radians.
        phase += kTwoPi * (46.0 + 100.0 * std::exp(-t / 0.03)) / kRate;
        double y = std::sin(phase) * std::exp(-t / 0.2) * Attack(t, 0.001);
        // Saturated before vel is applied, so a soft kick has the same tone as a hard one.
        y = std::tanh(1.3 * y) / std::tanh(1.3);
        y += click.Process(rng.Bipolar()) * 0.2 * std::exp(-t / 0.0015);
        out[i] = static_cast<float>(y * vel);
    }
    FadeOut(out, 0.03);
    return out;
}

Mono Snare(double vel, uint64_t seed) {
    const size_t n = Samples(0.35);
    Mono out(n);
    Rng rng(seed);
    Biquad body = Biquad::BandPass(2200.0, 0.7), air = Biquad::HighPass(5000.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double tone = 0.5 * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.05) +
                      0.2 * std::sin(kTwoPi * 330 * t) * std::exp(-t / 0.03);
        // One noise value feeds both filters, so the body and the air belong to the same hit.
        double x = rng.Bipolar();
        double noise =
            body.Process(x) * 1.2 * std::exp(-t / 0.1) + air.Process(x) * 0.3 * std::exp(-t / 0.06);
        out[i] = static_cast<float>((tone + noise) * Attack(t, 0.001) * vel);
    }
    FadeOut(out, 0.03);
    return out;
}

Mono Hat(double vel, bool open, uint64_t seed) {
    const size_t n = Samples(open ? 0.4 : 0.12);
    Mono out(n);
    Rng rng(seed);
    // Two high passes in a row cut the lows more steeply than one.
    Biquad h1 = Biquad::HighPass(7000.0), h2 = h1, shine = Biquad::BandPass(10000.0, 0.6);
    const double tau = open ? 0.14 : 0.028;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = rng.Bipolar();
        double y = h2.Process(h1.Process(x)) + 0.5 * shine.Process(x);
        out[i] = static_cast<float>(y * std::exp(-t / tau) * Attack(t, 0.0008) * vel);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono Shaker(double vel, uint64_t seed) {
    const size_t n = Samples(0.14);
    Mono out(n);
    Rng rng(seed);
    Biquad bp = Biquad::BandPass(5500.0, 1.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Rises for 12 ms and falls from there; both branches give 1 at the join.
        double env = t < 0.012 ? Attack(t, 0.012) : std::exp(-(t - 0.012) / 0.045);
        out[i] = static_cast<float>(bp.Process(rng.Bipolar()) * env * vel * 1.5);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono Tick(double hz, double vel) {
    const size_t n = Samples(0.12);
    Mono out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double y = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.02);
        // The overtone dies about three times as fast as the tone, and is left out above 18000 Hz.
        if (hz * 2.76 < 18000) y += 0.35 * std::sin(kTwoPi * hz * 2.76 * t) * std::exp(-t / 0.007);
        out[i] = static_cast<float>(y * Attack(t, 0.0005) * vel);
    }
    FadeOut(out, 0.02);
    return out;
}

Mono Timpani(double hz, double vel, uint64_t seed) {
    const size_t n = Samples(2.2);
    Mono out(n);
    Rng rng(seed);
    Biquad thump = Biquad::LowPass(400.0);
    // Per row: frequency as a multiple of hz, level, and decay in seconds; the higher ones are
    // weaker and shorter.
    const double partials[4][3] = {{1.0, 1.0, 0.9}, {1.5, 0.35, 0.6}, {1.98, 0.2, 0.4}, {2.44, 0.1, 0.3}};
    double phase[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The skin starts 4% sharp and settles within a fraction of a second; phases are summed so
        // that the slide stays smooth.
        double bend = 1.0 + 0.04 * std::exp(-t / 0.06);
        double y = 0;
        for (int k = 0; k < 4; ++k) {
            phase[k] += kTwoPi * hz * partials[k][0] * bend / kRate;
            y += partials[k][1] * std::sin(phase[k]) * std::exp(-t / partials[k][2]);
        }
        y += thump.Process(rng.Bipolar()) * 0.6 * std::exp(-t / 0.03);
        out[i] = static_cast<float>(y * Attack(t, 0.002) * vel * 0.7);
    }
    FadeOut(out, 0.1);
    return out;
}

Mono CymbalSwell(double length, double vel, uint64_t seed) {
    const size_t n = Samples(length + 0.3);
    Mono out(n);
    Rng rng(seed);
    Biquad hp = Biquad::HighPass(4000.0), bp = Biquad::BandPass(8000.0, 0.8);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Slow at first, 22% at half the length and 1 at length, then gone in a few times 60 ms.
        // With a length of 0 the division is not reached.
        double env = t < length ? std::pow(t / length, 2.2) : std::exp(-(t - length) / 0.06);
        double x = rng.Bipolar();
        out[i] = static_cast<float>((hp.Process(x) * 0.6 + bp.Process(x)) * env * vel);
    }
    FadeOut(out, 0.03);
    return out;
}

}  // namespace soundgen
