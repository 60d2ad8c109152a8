#pragma once
// The sound backend: the mixer device, opened on first use, and the voices
// that play on it. A voice is one sound started by a source (its main clip or
// a one-shot). Whether a voice still plays and where it is are counted on the
// frame clock, so headless runs on the dummy driver are as repeatable as the
// rest of the game; the mixer channel just follows the voice.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// What a playing voice is doing, for tools and tests.
struct VoiceInfo {
    int id = 0;
    const AudioSource* source = nullptr;
    std::string clipName;
    std::string groupName;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float pitch = 1;
    float volume = 0;          // what the voice should sound at: source, group chain, listener
    int channel = -1;          // mixer channel, -1 without a device
    float channelVolume = -1;  // read back from the mixer (0..1), -1 without a channel
    float time = 0;            // seconds into the clip
};

class AudioDevice {
public:
    // Opens the device if it is not open yet; false when no sound can be made
    // (the game then runs silently: voices still count time and get recorded).
    static bool Ensure();
    // Stops every voice and closes the device. Safe to call at any time, also at exit.
    static void Close();
    static bool isOpen();
    // The audio driver in use ("dummy" headless), empty when closed.
    static std::string driverName();
    // Test hook: behave as a machine without any sound device (that has not warned yet).
    static void SimulateNoDevice(bool on);

    // Voices. Starting one records it (AudioRecorder).
    static int StartVoice(AudioSource* src, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
    static void StopVoices(const AudioSource* src, bool mainOnly);
    static void PauseVoices(const AudioSource* src, bool paused);
    // The source's main voice: still playing (and not paused), and its position.
    static bool IsMainPlaying(const AudioSource* src);
    static float MainTime(const AudioSource* src);
    static int VoiceCount(const AudioSource* src);
    // Sets the mixer volume of a source's voices (null: of every voice) from
    // the source, its output group chain and the listener volume.
    static void RefreshVolumes(const AudioSource* src = nullptr);
    static void SetGlobalPause(bool on);
    static std::vector<VoiceInfo> Voices();

    // A clip's chunk goes away: channels still playing it stop first.
    static void ReleaseChunk(void* chunk);
    static void* MakeChunk(const std::vector<int16_t>& pcm);
    // Decodes any format the mixer reads into the clip format; needs the device.
    static bool DecodeWithMixer(const uint8_t* data, size_t size, std::vector<int16_t>& out,
                                std::string& error);
};

}  // namespace engine
