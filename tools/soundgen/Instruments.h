#pragma once
// The instruments: each renders one note (or one hit) as samples. Times are
// seconds, frequencies Hz, velocities 0..1. A note's samples include its own
// release, so they may run past the note's length.
#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace soundgen {

// A plucked string (Karplus-Strong): the note rings for `ring` seconds with
// its fundamental falling by 60 dB over t60. Brightness 0..1 shapes the pluck.
Mono Pluck(double hz, double ring, double vel, double brightness, double t60, uint64_t seed);

// A soft FM bell: carrier at hz, modulator at hz × ratio, the modulation
// index falling faster than the tone so the strike is bright and the ring pure.
Mono Bell(double hz, double ring, double vel, double ratio, double index, double decay);

// A music box tine: a short bright bell with a quick glassy strike.
Mono MusicBox(double hz, double ring, double vel);

// An electric-piano-like FM tone held for `length`, then released.
Mono EPiano(double hz, double length, double vel);

// A mallet on wooden bars.
Mono Marimba(double hz, double vel);

// A breathy flute-like lead with delayed vibrato.
Mono Flute(double hz, double length, double vel, uint64_t seed);

// A round synthesised bass held for `length`.
Mono SoftBass(double hz, double length, double vel);

// A warm pad: detuned band-limited voices through a low pass, slow attack
// and release, spread across the stereo field.
struct PadTone {
    double attack = 0.6;
    double release = 1.2;
    double cutoff = 1800;  // Hz
    double detuneCents = 7;
    double vibrato = 0;  // depth in cents
};
Stereo Pad(const std::vector<double>& hz, double length, double vel, const PadTone& tone, uint64_t seed);

// Percussion.
Mono Kick(double vel);
Mono Snare(double vel, uint64_t seed);
Mono Hat(double vel, bool open, uint64_t seed);
Mono Shaker(double vel, uint64_t seed);
Mono Tick(double hz, double vel);
Mono Timpani(double hz, double vel, uint64_t seed);
// Noise that swells over `length` and stops softly: a cymbal roll into a downbeat.
Mono CymbalSwell(double length, double vel, uint64_t seed);

}  // namespace soundgen
