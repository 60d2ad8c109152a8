#pragma once
// Parts of an arrangement, written over a song's chords and tunes: a line of
// notes, arpeggios, pads, bass figures and drum patterns.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Instruments.h"
#include "Score.h"

namespace soundgen {

// An instrument as a part sees it: pitch, held length (seconds), velocity, noise seed.
using Voice = std::function<Mono(double hz, double seconds, double vel, uint64_t seed)>;
using Drum = std::function<Mono(double vel, uint64_t seed)>;

struct Mix {
    float gain = 1;
    float pan = 0;
    float send = 0.3f;  // to the reverb
};

void LinePart(Song& song, const std::vector<Note>& notes, const Voice& voice, double vel, const Mix& mix,
              int transpose = 0);

// Walks each chord's tones in `order` (indices into its voicing from `low`,
// `count` notes; an index past the top takes the octave above), one step
// every stepBeats. Tones are spread across the field by height.
void ArpPart(Song& song, const std::vector<Chord>& chords, const std::vector<int>& order, double stepBeats,
             int low, int count, const Voice& voice, double vel, double ringBeats, const Mix& mix,
             float spread = 0.5f);

void PadPart(Song& song, const std::vector<Chord>& chords, int low, int count, const PadTone& tone,
             double vel, const Mix& mix);

// A bass figure per chord, one step every stepBeats: x root, o softer root,
// 5 the fifth, 8 the octave, . nothing. Each note lasts to the next.
void BassPart(Song& song, const std::vector<Chord>& chords, std::string_view figure, double stepBeats,
              int low, const Voice& voice, double vel, const Mix& mix);

void DrumPart(Song& song, std::string_view pattern, double stepBeats, int fromBar, int bars, const Drum& drum,
              const Mix& mix, double looseMs = 3.0);

}  // namespace soundgen
