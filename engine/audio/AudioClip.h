#pragma once
// A decoded sound. Every clip is kept in one sample format (the device's:
// 16-bit stereo at 44.1 kHz), so playing it never converts anything. Played at
// another pitch, the clip is resampled once per pitch (in hundredths) and the
// result is kept with the clip.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The resource path the clip came from (or the name it was made with).
    std::string name;

    float length() const { return static_cast<float>(frames_) / static_cast<float>(kFrequency); }
    int frequency() const { return kFrequency; }
    int channels() const { return kChannels; }
    // Sample frames (one sample per channel each).
    size_t samples() const { return frames_; }

    // The sound at a resource path without extension ("S/Bg_Welcome"), tried
    // as .wav then .ogg. The same path gives the same clip object until
    // ClearCache. Null, with a warning in the log, when nothing loads.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A sound file by its file-system path; not cached. Null (logged) on failure.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& name);
    // Encoded bytes of a WAV (or, with a sound device, any format the mixer reads).
    static std::shared_ptr<AudioClip> Decode(const uint8_t* data, size_t size, const std::string& name);
    // Raw 16-bit interleaved samples in any rate and channel count.
    static std::shared_ptr<AudioClip> FromPcm(const std::string& name, const int16_t* pcm, size_t frames,
                                              int channels, int frequency);
    static void ClearCache();

    // The pitch a clip is really played at: hundredths, at least 0.01.
    static int PitchKey(float pitch);
    // The clip's samples played at pitch: interleaved stereo, about length/pitch long.
    const std::vector<int16_t>& PcmAtPitch(float pitch);
    // The mixer's chunk for a pitch, made on first use (backend detail).
    void* ChunkAtPitch(float pitch);
    size_t cachedPitchCount() const { return byPitch_.size(); }

private:
    struct PitchBuffer {
        std::vector<int16_t> pcm;
        void* chunk = nullptr;
    };
    AudioClip(std::string n, std::vector<int16_t> canonicalPcm);
    PitchBuffer& BufferAt(int key);

    size_t frames_ = 0;
    std::map<int, PitchBuffer> byPitch_;  // key 100 holds the clip as decoded
};

}  // namespace engine
