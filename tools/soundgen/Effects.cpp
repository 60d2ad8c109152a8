/*
 * Builds short sounds out of layers. A function per sound opens a Shot of a given length, adds
 * voices, glides and noise at set times, and hands over to Finish, which adds the room, cleans and
 * trims the result and sets its loudness. The gains inside a sound therefore matter relative to
 * one another, while the last argument of Finish decides how loud the whole is. A table pairs
 * names with these functions, and a sound is rendered when its function is called.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>

#include "Instruments.h"

namespace soundgen {

namespace {

// One short sound being put together: a dry bus and a reverb send, a tail
// of room to ring out, then trimmed and set to its peak.
class Shot {
public:
    // The extra 1.5 seconds hold the ringing of voices and room; what runs past them is cut, and
    // Finish trims what stays silent.
    explicit Shot(double seconds) : dry_(Samples(seconds + 1.5)), send_(Samples(seconds + 1.5)) {}
    // send is a share of gain on top of the dry sound: gain 0.5 and send 0.2 put 0.1 into the
    // reverb. at must not be negative, since Samples returns an unsigned count.
    void Add(const Mono& m, double at, float gain, float pan = 0, float send = 0.2f) {
        MixInto(dry_, m, static_cast<long>(Samples(at)), gain, pan, false);
        MixInto(send_, m, static_cast<long>(Samples(at)), gain * send, pan, false);
    }
    // A stereo source brings its own field, so the fourth argument is the send here, where the
    // mono overload has the pan.
    void Add(const Stereo& s, double at, float gain, float send = 0.2f) {
        MixInto(dry_, s, static_cast<long>(Samples(at)), gain, false);
        MixInto(send_, s, static_cast<long>(Samples(at)), gain * send, false);
    }
    // Brought to a loudness, never over -3 dBFS.
    Stereo Finish(double room, double lufs) {
        Stereo out = dry_;
        // Reverb returns the wet signal alone, so it is added at full gain; the sends have already
        // set its share.
        MixInto(out, Reverb(send_, {room, 0.45, 1.0}, false), 0, 1.0f, false);
        FilterStereo(out, Biquad::HighPass(40.0, 0.7071), false);
        // Trimming comes before the loudness step, because a silent end would be measured too and
        // make a short sound come out louder than asked. The floor follows the peak, so the later
        // gain doesn't matter to it.
        TrimTail(out, -54.0, 0.015);
        NormalizeLoudness(out, lufs, -3.0, false);
        return out;
    }

private:
    Stereo dry_, send_;
};

// A tone sliding from f0 to f1 over `glide` seconds (evenly in pitch), with
// some of its second harmonic, shaped by env(t).
template <class Env>
Mono Glide(double f0, double f1, double glide, double seconds, double second, Env env) {
    Mono out(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Equal ratios in equal times: from 380 to 520 Hz the halfway point is 444.5, not 450.
        // After glide the pitch stays at f1.
        double f = f0 * std::pow(f1 / f0, std::min(t / glide, 1.0));
        // Phase is summed up in cycles, because the sine of f * t with a moving f would bend the
        // pitch wrongly. Dropping whole cycles is inaudible, also for the second harmonic.
        phase += f / kRate;
        phase -= std::floor(phase);
        double p = kTwoPi * phase;
        out[i] = static_cast<float>((std::sin(p) + second * std::sin(2 * p)) * env(t));
    }
    return out;
}

double Smooth(double t, double seconds) {
    // Also covers a length of 0, which would otherwise be divided by.
    if (t >= seconds) return 1.0;
    double x = t / seconds;
    return x * x * (3 - 2 * x);
}

// Noise through a band pass whose centre moves from c0 to c1.
Mono Whoosh(double c0, double c1, double seconds, uint64_t seed) {
    Mono out(Samples(seconds));
    Rng rng(seed);
    double z1 = 0, z2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = t / seconds;
        // Moves evenly in pitch: from 800 to 5000 Hz it passes 2000 halfway.
        double fc = c0 * std::pow(c1 / c0, x);
        // A state-variable band pass, retuned every sample.
        double f = 2 * std::sin(kPi * fc / kRate), q = 0.6;
        double in = rng.Bipolar();
        double high = in - z2 - q * z1;
        // z1 is the band-pass output and z2 the low pass. z2 has to read the z1 just updated;
        // swapping these lines makes a different filter.
        z1 += f * high;
        z2 += f * z1;
        // Squared below, it starts and ends at nothing and peaks in the middle of the sweep.
        double env = std::sin(kPi * std::min(x, 1.0));
        out[i] = static_cast<float>(z1 * env * env);
    }
    return out;
}

// High pentatonic glints.
void Sparkles(Shot& shot, double from, double to, int count, double baseMidi, uint64_t seed, float gain) {
    static const int kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16};
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each glint gets its own slot and lands in the first 80% of it, so they are uneven but
        // keep their order: with 3 from 0.2 to 0.6 the second falls between 0.333 and 0.44.
        double at = from + (to - from) * (static_cast<double>(i) + rng.Uniform() * 0.8) / count;
        // The 8 has to match the number of steps, which are semitones above baseMidi.
        double midi = baseMidi + kSteps[rng.Next() % 8];
        shot.Add(Bell(MidiToHz(midi), 0.7, 0.5 + 0.4 * rng.Uniform(), 4.0, 0.6, 0.25), at, gain,
                 static_cast<float>(rng.Bipolar() * 0.7), 0.5f);
    }
}

Stereo Click() {
    Shot s(0.1);
    Mono m(Samples(0.1));
    Rng rng(11);
    Biquad lp = Biquad::LowPass(6000.0);
    for (size_t i = 0; i < m.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Two tones an octave apart, the upper dying twice as fast, and a speck of noise gone
        // within a few milliseconds.
        double y = 0.55 * std::sin(kTwoPi * 1760 * t) * std::exp(-t / 0.011) +
                   0.5 * std::sin(kTwoPi * 880 * t) * std::exp(-t / 0.022) +
                   0.15 * lp.Process(rng.Bipolar()) * std::exp(-t / 0.0015);
        m[i] = static_cast<float>(y * Smooth(t, 0.0006));
    }
    s.Add(m, 0, 1.0f, 0, 0.08f);
    return s.Finish(0.3, -22);
}

Stereo Bounce() {
    Shot s(0.2);
    s.Add(Glide(380, 520, 0.05, 0.2, 0.15, [](double t) { return Smooth(t, 0.002) * std::exp(-t / 0.055); }),
          0, 1.0f, 0, 0.1f);
    // A quiet tick on the same instant gives the soft glide an edge.
    s.Add(Tick(1040, 0.25), 0, 0.4f, 0, 0.1f);
    return s.Finish(0.3, -26);
}

Stereo Merge() {
    Shot s(0.7);
    // Held at full level while the tones slide, then left to die from 0.18; both branches are 1
    // there, so the level doesn't jump.
    auto env = [](double t) { return Smooth(t, 0.02) * (t < 0.18 ? 1.0 : std::exp(-(t - 0.18) / 0.12)); };
    // The two tones start left and right of the centre, one below and one above, and reach 554.4
    // Hz together after 0.18 seconds.
    s.Add(Glide(440, 554.4, 0.18, 0.6, 0.1, env), 0, 0.45f, -0.4f, 0.2f);
    s.Add(Glide(698.5, 554.4, 0.18, 0.6, 0.1, env), 0, 0.4f, 0.4f, 0.2f);
    // The two become one: a bell on the meeting note.
    s.Add(Bell(1108.7, 0.6, 0.8, 2.0, 0.9, 0.3), 0.17, 0.55f, 0, 0.35f);
    s.Add(Bell(1661.2, 0.5, 0.5, 2.0, 0.5, 0.22), 0.2, 0.2f, 0.15f, 0.4f);
    return s.Finish(0.45, -20);
}

Stereo Split() {
    Shot s(0.5);
    s.Add(Pluck(880, 0.4, 0.9, 0.7, 0.6, 21), 0, 0.45f, 0, 0.2f);
    auto env = [](double t) { return Smooth(t, 0.01) * std::exp(-t / 0.12); };
    // The reverse of a merge: both start on 660 and move apart by a fifth, down to 440 on the left
    // and up to 990 on the right.
    s.Add(Glide(660, 440, 0.15, 0.45, 0.1, env), 0.02, 0.4f, -0.6f, 0.25f);
    s.Add(Glide(660, 990, 0.15, 0.45, 0.1, env), 0.02, 0.35f, 0.6f, 0.25f);
    return s.Finish(0.45, -21);
}

Stereo SpeedUp() {
    Shot s(0.5);
    // Climbs two octaves in 0.3 seconds; the fade sets in at 0.28, the moment the bell below
    // enters.
    s.Add(Glide(300, 1200, 0.3, 0.45, 0.3,
                [](double t) { return Smooth(t, 0.05) * (t < 0.28 ? 1.0 : std::exp(-(t - 0.28) / 0.05)); }),
          0, 0.35f, 0, 0.2f);
    s.Add(Whoosh(800, 5000, 0.4, 31), 0, 0.9f, 0.2f, 0.3f);
    s.Add(Bell(1568, 0.35, 0.6, 2.0, 0.6, 0.15), 0.28, 0.25f, 0, 0.3f);
    return s.Finish(0.4, -21);
}

Stereo Catch() {
    Shot s(0.6);
    s.Add(Bell(1318.5, 0.5, 0.8, 4.0, 0.7, 0.3), 0, 0.5f, -0.15f, 0.3f);
    // A fifth above the first bell and slightly later, on the other side of the centre.
    s.Add(Bell(1975.5, 0.6, 0.9, 4.0, 0.6, 0.35), 0.07, 0.5f, 0.15f, 0.35f);
    return s.Finish(0.45, -19);
}

Stereo Launch() {
    // A soft thump from the launcher and the atom leaving it with a short rising breath.
    Shot s(0.35);
    // Drops an octave in 60 ms, which reads as a thump and not as a note.
    s.Add(Glide(180, 90, 0.06, 0.25, 0.05, [](double t) { return Smooth(t, 0.002) * std::exp(-t / 0.05); }), 0,
          0.9f, 0, 0.05f);
    s.Add(Whoosh(1200, 3800, 0.22, 47), 0.01, 0.45f, 0, 0.15f);
    s.Add(Tick(1480, 0.18), 0.005, 0.25f, 0, 0.1f);
    return s.Finish(0.3, -24);
}

Stereo Lens() {
    Shot s(0.9);
    const double notes[] = {1046.5, 1318.5, 1568.0, 1975.5, 2349.3};
    for (int i = 0; i < 5; ++i)
        s.Add(Bell(notes[i], 0.6, 0.6, 3.0, 0.8, 0.22), 0.035 * i, 0.3f,
              -0.5f + 0.25f * static_cast<float>(i), 0.5f);
    // A glassy hum under the sparkle, trembling.
    Mono hum(Samples(0.8));
    for (size_t i = 0; i < hum.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double trem = 0.75 + 0.25 * std::sin(kTwoPi * 11 * t);
        // The modulator runs at twice the carrier, so the added partials fall on odd multiples of
        // 784 and the hum stays in tune.
        hum[i] = static_cast<float>(std::sin(kTwoPi * 784 * t + 0.6 * std::sin(kTwoPi * 1568 * t)) * trem *
                                    Smooth(t, 0.08) * std::exp(-t / 0.25));
    }
    s.Add(hum, 0, 0.3f, 0, 0.4f);
    return s.Finish(0.6, -21);
}

Stereo AtomDead() {
    Shot s(0.45);
    s.Add(Glide(600, 180, 0.3, 0.4, 0.2, [](double t) { return Smooth(t, 0.005) * std::exp(-t / 0.12); }), 0,
          0.6f, 0, 0.2f);
    Mono puff(Samples(0.25));
    Rng rng(41);
    Biquad lp = Biquad::LowPass(1500.0);
    for (size_t i = 0; i < puff.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The low pass runs before the envelope, so the puff's fade is not smeared.
        puff[i] = static_cast<float>(lp.Process(rng.Bipolar()) * Smooth(t, 0.004) * std::exp(-t / 0.05));
    }
    s.Add(puff, 0, 0.5f, 0, 0.2f);
    return s.Finish(0.35, -24);
}

// The result chimes, from a small reward to a grand one.
Stereo Chest1() {
    Shot s(1.2);
    s.Add(Bell(784.0, 1.2, 0.8, 3.5, 1.0, 0.8), 0, 0.5f, -0.15f, 0.35f);
    s.Add(Bell(1046.5, 1.4, 0.9, 3.5, 1.0, 0.9), 0.13, 0.55f, 0.15f, 0.35f);
    Sparkles(s, 0.2, 0.6, 3, 88, 51, 0.12f);
    // The three chimes step up in room and loudness together: 0.6 and -16, 0.7 and -14.5, 0.85 and
    // -13.
    return s.Finish(0.6, -16);
}

Stereo Chest2() {
    Shot s(2.0);
    const double arp[] = {523.3, 659.3, 784.0, 1046.5};
    for (int i = 0; i < 4; ++i) {
        s.Add(Bell(arp[i], 1.2, 0.8, 3.5, 1.1, 0.8), 0.09 * i, 0.4f, -0.3f + 0.2f * static_cast<float>(i),
              0.35f);
        // Doubles the bell with a string; a seed per note keeps the noise bursts from being
        // identical.
        s.Add(Pluck(arp[i], 0.8, 0.7, 0.6, 1.0, 60 + static_cast<uint64_t>(i)), 0.09 * i, 0.2f, 0, 0.3f);
    }
    // The chord waits until the run above is over, whose last note starts at 0.27.
    for (double f : {1046.5, 1318.5, 1568.0}) s.Add(Bell(f, 1.6, 0.6, 3.5, 0.8, 1.0), 0.42, 0.28f, 0, 0.4f);
    Sparkles(s, 0.45, 1.1, 6, 88, 52, 0.13f);
    return s.Finish(0.7, -14.5);
}

Stereo Chest3() {
    Shot s(3.4);
    // The swell is given this as its length, so it peaks exactly where drums and brass come in.
    const double hit = 0.45;
    s.Add(CymbalSwell(hit, 0.7, 71), 0, 0.25f, 0.3f);
    s.Add(Timpani(65.4, 1.0, 72), hit, 0.55f, 0, 0.3f);
    s.Add(Timpani(98.0, 0.7, 73), hit + 0.01, 0.3f, 0, 0.3f);
    s.Add(Kick(0.7), hit, 0.35f, 0, 0.1f);
    PadTone brass;
    brass.attack = 0.05;
    brass.release = 0.9;
    brass.cutoff = 2600;
    brass.vibrato = 7;
    // Pad returns stereo, so the 0.35 is its reverb send.
    s.Add(Pad({261.6, 329.6, 392.0, 523.3}, 1.6, 1.0, brass, 74), hit, 0.45f, 0.35f);
    const double arp[] = {523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 6; ++i)
        s.Add(Bell(arp[i], 1.2, 0.8, 3.5, 1.2, 0.8), hit + 0.07 * i, 0.32f,
              -0.5f + 0.2f * static_cast<float>(i), 0.4f);
    for (double f : {1046.5, 1318.5, 1568.0, 2093.0})
        s.Add(Bell(f, 2.2, 0.7, 3.5, 0.9, 1.3), hit + 0.5, 0.26f, 0, 0.45f);
    Sparkles(s, hit + 0.55, hit + 2.0, 10, 88, 75, 0.12f);
    return s.Finish(0.85, -13);
}

}  // namespace

const std::vector<Effect>& Effects() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const std::vector<Effect> effects = {
        {"Click", Click},
        {"Bounce", Bounce},
        {"Merge", Merge},
        {"Split", Split},
        {"SpeedUp", SpeedUp},
        {"Catch", Catch},
        {"Launch", Launch},
        {"Lens", Lens},
        {"AtomDead", AtomDead},
        {"Opening Magic Chest 01", Chest1},
        {"Opening Magic Chest 02", Chest2},
        {"Opening Magic Chest 03", Chest3},
    };
    return effects;
}

}  // namespace soundgen
