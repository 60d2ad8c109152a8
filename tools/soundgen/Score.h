#pragma once
// Writing music down: a song is a loop of whole bars at a tempo, with a dry
// bus and a reverb send. Melodies, chord changes and drum patterns are short
// texts, checked bar by bar so a wrong length fails the build instead of
// putting the tune out of step.
//
//   melody      "e5:1 g5:.5 c6:.5 | b5:2 r:2"   note:beats, r = rest, | = bar line
//   progression "C:4 | G/B:4 | Am7:2 F:2"       chord:beats
//   pattern     "x..o..x.x...o..."              one step each, x loud, o medium, - soft
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Note {
    double beat = 0;  // from the start of the song
    double beats = 0;
    int midi = -1;  // -1: rest
};

struct Chord {
    std::string name;
    int root = 0;                // pitch class 0..11 (C = 0)
    int bass = 0;                // pitch class of the lowest note
    std::vector<int> intervals;  // semitones above the root, ascending
    double beat = 0;
    double beats = 0;
    // The chord's notes from `low` upward, `count` of them (the tones repeat an octave up).
    std::vector<int> Voicing(int low, int count) const;
    // The bass note at or above `low`.
    int BassNote(int low) const;
};

// Midi number of "c4" (60), "f#5", "bb3"; -1 for "r".
int ParseNote(std::string_view token);
Chord ParseChord(std::string_view name);

std::vector<Note> ParseMelody(std::string_view text, int beatsPerBar, double startBeat = 0);
std::vector<Chord> ParseProgression(std::string_view text, int beatsPerBar, double startBeat = 0);

struct Hit {
    double beat = 0;
    double vel = 0;
};
// A pattern repeated from startBeat for `bars` bars, one step every stepBeats.
std::vector<Hit> ParsePattern(std::string_view steps, double stepBeats, double startBeat, int bars,
                              int beatsPerBar);

class Song {
public:
    Song(const std::string& name, int bpm, int beatsPerBar, int bars, uint64_t seed);

    const std::string& name() const { return name_; }
    int beatsPerBar() const { return beatsPerBar_; }
    int bars() const { return bars_; }
    double totalBeats() const { return static_cast<double>(bars_ * beatsPerBar_); }
    double Seconds(double beats) const { return beats * 60.0 / bpm_; }
    long Offset(double beat) const {
        return static_cast<long>(beat * static_cast<double>(beatSamples_) + 0.5);
    }
    Rng& rng() { return rng_; }

    // Places a sound at a beat, with a little human looseness in time (ms)
    // and level; what runs past the end comes round to the start.
    void Add(const Mono& sound, double beat, float gain, float pan, float send, double looseMs = 4.0);
    void Add(const Stereo& sound, double beat, float gain, float send, double looseMs = 4.0);

    // The finished loop: dry bus plus reverb, cleaned and brought to loudness.
    Stereo Master(const ReverbSettings& reverb, double targetLufs);

private:
    std::string name_;
    int bpm_, beatsPerBar_, bars_;
    long beatSamples_;
    Rng rng_;
    Stereo dry_, send_;
};

}  // namespace soundgen
