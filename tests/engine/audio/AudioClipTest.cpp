// Clips: decoding WAV into the one clip format, the clip cache, files that
// are missing or no sound, and the pitch-resampled copies.
#include <cmath>

#include "AudioFixture.h"

using engine::AudioClip;

namespace audiotest {
namespace {

using AudioClipTest = AudioFixture;

// Covers mono and stereo at rates below, at and above 44100 Hz. The frame count divided by the
// rate gives the expected length: 11025 / 22050 = 0.5 s.
TEST_F(AudioClipTest, WavOfAnyRateAndLayoutGetsItsLength) {
    struct Case {
        int rate, channels, frames;
        float seconds;
    };
    const Case cases[] = {
        {44100, 2, 44100, 1.0f}, {22050, 1, 11025, 0.5f}, {8000, 1, 2000, 0.25f}, {48000, 2, 12000, 0.25f}};
    int n = 0;
    for (const Case& c : cases) {
        // The cache keeps one clip per path, so each case needs a name of its own or it would get
        // the first clip back.
        std::string name = "len" + std::to_string(n++);
        WriteFile("S/" + name + ".wav", WavBytes(c.rate, c.channels, Tone(c.channels, c.frames)));
        auto clip = AudioClip::Load("S/" + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, "S/" + name);
        EXPECT_NEAR(clip->length(), c.seconds, 0.002f) << c.rate << " Hz, " << c.channels << " channels";
        // Mono files come out as stereo too. samples() counts frames, so the buffer checked next
        // holds two values for each.
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->PcmAtPitch(1).size(), clip->samples() * 2);
    }
}

TEST_F(AudioClipTest, ClipFormatSamplesArriveUnchanged) {
    // Already 44100 Hz, stereo and 16 bits, so no conversion may touch the values and they can be
    // compared exactly.
    std::vector<int16_t> pcm = {100, -100, 200, -200, 300, -300};
    WriteFile("S/exact.wav", WavBytes(44100, 2, pcm));
    auto clip = AudioClip::Load("S/exact");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->PcmAtPitch(1.0f), pcm);
}

TEST_F(AudioClipTest, OnePathGivesOneClipUntilTheCacheIsCleared) {
    auto a = MakeClip("same", 0.1f);
    ASSERT_TRUE(a);
    EXPECT_EQ(AudioClip::Load("S/same"), a);
    AudioClip::ClearCache();
    // The first clip is still held by a, so the new one cannot land at the same address and the
    // comparison below is meaningful.
    auto b = AudioClip::Load("S/same");
    ASSERT_TRUE(b);
    EXPECT_NE(b, a);
}

TEST_F(AudioClipTest, MissingOrBrokenSoundsAreLoggedAndGiveNoClip) {
    EXPECT_EQ(AudioClip::Load("S/nowhere"), nullptr);
    EXPECT_TRUE(Logged("S/nowhere"));

    // The header that WavBytes writes takes 44 bytes, so cutting at 30 ends the file inside the
    // format chunk.
    WriteFile("S/cut.wav", WavBytes(44100, 2, Tone(2, 100)).substr(0, 30));
    EXPECT_EQ(AudioClip::Load("S/cut"), nullptr);
    EXPECT_TRUE(Logged("cut.wav"));

    WriteFile("S/noise.ogg", "this is no sound at all");
    EXPECT_EQ(AudioClip::Load("S/noise"), nullptr);
    EXPECT_TRUE(Logged("noise.ogg"));
}

TEST_F(AudioClipTest, PitchedCopyIsAsMuchShorterAsThePitchIsHigher) {
    auto clip = MakeClip("pitch", 0.5f);
    ASSERT_TRUE(clip);
    const double base = static_cast<double>(clip->samples());
    // The pitch is rounded to hundredths before resampling: 1.122 becomes 1.12, and 22050 frames
    // become 22050 / 1.12 = 19687.5, give or take one frame.
    for (float p : {0.5f, 0.8f, 1.0f, 1.122f, 1.26f, 2.0f, 2.52f, 4.0f}) {
        double frames = static_cast<double>(clip->PcmAtPitch(p).size() / 2);
        double rounded = std::round(p * 100.0) / 100.0;
        EXPECT_NEAR(frames, base / rounded, 1.0) << "pitch " << p;
    }
}

TEST_F(AudioClipTest, PitchesWithinAHundredthShareOneCopy) {
    auto clip = MakeClip("share", 0.1f);
    ASSERT_TRUE(clip);
    size_t before = clip->cachedPitchCount();
    // Both pitches round to 1.26. The addresses are compared, as equal contents would not prove
    // that the copy is shared.
    const auto* a = &clip->PcmAtPitch(1.261f);
    const auto* b = &clip->PcmAtPitch(1.259f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(clip->cachedPitchCount(), before + 1);
    EXPECT_NE(&clip->PcmAtPitch(1.27f), a);
    // Zero, negative and NaN pitches all end at the lowest key, so the resampling never has to
    // divide by zero.
    EXPECT_EQ(AudioClip::PitchKey(0.0f), 1);
    EXPECT_EQ(AudioClip::PitchKey(-2.0f), 1);
    EXPECT_EQ(AudioClip::PitchKey(std::nanf("")), 1);
}

TEST(AudioClipResample, DoublePitchTakesEverySecondFrameAndHalfPitchInterpolates) {
    // Eight frames, left rising by 100 and right falling by 100, so swapped channels would show.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 8; ++i) {
        ramp.push_back(static_cast<int16_t>(i * 100));
        ramp.push_back(static_cast<int16_t>(-i * 100));
    }
    auto clip = AudioClip::FromPcm("ramp", ramp.data(), 8, 2, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->PcmAtPitch(2.0f), (std::vector<int16_t>{0, 0, 200, -200, 400, -400, 600, -600}));
    const auto& slow = clip->PcmAtPitch(0.5f);
    // Half pitch doubles 8 frames to 16, with two values each. Index 30 is the left value of frame
    // 15, at source position 7.5, where no frame 8 exists to blend with.
    ASSERT_EQ(slow.size(), 32u);
    EXPECT_EQ(slow[2], 50);  // halfway between frame 0 and 1
    EXPECT_EQ(slow[3], -50);
    EXPECT_EQ(slow[4], 100);   // frame 1
    EXPECT_EQ(slow[30], 700);  // past the end holds the last frame
}

}  // namespace
}  // namespace audiotest
