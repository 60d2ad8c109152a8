/*
 * Renders six looping background pieces, each from a chord progression and a tune written as text,
 * plus a stack of parts. The small functions at the top wrap instruments as Voice and Drum
 * callables, so a part can ask for a note or a hit without knowing what plays it. Each piece
 * builds its own local Song, parses its text, mixes its parts into that Song and returns the
 * result of Master, which comes last because it works on whatever has been mixed in by then.
 * MusicPieces hands the pieces out as named functions, so no audio is made until a caller runs
 * render.
 */
#include "Music.h"

#include "Arrange.h"
#include "Instruments.h"
#include "Score.h"

namespace soundgen {

namespace {

// All six pieces pass this to Master, so they are brought to the same target loudness. Raising
// every part of a piece together therefore changes little; only the balance between parts survives
// the final normalising.
constexpr double kMusicLufs = -14.0;

// The Voice is called after this function has returned, so the settings are captured by value;
// references to them would dangle. The ring is added to the note length in seconds: with ring 1.2,
// a 0.6 second note is rendered for 1.8 seconds. Bell takes no seed, so that argument is dropped.
Voice BellVoice(double ratio, double index, double decay, double ring) {
    return [=](double hz, double sec, double vel, uint64_t) {
        return Bell(hz, sec + ring, vel, ratio, index, decay);
    };
}
// Here ring and t60 do separate jobs: ring lengthens the rendered note, while t60 sets how fast
// the string dies away inside it. With the default ring of 0 the string is rendered for just the
// length the part asks for.
Voice PluckVoice(double brightness, double t60, double ring = 0) {
    return [=](double hz, double sec, double vel, uint64_t seed) {
        return Pluck(hz, sec + ring, vel, brightness, t60, seed);
    };
}
Voice FluteVoice() {
    return [](double hz, double sec, double vel, uint64_t seed) { return Flute(hz, sec, vel, seed); };
}
// Marimba takes no length, so a long and a short note at the same pitch and velocity sound alike.
Voice MarimbaVoice() {
    return [](double hz, double, double vel, uint64_t) { return Marimba(hz, vel); };
}
Voice MusicBoxVoice(double ring) {
    return [=](double hz, double sec, double vel, uint64_t) { return MusicBox(hz, sec + ring, vel); };
}
Voice BassVoice() {
    return [](double hz, double sec, double vel, uint64_t) { return SoftBass(hz, sec, vel); };
}
// A held horn-like tone: one pad voice folded to mono.
Voice HornVoice() {
    return [](double hz, double sec, double vel, uint64_t seed) {
        PadTone t;
        // The default attack of 0.6 seconds would swallow short notes. A half-beat note in Result,
        // at 112 beats a minute, lasts about 0.27 seconds, so the tone has to speak almost at
        // once.
        t.attack = 0.05;
        t.release = 0.35;
        t.cutoff = 2600;
        t.detuneCents = 5;
        t.vibrato = 9;
        Stereo s = Pad({hz}, sec, vel, t, seed);
        Mono m(s.size());
        // Averaging rather than summing keeps the fold from exceeding the louder channel. The
        // result must be a single channel because that is what a Voice returns.
        for (size_t i = 0; i < s.size(); ++i) m[i] = 0.5f * (s.l[i] + s.r[i]);
        return m;
    };
}

// Every Drum is called with a velocity and a seed. Kick, like Tick below, has no seed parameter,
// so the wrapper leaves it unnamed.
Drum KickDrum() {
    return [](double vel, uint64_t) { return Kick(vel); };
}
Drum SnareDrum() {
    return [](double vel, uint64_t seed) { return Snare(vel, seed); };
}
Drum HatDrum(bool open) {
    return [=](double vel, uint64_t seed) { return Hat(vel, open, seed); };
}
Drum ShakerDrum() {
    return [](double vel, uint64_t seed) { return Shaker(vel, seed); };
}
Drum TickDrum(double hz) {
    return [=](double vel, uint64_t) { return Tick(hz, vel); };
}

// Welcoming: a bright major tune on a soft bell over a picked guitar, with
// a gentle shuffle of shaker and a kick on one and three.
Stereo Welcome() {
    // 16 bars of 4 beats make a loop of 64 beats. The parser checks the length of each bar but not
    // how many bars there are, so whoever edits the chords or the tune must keep both at 16 bars.
    Song song("Bg_Welcome", 100, 4, 16, 101);
    auto chords = ParseProgression(
        "C:4 | G/B:4 | Am:4 | F:4 | C:4 | G:4 | F:4 | G:4 |"
        "F:4 | C/E:4 | Dm:4 | G:4 | Am:4 | Em:4 | F:4 | G:4",
        4);
    auto tune = ParseMelody(
        "e5:1 g5:.5 c6:.5 b5:1 g5:1 | a5:1.5 g5:.5 d5:2 | c5:1 e5:.5 a5:.5 g5:1 e5:1 | f5:1.5 e5:.5 c5:2 |"
        "e5:1 g5:.5 c6:.5 e6:1 d6:.5 c6:.5 | b5:1.5 a5:.5 g5:2 |"
        "a5:1 c6:.5 a5:.5 g5:1 f5:.5 e5:.5 | d5:3 r:1 |"
        "c6:1.5 a5:.5 f5:1 a5:1 | g5:1.5 e5:.5 c5:1 e5:1 | f5:1 a5:.5 d6:.5 c6:1 a5:1 | b5:1 g5:1 d5:2 |"
        "c6:1 b5:.5 a5:.5 e5:1 a5:1 | g5:1.5 e5:.5 b4:2 | a5:1 g5:.5 f5:.5 e5:1 f5:1 | d5:2 g5:1 b4:1",
        4);
    LinePart(song, tune, BellVoice(3.0, 1.1, 0.9, 1.2), 0.8, {0.5f, 0.1f, 0.35f});
    // The second half: a flute joins the tune an octave down.
    std::vector<Note> second(tune.begin(), tune.end());
    // Beat 32 is 8 bars of 4 beats, the start of bar nine. The notes that remain keep their
    // original beats, so the flute lands on the same notes as the bell without any offset.
    std::erase_if(second, [](const Note& n) { return n.beat < 32; });
    LinePart(song, second, FluteVoice(), 0.7, {0.22f, -0.2f, 0.3f}, -12);

    ArpPart(song, chords, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5, 55, 4, PluckVoice(0.45, 1.6), 0.7, 2.0,
            {0.3f, 0.0f, 0.25f}, 0.7f);
    PadTone pad;
    pad.cutoff = 1500;
    PadPart(song, chords, 52, 4, pad, 0.5, {0.16f, 0.0f, 0.4f});
    BassPart(song, chords, "x...o..5", 0.5, 36, BassVoice(), 0.8, {0.42f, 0.0f, 0.05f});

    // Sixteen steps of a quarter beat fill one bar of 4 beats, and step 8 falls at 8 × 0.25 = 2
    // beats, which is the third beat. Changing the step length means rewriting the pattern to fit
    // the bar.
    DrumPart(song, "x.......o.......", 0.25, 0, 16, KickDrum(), {0.45f, 0.0f, 0.05f});
    DrumPart(song, "-.o.-.o.-.o.-.oo", 0.25, 0, 16, ShakerDrum(), {0.12f, 0.3f, 0.15f});
    DrumPart(song, "....o.......o...", 0.25, 0, 16, TickDrum(1500), {0.07f, -0.3f, 0.2f});
    return song.Master({0.78, 0.4, 1.0}, kMusicLufs);
}

// Warm conversation: an unhurried waltz in F, flute over an electric piano,
// a harp answering in the second half.
Stereo HeroTalk() {
    Song song("Bg_HeroTalk", 80, 3, 16, 202);
    auto chords = ParseProgression(
        "F:3 | Dm:3 | Bb:3 | C:3 | F:3 | Am:3 | Bb:3 | C7:3 |"
        "Dm:3 | Am:3 | Bb:3 | F/A:3 | Gm:3 | C:3 | Bb:3 | C:3",
        3);
    auto tune = ParseMelody(
        "a4:1 c5:1 f5:1 | e5:1.5 d5:.5 a4:1 | d5:1 f5:1 bb5:1 | a5:2 g5:1 |"
        "f5:1 a5:1 c6:1 | c6:1.5 a5:.5 e5:1 | d5:1.5 f5:.5 d5:1 | g4:1 bb4:1 e5:1 |"
        "f5:2 e5:.5 d5:.5 | e5:2 c5:1 | d5:1.5 c5:.5 bb4:1 | a4:2 c5:1 |"
        "bb4:1 d5:1 g5:1 | f5:1.5 e5:.5 c5:1 | d5:1 c5:1 bb4:1 | c5:1.5 r:1.5",
        3);
    LinePart(song, tune, FluteVoice(), 0.8, {0.48f, 0.05f, 0.32f});

    // Waltz: the bass on one, the chord on two and three.
    BassPart(song, chords, "x..", 1.0, 41, BassVoice(), 0.75, {0.36f, 0.0f, 0.05f});
    // Each chord here lasts one whole bar of three, so c.beat is also the start of the bar, and
    // offsets 1 and 2 are its second and third beats. Two chords in one bar would break that.
    for (const Chord& c : chords) {
        // Three tones are asked for because the pan below is worked out from the index: 0, 1 and 2
        // give -0.25, 0 and 0.25.
        auto tones = c.Voicing(57, 3);
        for (double beat : {1.0, 2.0})
            for (size_t i = 0; i < tones.size(); ++i)
                song.Add(EPiano(MidiToHz(tones[i]), song.Seconds(0.8), beat == 1.0 ? 0.55 : 0.45),
                         c.beat + beat, 0.2f, -0.25f + 0.25f * static_cast<float>(i), 0.3f, 6.0);
    }
    // The harp answers in the second half.
    std::vector<Chord> second(chords.begin() + 8, chords.end());
    // With one chord to a bar, skipping eight chords starts the harp at bar nine, beat 24. The
    // copied chords still carry their own beats, so they need no shifting.
    ArpPart(song, second, {0, 1, 2, 3, 2, 1}, 0.5, 65, 4, PluckVoice(0.35, 1.8), 0.55, 1.5,
            {0.2f, 0.35f, 0.35f}, 0.5f);
    PadTone pad;
    pad.cutoff = 1300;
    pad.attack = 0.9;
    PadPart(song, chords, 53, 3, pad, 0.4, {0.1f, 0.0f, 0.4f});
    // Six half-beat steps make 3 beats, one bar of the waltz.
    DrumPart(song, "x.o.o.", 0.5, 0, 16, ShakerDrum(), {0.07f, 0.25f, 0.2f}, 6.0);
    return song.Master({0.75, 0.5, 1.0}, kMusicLufs);
}

// Thoughtful crafting: D dorian, a marimba turning patterns over like a
// tool in the hand, sparse bells above and a clock-like tick.
Stereo Editor() {
    Song song("Bg_Editor", 90, 4, 12, 303);
    // The last bar is shared by two chords of 2 beats each; the bar check accepts this because the
    // lengths still add up to 4.
    auto chords = ParseProgression(
        "Dm7:4 | G:4 | Bbmaj7:4 | C:4 | Dm7:4 | G:4 | Fmaj7:4 | Am7:4 |"
        "Bbmaj7:4 | C:4 | Dm7:4 | A7sus4:2 A:2",
        4);
    auto tune = ParseMelody(
        "a5:3 c6:1 | b5:2 g5:2 | d6:2 a5:1 f5:1 | g5:3 e5:1 |"
        "f5:1.5 e5:.5 d5:1 a5:1 | b5:2 d6:2 | c6:1.5 a5:.5 e5:2 | e5:1 g5:1 c6:2 |"
        "d6:2 f6:1 d6:1 | e6:2 g5:2 | f5:2 a5:1 d6:1 | e5:2 c#5:2",
        4);
    LinePart(song, tune, BellVoice(3.5, 1.3, 1.3, 1.6), 0.7, {0.4f, 0.15f, 0.45f});
    ArpPart(song, chords, {0, 2, 1, 3, 2, 1, 3, 2}, 0.25, 50, 4, MarimbaVoice(), 0.7, 1.0,
            {0.3f, -0.1f, 0.25f}, 0.6f);
    PadTone pad;
    pad.cutoff = 1400;
    pad.attack = 1.0;
    PadPart(song, chords, 50, 4, pad, 0.5, {0.14f, 0.0f, 0.45f});
    BassPart(song, chords, "x...o...", 0.5, 38, PluckVoice(0.2, 2.5), 0.9, {0.45f, 0.0f, 0.05f});
    DrumPart(song, "x.......o.......", 0.25, 0, 12, KickDrum(), {0.3f, 0.0f, 0.05f});
    // The two ticks alternate. This one takes steps 0 and 8, beats one and three, and the lower
    // one takes steps 4 and 12, beats two and four, so together they mark every beat.
    DrumPart(song, "x.......x.......", 0.25, 0, 12, TickDrum(1400), {0.06f, 0.35f, 0.2f});
    DrumPart(song, "....x.......x...", 0.25, 0, 12, TickDrum(1050), {0.06f, -0.35f, 0.2f});
    DrumPart(song, "-.-.-.-.-.-.-.o.", 0.25, 0, 12, ShakerDrum(), {0.06f, 0.2f, 0.15f});
    return song.Master({0.8, 0.45, 1.0}, kMusicLufs);
}

// The furnace at work: A minor at a running pace, driving plucked bass,
// four-on-the-floor, bright arpeggios and a lead that climbs.
Stereo Running() {
    Song song("Bg_Runing", 140, 4, 16, 404);
    auto chords = ParseProgression(
        "Am:4 | F:4 | C:4 | G:4 | Am:4 | F:4 | G:4 | E:4 |"
        "F:4 | G:4 | Am:4 | Am:4 | F:4 | G:4 | Esus4:4 | E:4",
        4);
    auto tune = ParseMelody(
        "a5:.5 e5:.5 a5:.5 b5:.5 c6:1 b5:.5 a5:.5 | f5:.5 a5:.5 c6:.5 a5:.5 c6:1 a5:1 |"
        "g5:.5 e5:.5 g5:.5 c6:.5 e6:1 d6:.5 c6:.5 | d6:1.5 b5:.5 g5:1 r:1 |"
        "a5:.5 e5:.5 a5:.5 b5:.5 c6:1 d6:.5 e6:.5 | f6:1 e6:.5 c6:.5 a5:1 c6:1 |"
        "b5:.5 d6:.5 b5:.5 g5:.5 d6:1 b5:1 | e5:.5 g#5:.5 b5:.5 e6:.5 d6:1 b5:1 |"
        "c6:1 a5:.5 c6:.5 f6:1 e6:1 | d6:1 b5:.5 d6:.5 g5:1 b5:1 | c6:1.5 b5:.5 a5:1 e5:1 |"
        "a5:.5 b5:.5 c6:.5 d6:.5 e6:2 | f6:1 e6:.5 d6:.5 c6:1 a5:1 | b5:1 d6:.5 b5:.5 g5:1 b5:1 |"
        "a5:1 b5:1 e6:1 d6:1 | g#5:1 b5:.5 g#5:.5 e5:1 e5:.5 g#5:.5",
        4);
    LinePart(song, tune, PluckVoice(0.85, 1.0, 0.25), 0.9, {0.42f, 0.1f, 0.25f});
    LinePart(song, tune, BellVoice(1.0, 1.4, 0.6, 0.4), 0.6, {0.14f, -0.1f, 0.3f}, 12);
    ArpPart(song, chords, {0, 1, 2, 1, 3, 2, 1, 2}, 0.25, 57, 4, PluckVoice(0.6, 0.8), 0.55, 0.75,
            {0.17f, 0.0f, 0.2f}, 0.8f);
    PadTone pad;
    pad.cutoff = 2300;
    pad.attack = 0.3;
    PadPart(song, chords, 52, 4, pad, 0.5, {0.12f, 0.0f, 0.35f});
    BassPart(song, chords, "xx8xxx8x", 0.5, 33, PluckVoice(0.3, 1.2), 1.0, {0.5f, 0.0f, 0.03f});

    DrumPart(song, "x...x...x...x...", 0.25, 0, 16, KickDrum(), {0.42f, 0.0f, 0.03f}, 1.0);
    // The snare is written one bar at a time so that single bars can differ. Bars count from 0, so
    // 7 and 15 are the eighth and the sixteenth, the last of each half. The fill changes only
    // steps 13 to 15, leaving the backbeat in place.
    for (int bar = 0; bar < 16; ++bar) {
        bool fill = bar == 7 || bar == 15;
        DrumPart(song, fill ? "....x.......xoxx" : "....x.......x...", 0.25, bar, 1, SnareDrum(),
                 {0.28f, 0.05f, 0.2f}, 2.0);
    }
    DrumPart(song, "x-o-x-o-x-o-x-o-", 0.25, 0, 16, HatDrum(false), {0.1f, 0.35f, 0.1f}, 2.0);
    // The open hat falls on steps 2, 6, 10 and 14, halfway between the kicks, and shares those
    // steps with the softer 'o' strokes of the closed hat.
    DrumPart(song, "..o...o...o...o.", 0.25, 0, 16, HatDrum(true), {0.05f, -0.3f, 0.15f}, 2.0);
    return song.Master({0.7, 0.4, 1.0}, kMusicLufs);
}

// Triumph: a fanfare in D on bells and horns, timpani on the strong beats
// and a cymbal swelling into the top of the loop.
Stereo Result() {
    // 12 bars of 4 beats make 48 beats. The cymbal swell is placed by hand at beat 44 and lasts 4
    // beats, so it has to be moved if the number of bars changes.
    Song song("Bg_Result", 112, 4, 12, 505);
    auto chords = ParseProgression(
        "D:4 | A/C#:4 | Bm:4 | G:4 | D/F#:4 | G:4 | Em7:4 | A:4 | G:4 | A:4 | Bm:4 | Asus4:2 A:2", 4);
    auto tune = ParseMelody(
        "a4:.5 d5:.5 f#5:.5 a5:.5 d6:2 | c#6:1 b5:.5 a5:.5 e5:2 |"
        "f#5:1 b5:1 d6:1 c#6:.5 b5:.5 | d6:1.5 b5:.5 g5:2 |"
        "a5:1 f#5:.5 a5:.5 d6:1 e6:1 | f#6:1.5 e6:.5 d6:1 b5:1 |"
        "g5:1 b5:1 e6:1 d6:.5 b5:.5 | c#6:2 a5:1 e5:1 |"
        "d6:1 b5:.5 d6:.5 g5:2 | e6:1 c#6:.5 e6:.5 a5:2 | f#6:1 d6:1 b5:1 d6:1 | c#6:1 e6:1 a5:2",
        4);
    LinePart(song, tune, BellVoice(3.5, 1.5, 1.2, 1.2), 0.8, {0.42f, 0.1f, 0.35f});
    LinePart(song, tune, HornVoice(), 0.7, {0.3f, -0.15f, 0.3f}, -12);
    // Horn chords: "dah - da dah" each bar.
    for (const Chord& c : chords) {
        std::vector<double> hz;
        // The voicing is worked out once per chord, and all its stabs share it. A D chord from 50
        // gives 50, 54, 57 and 62.
        for (int m : c.Voicing(50, 4)) hz.push_back(MidiToHz(m));
        PadTone brass;
        brass.attack = 0.04;
        brass.release = 0.3;
        brass.cutoff = 2400;
        brass.detuneCents = 6;
        brass.vibrato = 6;
        // A chord of up to 4 beats gets one pass; a longer one would repeat the rhythm every 4
        // beats. The small margin stops rounding from adding a pass at the chord's end.
        for (double at = c.beat; at < c.beat + c.beats - 1e-9; at += 4) {
            // The seeds come from the beat, so a chord at beat 4 uses 40, 41 and 42: the stabs
            // differ from one another but get the same seeds on each render.
            song.Add(Pad(hz, song.Seconds(1.3), 0.8, brass, static_cast<uint64_t>(at * 10)), at, 0.16f, 0.3f,
                     4.0);
            // The two chords in the last bar last 2 beats each, so they get only the first stab. A
            // stab at +2 from beat 44 would sound the old chord on top of the new one at beat 46.
            if (c.beats >= 4) {
                song.Add(Pad(hz, song.Seconds(0.4), 0.6, brass, static_cast<uint64_t>(at * 10 + 1)), at + 1.5,
                         0.14f, 0.3f, 4.0);
                song.Add(Pad(hz, song.Seconds(1.8), 0.75, brass, static_cast<uint64_t>(at * 10 + 2)), at + 2,
                         0.15f, 0.3f, 4.0);
            }
        }
    }
    ArpPart(song, chords, {0, 1, 2, 3}, 0.5, 62, 4, PluckVoice(0.55, 1.2), 0.5, 1.0, {0.16f, 0.0f, 0.25f},
            0.8f);
    BassPart(song, chords, "x..xx.x.", 0.5, 38, BassVoice(), 0.85, {0.4f, 0.0f, 0.05f});
    // There is one stroke per chord, so the last bar gets two, at beats 44 and 46. BassNote
    // follows the slash: D/F# is struck at 42, an F#, not at D.
    for (const Chord& c : chords)
        song.Add(Timpani(MidiToHz(c.BassNote(38)), 0.9, static_cast<uint64_t>(c.beat)), c.beat, 0.35f, 0.0f,
                 0.2f, 1.0);
    DrumPart(song, "....o.......o.-o", 0.25, 0, 12, SnareDrum(), {0.16f, 0.1f, 0.25f}, 2.0);
    // A swell over the last bar, landing on the top of the loop.
    song.Add(CymbalSwell(song.Seconds(4), 0.6, 99), 44, 0.12f, 0.2f, 0.4f, 0.0);
    return song.Master({0.82, 0.35, 1.0}, kMusicLufs);
}

// A gentle letter: a music box in G over a harp, a soft pad and, later, a
// flute reading between the lines.
Stereo Mail() {
    Song song("Bg_Mail", 72, 3, 12, 606);
    auto chords =
        ParseProgression("G:3 | Em:3 | C:3 | D:3 | G:3 | Bm:3 | C:3 | D:3 | Em:3 | C:3 | Am:3 | D:3", 3);
    auto tune = ParseMelody(
        "d5:1 g5:1 b5:1 | b5:1.5 a5:.5 g5:1 | e5:1 g5:1 c6:1 | a5:2 f#5:1 |"
        "g5:1 b5:1 d6:1 | d6:1.5 b5:.5 f#5:1 | e6:1 d6:.5 c6:.5 g5:1 | a5:3 |"
        "g5:1 b5:1 e6:1 | e6:1.5 d6:.5 c6:1 | c6:1 b5:.5 a5:.5 e5:1 | a5:1.5 f#5:.5 e5:1",
        3);
    LinePart(song, tune, MusicBoxVoice(1.4), 0.75, {0.46f, 0.1f, 0.5f}, 12);
    // The counter line starts at beat 12, after four bars of three. Its eight bars take 24 beats,
    // so it ends at 36 together with the loop.
    auto counter =
        ParseMelody("b4:3 | d5:3 | e5:2 c5:1 | d5:3 | e5:3 | e5:1.5 d5:1.5 | c5:3 | a4:2 c5:1", 3, 12);
    LinePart(song, counter, FluteVoice(), 0.6, {0.2f, -0.25f, 0.45f});
    ArpPart(song, chords, {0, 1, 2, 3, 2, 1}, 0.5, 55, 4, PluckVoice(0.3, 2.2), 0.55, 1.5,
            {0.3f, 0.0f, 0.35f}, 0.6f);
    PadTone pad;
    pad.cutoff = 1200;
    // A chord of 3 beats at this tempo lasts 2.5 seconds, so the pad spends about half of it
    // swelling.
    pad.attack = 1.2;
    pad.release = 1.6;
    PadPart(song, chords, 47, 4, pad, 0.5, {0.14f, 0.0f, 0.45f});
    BassPart(song, chords, "x..", 1.0, 36, BassVoice(), 0.6, {0.3f, 0.0f, 0.05f});
    return song.Master({0.85, 0.5, 1.0}, kMusicLufs);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The name given to each Song is a separate copy, used in its tempo error; change the
// two together.
const std::vector<Piece>& MusicPieces() {
    static const std::vector<Piece> pieces = {
        {"Bg_Welcome", Welcome}, {"Bg_HeroTalk", HeroTalk}, {"Bg_Editor", Editor},
        {"Bg_Runing", Running},  {"Bg_Result", Result},     {"Bg_Mail", Mail},
    };
    return pieces;
}

}  // namespace soundgen
