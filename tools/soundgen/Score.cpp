/*
 * Turns written notes, chords and step patterns into timed events, and mixes rendered sounds into
 * a loop of fixed length. Melodies and progressions share one reader, which splits the text,
 * checks every bar and passes each name with its start and length to a callback; malformed text
 * throws instead of being skipped. Song holds two buffers of the loop's length, one dry and one
 * feeding the reverb. Add calls fill both, and Master then combines them into the finished loop.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace soundgen {

namespace {

// A bar line ends the current token and becomes a token itself, with or without spaces around it:
// "a4:1|b4:2" gives "a4:1", "|" and "b4:2".
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == '|') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (ch == '|') out.push_back("|");
        } else {
            cur.push_back(ch);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Returns 0 to 11 with C as 0, and sets used to the characters read, 1 or 2, so the caller can go
// on from there. Adding 12 before the remainder handles C flat: 0 - 1 becomes 11.
int PitchClass(std::string_view s, size_t& used) {
    static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (s.empty()) throw std::runtime_error("empty note name");
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    if (letter < 'a' || letter > 'g') throw std::runtime_error("bad note name: " + std::string(s));
    int pc = kLetters[letter - 'a'];
    used = 1;
    if (s.size() > 1 && s[1] == '#') {
        ++pc;
        used = 2;
    } else if (s.size() > 1 && s[1] == 'b') {
        --pc;
        used = 2;
    }
    return (pc + 12) % 12;
}

// stod stops at the first character it can't read, so comparing used with the full size rejects
// "1x". An empty length leaves v at 0 and is rejected by the second test.
double ParseBeats(const std::string& s, const std::string& token) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != s.size() || v <= 0) throw std::runtime_error("bad length in \"" + token + "\"");
    return v;
}

// Splits "name:beats", checking the bar lines as it goes.
template <class F>
void ReadTimed(std::string_view text, int beatsPerBar, double startBeat, F&& take) {
    double beat = startBeat, barStart = startBeat;
    int bar = 1;
    auto closeBar = [&] {
        // Lengths are sums of fractions, hence the tolerance. The bar number in the message counts
        // from the start of this text, whatever startBeat is.
        if (std::fabs((beat - barStart) - beatsPerBar) > 1e-9) {
            std::ostringstream msg;
            msg << "bar " << bar << " holds " << (beat - barStart) << " beats, not " << beatsPerBar << ": "
                << std::string(text.substr(0, 60));
            throw std::runtime_error(msg.str());
        }
        barStart = beat;
        ++bar;
    };
    for (const auto& tok : Tokens(text)) {
        if (tok == "|") {
            closeBar();
            continue;
        }
        size_t colon = tok.rfind(':');
        if (colon == std::string::npos) throw std::runtime_error("no length in \"" + tok + "\"");
        double beats = ParseBeats(tok.substr(colon + 1), tok);
        take(tok.substr(0, colon), beat, beats);
        beat += beats;
    }
    // Checks a last bar that has no closing line. When the text ends in '|', beat equals barStart
    // and the bar isn't checked twice.
    if (beat > barStart) closeBar();
}

}  // namespace

// Returns a MIDI note number: a4 is 12 × 5 + 9 = 69. A rest is -1, which can't clash with a note,
// since the lowest one that parses is cb0, 11.
int ParseNote(std::string_view token) {
    if (token == "r") return -1;
    size_t used = 0;
    int pc = PitchClass(token, used);
    std::string_view rest = token.substr(used);
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        throw std::runtime_error("no octave in note \"" + std::string(token) + "\"");
    int octave = std::stoi(std::string(rest));
    // Written names keep their octave: b#3 is c4 and cb4 is b3.
    int natural = pc;
    // PitchClass wraps within the octave, so the two names that cross its edge are moved back: b#3
    // gives 12 × 4 + 12 = 60, and cb4 gives 60 + 11 - 12 = 59.
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
    if (used == 2 && token[1] == '#' && letter == 'b') natural += 12;
    if (used == 2 && token[1] == 'b' && letter == 'c') natural -= 12;
    return 12 * (octave + 1) + natural;
}

Chord ParseChord(std::string_view name) {
    Chord c;
    c.name = std::string(name);
    std::string_view body = name, slash;
    if (auto p = name.find('/'); p != std::string_view::npos) {
        body = name.substr(0, p);
        slash = name.substr(p + 1);
    }
    size_t used = 0;
    c.root = PitchClass(body, used);
    std::string q(body.substr(used));
    int third = 4, fifth = 7;
    // "maj" has to be tested before "m", or Bbmaj7 would be read as minor. The branch is empty
    // because the defaults already spell a major triad.
    if (q.rfind("maj", 0) == 0) {
        // major with a major seventh (or ninth)
    } else if (q.rfind("dim", 0) == 0) {
        third = 3;
        fifth = 6;
        q = q.substr(3);
    } else if (q.rfind("m", 0) == 0) {
        third = 3;
        q = q.substr(1);
    }
    std::vector<int> iv;
    if (q.find("sus4") != std::string::npos) third = 5;
    if (q.find("sus2") != std::string::npos) third = 2;
    iv = {0, third, fifth};
    // "maj7" also contains a '7', so it must be tested first. Bbmaj7 becomes 0 4 7 11, and Em7
    // becomes 0 3 7 10.
    if (q.find("maj7") != std::string::npos || q.find("maj9") != std::string::npos)
        iv.push_back(11);
    else if (q.find('7') != std::string::npos ||
             (q.find('9') != std::string::npos && q.find("add9") == std::string::npos))
        iv.push_back(10);
    if (q.find('6') != std::string::npos) iv.push_back(9);
    if (q.find('9') != std::string::npos) iv.push_back(14);
    std::sort(iv.begin(), iv.end());
    c.intervals = iv;
    c.bass = c.root;
    if (!slash.empty()) c.bass = PitchClass(slash, used);
    return c;
}

// Climbs from the root at or below low and keeps the first count tones that reach low. For F from
// 57, base is 53, so 53 is skipped and three tones give 57, 60, 65.
std::vector<int> Chord::Voicing(int low, int count) const {
    std::vector<int> tones;
    int base = low - ((low - root) % 12 + 12) % 12;  // the root at or below low
    for (int octave = 0; static_cast<int>(tones.size()) < count && octave < 8; ++octave)
        for (int iv : intervals) {
            int m = base + 12 * octave + iv;
            if (m >= low && static_cast<int>(tones.size()) < count) tones.push_back(m);
        }
    // A ninth is stored as 14, so it can come before the next octave's root at 12, or repeat a
    // sus2 tone. Removing repeats can leave fewer than count tones.
    std::sort(tones.begin(), tones.end());
    tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
    return tones;
}

// The lowest note from low to low + 11 with the chord's bass: G/B from 36 gives 47.
int Chord::BassNote(int low) const {
    return low + ((bass - low) % 12 + 12) % 12;
}

std::vector<Note> ParseMelody(std::string_view text, int beatsPerBar, double startBeat) {
    std::vector<Note> out;
    ReadTimed(text, beatsPerBar, startBeat, [&](const std::string& name, double beat, double beats) {
        out.push_back({beat, beats, ParseNote(name)});
    });
    return out;
}

std::vector<Chord> ParseProgression(std::string_view text, int beatsPerBar, double startBeat) {
    std::vector<Chord> out;
    ReadTimed(text, beatsPerBar, startBeat, [&](const std::string& name, double beat, double beats) {
        Chord c = ParseChord(name);
        c.beat = beat;
        c.beats = beats;
        out.push_back(c);
    });
    return out;
}

std::vector<Hit> ParsePattern(std::string_view steps, double stepBeats, double startBeat, int bars,
                              int beatsPerBar) {
    std::string s;
    for (char ch : steps)
        if (!std::isspace(static_cast<unsigned char>(ch))) s.push_back(ch);
    // A pattern fills a whole number of bars, or a bar holds a whole number of patterns.
    const double len = static_cast<double>(s.size()) * stepBeats;
    // Six half-beat steps fit a bar of 3, but in a bar of 4 both 3/4 and 4/3 fail and the pattern
    // throws.
    auto whole = [](double x) { return std::fabs(x - std::round(x)) < 1e-9 && std::round(x) >= 1; };
    if (s.empty() || !(whole(len / beatsPerBar) || whole(beatsPerBar / len)))
        throw std::runtime_error("pattern \"" + s + "\" does not fit the bars");
    std::vector<Hit> out;
    const double span = static_cast<double>(s.size()) * stepBeats;
    // The last repetition is written out in full, so bars should be a multiple of a pattern longer
    // than one bar.
    for (double at = startBeat; at < startBeat + bars * beatsPerBar - 1e-9; at += span) {
        for (size_t i = 0; i < s.size(); ++i) {
            double vel = s[i] == 'x' ? 1.0 : s[i] == 'o' ? 0.6 : s[i] == '-' ? 0.35 : 0.0;
            if (s[i] != 'x' && s[i] != 'o' && s[i] != '-' && s[i] != '.')
                throw std::runtime_error("bad step '" + std::string(1, s[i]) + "' in pattern");
            if (vel > 0) out.push_back({at + static_cast<double>(i) * stepBeats, vel});
        }
    }
    return out;
}

Song::Song(const std::string& name, int bpm, int beatsPerBar, int bars, uint64_t seed)
    : name_(name), bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rng_(seed) {
    // A whole number of samples per beat keeps beats from drifting and makes the loop's length
    // exact. At 44100 Hz, 112 beats a minute gives 23625.
    if ((kRate * 60) % bpm != 0)
        throw std::runtime_error(name + ": a beat must be a whole number of samples");
    beatSamples_ = kRate * 60 / bpm;
    size_t n = static_cast<size_t>(beatSamples_) * static_cast<size_t>(bars * beatsPerBar);
    dry_ = Stereo(n);
    send_ = Stereo(n);
}

// Each call draws twice from the song's generator, for timing and for gain, even when looseMs is
// 0, so adding or moving a sound changes the draws of those after it. An early draw at beat 0
// gives MixInto a negative position.
void Song::Add(const Mono& sound, double beat, float gain, float pan, float send, double looseMs) {
    long at = Offset(beat) + static_cast<long>(rng_.Bipolar() * looseMs * 0.001 * kRate);
    float g = gain * static_cast<float>(1.0 + 0.06 * rng_.Bipolar());
    MixInto(dry_, sound, at, g, pan, true);
    if (send > 0) MixInto(send_, sound, at, g * send, pan, true);
}

// Unlike the mono version, this draws only for timing and leaves the gain as given.
void Song::Add(const Stereo& sound, double beat, float gain, float send, double looseMs) {
    long at = Offset(beat) + static_cast<long>(rng_.Bipolar() * looseMs * 0.001 * kRate);
    MixInto(dry_, sound, at, gain, true);
    if (send > 0) MixInto(send_, sound, at, gain * send, true);
}

Stereo Song::Master(const ReverbSettings& reverb, double targetLufs) {
    Stereo out = dry_;
    Stereo wet = Reverb(send_, reverb, true);
    MixInto(out, wet, 0, 1.0f, true);
    // No rumble below the bass line.
    FilterStereo(out, Biquad::HighPass(32.0, 0.7071), true);
    // Loudness is set last because the reverb and the high pass both change it.
    NormalizeLoudness(out, targetLufs, -1.0, true);
    return out;
}

}  // namespace soundgen
