// The sounds the build synthesises: every one is on the resource path,
// decodes, has a plausible length, leaves headroom, and the music loops
// join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"

namespace {

// Loads synthesised sounds through engine::AudioClip and measures their 16-bit samples at pitch 1.
// One table holds names, length limits and a loop flag: the decode test runs over all of it, the
// seam test over its looping rows, and the chime test names its three clips itself. The fixture
// empties the clip cache after each test, so no clip is carried over into the next.
struct Expected {
    const char* name;
    float minSeconds, maxSeconds;
    // Chooses the ending check: a looping sound must join its own start, any other must fade out.
    bool loop;
};

const Expected kSounds[] = {
    {"S/Click", 0.03f, 1.0f, false},
    {"S/Bounce", 0.05f, 1.0f, false},
    {"S/Merge", 0.1f, 2.0f, false},
    {"S/Split", 0.1f, 2.0f, false},
    {"S/SpeedUp", 0.1f, 2.0f, false},
    {"S/Catch", 0.1f, 2.0f, false},
    {"S/Lens", 0.1f, 2.5f, false},
    {"S/AtomDead", 0.1f, 2.0f, false},
    {"S/Opening Magic Chest 01", 0.5f, 6.0f, false},
    {"S/Opening Magic Chest 02", 0.5f, 6.0f, false},
    {"S/Opening Magic Chest 03", 0.5f, 6.0f, false},
    {"S/Bg_Welcome", 20.0f, 40.0f, true},
    {"S/Bg_HeroTalk", 20.0f, 40.0f, true},
    {"S/Bg_Editor", 20.0f, 40.0f, true},
    {"S/Bg_Runing", 20.0f, 40.0f, true},
    {"S/Bg_Result", 20.0f, 40.0f, true},
    {"S/Bg_Mail", 20.0f, 40.0f, true},
};

class GeneratedSoundsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AudioClip::ClearCache(); }
};

TEST_F(GeneratedSoundsTest, TheBuildWroteThemWhereTheEngineLooks) {
    const std::string dir = engine::Application::GeneratedAssetsDir();
    // Fatal, because an empty folder would turn the path below into one at the root of the file
    // system.
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/S/Bg_Welcome.wav")) << dir;
}

TEST_F(GeneratedSoundsTest, EachDecodesWithAPlausibleLengthAndHeadroom) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        auto clip = engine::AudioClip::Load(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        const auto& pcm = clip->PcmAtPitch(1.0f);
        ASSERT_FALSE(pcm.empty());
        // Peak over both channels. -1 dBFS is 32767 * 0.8913, about 29204, so the limit of 29210
        // leaves six steps.
        int peak = 0;
        double energy = 0;
        for (int16_t s : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // Summed as double: two full-scale squares of 2^30 each would already overflow an int.
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(pcm.size()));
        // Never clipped (-1 dBFS and a step of dither at most), never near silence.
        EXPECT_LE(peak, 29210);
        EXPECT_GT(peak, 3000);
        EXPECT_GT(rms, 300.0);
        // A short sound dies away to silence.
        if (!e.loop) {
            // Samples are interleaved stereo, so the last two are the left and right of the final
            // frame.
            EXPECT_LT(std::abs(pcm[pcm.size() - 2]), 64);
            EXPECT_LT(std::abs(pcm[pcm.size() - 1]), 64);
        }
    }
}

TEST_F(GeneratedSoundsTest, MusicLoopsJoinWithoutAJump) {
    for (const Expected& e : kSounds) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.name);
        auto clip = engine::AudioClip::Load(e.name);
        ASSERT_NE(clip, nullptr);
        const auto& pcm = clip->PcmAtPitch(1.0f);
        const size_t frames = pcm.size() / 2;
        // Keeps the step list long enough for its 99th percentile to mean something, and frames -
        // 1 from wrapping.
        ASSERT_GT(frames, 1000u);
        for (size_t ch = 0; ch < 2; ++ch) {
            std::vector<int> steps;
            steps.reserve(frames);
            for (size_t i = 0; i + 1 < frames; ++i)
                steps.push_back(std::abs(pcm[2 * (i + 1) + ch] - pcm[2 * i + ch]));
            // Puts the 99th percentile in its place without a full sort: 1001 frames give 1000
            // steps, and index 990 is read.
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                             steps.end());
            const int usual = steps[steps.size() * 99 / 100];
            const int seam = std::abs(pcm[ch] - pcm[2 * (frames - 1) + ch]);
            // The step from the last sample to the first is an ordinary one.
            EXPECT_LE(seam, usual) << "channel " << ch;
        }
    }
}

TEST_F(GeneratedSoundsTest, TheResultChimesRiseInGrandeur) {
    // Both start at zero, so the first chime only has to be non-empty and not silent.
    float last = 0;
    double lastEnergy = 0;
    for (const char* name :
         {"S/Opening Magic Chest 01", "S/Opening Magic Chest 02", "S/Opening Magic Chest 03"}) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClip::Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), last);
        last = clip->length();
        // A sum, not a mean, so a longer chime gains energy as well as a louder one.
        double energy = 0;
        for (int16_t s : clip->PcmAtPitch(1.0f)) energy += static_cast<double>(s) * s;
        EXPECT_GT(energy, lastEnergy);
        lastEnergy = energy;
    }
}

}  // namespace
