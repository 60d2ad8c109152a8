/*
 * Turns notes, chords and step patterns into sounds placed on a Song. Each part walks its input in
 * beats, converts lengths to seconds where the sound needs one, renders through the voice, pad or
 * drum and adds the result at its beat. Seeds come from the song's one generator, so adding,
 * removing or reordering sounds changes the seeds of those rendered later.
 */
#include "Arrange.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {
// Separate statements fix the order of the two draws; within one expression the compiler could
// make either first.
uint64_t NextSeed(Song& song) {
    uint64_t hi = song.rng().Next();
    uint64_t lo = song.rng().Next();
    return (hi << 32) | lo;
}
}  // namespace

void LinePart(Song& song, const std::vector<Note>& notes, const Voice& voice, double vel, const Mix& mix,
              int transpose) {
    for (const Note& n : notes) {
        // A negative pitch is silent and draws no seed.
        if (n.midi < 0) continue;
        // Longer notes lean on a little; short runs stay light.
        double v = vel * (n.beats >= 1.5 ? 1.0 : n.beats >= 1 ? 0.93 : 0.85);
        song.Add(voice(MidiToHz(n.midi + transpose), song.Seconds(n.beats), v, NextSeed(song)), n.beat,
                 mix.gain, mix.pan, mix.send);
    }
}

void ArpPart(Song& song, const std::vector<Chord>& chords, const std::vector<int>& order, double stepBeats,
             int low, int count, const Voice& voice, double vel, double ringBeats, const Mix& mix,
             float spread) {
    for (const Chord& c : chords) {
        auto tones = c.Voicing(low, count);
        int k = 0;
        // The small slack stops rounding in the repeated additions from letting in an extra step
        // at the chord's end. The count k restarts with each chord, so the order does too.
        for (double at = c.beat; at < c.beat + c.beats - 1e-9; at += stepBeats, ++k) {
            int idx = order[static_cast<size_t>(k) % order.size()];
            int n = static_cast<int>(tones.size());
            // Indices past the voicing climb by octaves: with 3 tones, index 4 is tone 1 raised 12
            // semitones.
            int midi = tones[static_cast<size_t>(idx % n)] + 12 * (idx / n);
            double accent = (k % static_cast<int>(order.size())) == 0 ? 1.0 : (k % 2 == 0 ? 0.85 : 0.72);
            // Tone 0 sits half the spread below the mix's pan and the last tone half above; max
            // avoids dividing by zero for a single tone.
            float pan = mix.pan + spread * (static_cast<float>(idx % n) / std::max(1, n - 1) - 0.5f);
            song.Add(voice(MidiToHz(midi), song.Seconds(ringBeats), vel * accent, NextSeed(song)), at,
                     mix.gain, pan, mix.send);
        }
    }
}

void PadPart(Song& song, const std::vector<Chord>& chords, int low, int count, const PadTone& tone,
             double vel, const Mix& mix) {
    for (const Chord& c : chords) {
        std::vector<double> hz;
        for (int m : c.Voicing(low, count)) hz.push_back(MidiToHz(m));
        // The whole chord is rendered as one sound, from one seed.
        song.Add(Pad(hz, song.Seconds(c.beats), vel, tone, NextSeed(song)), c.beat, mix.gain, mix.send, 0.0);
    }
}

void BassPart(Song& song, const std::vector<Chord>& chords, std::string_view figure, double stepBeats,
              int low, const Voice& voice, double vel, const Mix& mix) {
    std::string steps;
    for (char ch : figure)
        if (ch != ' ') steps.push_back(ch);
    // A figure of nothing but spaces ends here too, before the modulo below could divide by zero.
    if (steps.empty()) throw std::runtime_error("empty bass figure");
    for (const Chord& c : chords) {
        int root = c.BassNote(low);
        // The chord's own fifth, also over another bass note.
        int fifth = low + ((c.root + 7 - low) % 12 + 12) % 12;
        // Hits are gathered first because a note's length depends on where the next one starts;
        // vels runs parallel to them.
        std::vector<std::pair<double, int>> hits;  // beat, midi
        std::vector<double> vels;
        int k = 0;
        for (double at = c.beat; at < c.beat + c.beats - 1e-9; at += stepBeats, ++k) {
            char ch = steps[static_cast<size_t>(k) % steps.size()];
            // A dot adds no hit, so the note before it is held through this step.
            if (ch == '.') continue;
            int midi = ch == '5' ? fifth : ch == '8' ? root + 12 : root;
            if (ch != 'x' && ch != 'o' && ch != '5' && ch != '8')
                throw std::runtime_error("bad bass step '" + std::string(1, ch) + "'");
            hits.push_back({at, midi});
            vels.push_back(ch == 'o' ? 0.7 : 1.0);
        }
        for (size_t i = 0; i < hits.size(); ++i) {
            double end = i + 1 < hits.size() ? hits[i + 1].first : c.beat + c.beats;
            // Hits one beat apart last 0.92 beats, leaving a short gap; the last one is measured
            // to the chord's end.
            double len = std::max(0.1, (end - hits[i].first) * 0.92);
            song.Add(voice(MidiToHz(hits[i].second), song.Seconds(len), vel * vels[i], NextSeed(song)),
                     hits[i].first, mix.gain, mix.pan, mix.send, 2.0);
        }
    }
}

void DrumPart(Song& song, std::string_view pattern, double stepBeats, int fromBar, int bars, const Drum& drum,
              const Mix& mix, double looseMs) {
    // Bars count from zero: fromBar 2 with four beats to the bar starts at beat 8.
    double start = static_cast<double>(fromBar * song.beatsPerBar());
    for (const Hit& h : ParsePattern(pattern, stepBeats, start, bars, song.beatsPerBar()))
        song.Add(drum(h.vel, NextSeed(song)), h.beat, mix.gain, mix.pan, mix.send, looseMs);
}

}  // namespace soundgen
