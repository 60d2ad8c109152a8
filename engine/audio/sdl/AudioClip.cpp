/*
 * Turns sound files and raw samples into clips of one 16-bit format and keeps a resampled copy for
 * each pitch asked for. Load finds the file and consults the cache, LoadFile reads it, and Decode
 * picks a decoder by the leading bytes; FromPcm enters at the conversion step instead. The samples
 * at key 100 are the original from which BufferAt builds the others. Mixer chunks point into these
 * buffers, so a buffer must not change or move while its chunk lives.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

constexpr int kPitchOne = 100;
constexpr int kPitchMax = 1000;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// Any SDL sample layout to the clip format.
bool ToClipFormat(SDL_AudioFormat format, int channels, int rate, const uint8_t* data, size_t bytes,
                  std::vector<int16_t>& out, std::string& error) {
    if (channels <= 0 || rate <= 0) {
        error = "no channels or no sample rate";
        return false;
    }
    // Samples already in the clip format are only copied, in whole 16-bit units: 9 bytes give 4
    // samples.
    if (format == AUDIO_S16SYS && channels == AudioClip::kChannels && rate == AudioClip::kFrequency) {
        out.resize(bytes / sizeof(int16_t));
        if (!out.empty()) std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
        return true;
    }
    // One whole-buffer conversion: the streaming converter holds back the
    // tail of a sound, which would cut short clips.
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                  AudioClip::kChannels, AudioClip::kFrequency);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place and may need len_mult times the input on the way, so 1000 bytes with a
    // len_mult of 4 get 4016. The extra 16 keep the buffer from being empty when there is no
    // input.
    std::vector<uint8_t> work(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)) + 16);
    if (bytes > 0) std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (built > 0 && bytes > 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A build result of 0 means the layouts already match: no conversion ran, and the input size
    // stands.
    size_t outBytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : bytes;
    out.resize(outBytes / sizeof(int16_t));
    if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

bool DecodeWav(const uint8_t* data, size_t size, std::vector<int16_t>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 hands rw to SDL, which closes it on failure as well, so no path here frees it. The
    // decoded buffer is SDL's own and goes back through SDL_FreeWAV once it has been converted
    // into out.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
        error = SDL_GetError();
        return false;
    }
    bool ok = ToClipFormat(spec.format, spec.channels, spec.freq, buf, len, out, error);
    SDL_FreeWAV(buf);
    return ok;
}

bool IsWav(const uint8_t* data, size_t size) {
    // The size test comes first so that neither compare reads past the end. Bytes 4 to 7 hold a
    // length and are not looked at.
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

}  // namespace

AudioClip::AudioClip(std::string n, std::vector<int16_t> canonicalPcm) : name(std::move(n)) {
    // Counted before the samples are moved away. The resize cuts an incomplete last frame: with
    // two channels, 7 samples make 3 frames and 6 are kept.
    frames_ = canonicalPcm.size() / kChannels;
    canonicalPcm.resize(frames_ * kChannels);
    byPitch_[kPitchOne].pcm = std::move(canonicalPcm);
}

AudioClip::~AudioClip() {
    // Runs before the buffers are freed, so a channel still playing one is halted first. Pitches
    // that never got a chunk pass null, which ReleaseChunk ignores.
    for (auto& [key, buf] : byPitch_) AudioDevice::ReleaseChunk(buf.chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto file = Resources::Locate(path, {".wav", ".ogg"});
    if (!file) {
        Debug::LogWarning("AudioClip: no sound at \"" + path + "\" (looked for .wav and .ogg)");
        return nullptr;
    }
    auto& cache = Cache();
    // The key is the located file, so different paths that lead to it share one clip, named after
    // the first path. Failed loads are not stored and are tried again next time.
    if (auto it = cache.find(*file); it != cache.end()) return it->second;
    auto clip = LoadFile(*file, path);
    if (clip) cache[*file] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& clipName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("AudioClip: cannot read " + file);
        return nullptr;
    }
    // One read of the whole file: byte-wise stream iterators cost more than the decoding.
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which becomes an empty buffer; the resize after the read then keeps
    // only the bytes that really arrived.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    auto clip = Decode(bytes.data(), bytes.size(), clipName);
    if (!clip) Debug::LogWarning("AudioClip: " + file + " holds no sound this game can play");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const uint8_t* data, size_t size, const std::string& clipName) {
    std::vector<int16_t> pcm;
    std::string error;
    // WAV data is decoded without a sound device. Everything else goes to the mixer, which has to
    // open one first and fails without it.
    bool ok = IsWav(data, size) ? DecodeWav(data, size, pcm, error)
                                : AudioDevice::DecodeWithMixer(data, size, pcm, error);
    if (!ok) {
        Debug::LogWarning("AudioClip: cannot decode \"" + clipName + "\": " + error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(clipName, std::move(pcm)));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(const std::string& clipName, const int16_t* pcm, size_t frames,
                                              int channels, int freq) {
    std::vector<int16_t> out;
    std::string error;
    // A negative channel count would turn into a huge size, so it counts as 0 here; ToClipFormat
    // then refuses it.
    size_t bytes = frames * static_cast<size_t>(std::max(channels, 0)) * sizeof(int16_t);
    if (!ToClipFormat(AUDIO_S16SYS, channels, freq, reinterpret_cast<const uint8_t*>(pcm), bytes, out,
                      error)) {
        Debug::LogWarning("AudioClip: cannot make \"" + clipName + "\": " + error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(clipName, std::move(out)));
}

void AudioClip::ClearCache() {
    // Drops only the cache's hold: clips still used by a source or a voice live on.
    Cache().clear();
}

int AudioClip::PitchKey(float pitch) {
    if (!(pitch > 0)) return 1;  // also NaN
    // Rounds to hundredths within 1 to kPitchMax: 1.256 gives 126, 0.001 gives 1 and 50 gives
    // 1000.
    long key = std::lround(static_cast<double>(pitch) * 100.0);
    return static_cast<int>(std::clamp(key, 1L, static_cast<long>(kPitchMax)));
}

AudioClip::PitchBuffer& AudioClip::BufferAt(int key) {
    if (auto it = byPitch_.find(key); it != byPitch_.end()) return it->second;
    // Linear resampling: played at `key` hundredths, a frame of the result
    // sits key/100 frames further into the clip than the one before.
    const std::vector<int16_t>& src = byPitch_.at(kPitchOne).pcm;
    // The division rounds down: 1000 frames become 666 at key 150 and 2000 at key 50. A very short
    // clip could vanish, as 5 frames at key 1000 give 0, so one frame is kept.
    size_t outFrames = frames_ * kPitchOne / static_cast<size_t>(key);
    if (frames_ > 0 && outFrames == 0) outFrames = 1;
    std::vector<int16_t> out(outFrames * kChannels);
    double step = static_cast<double>(key) / kPitchOne;
    for (size_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        // At key 150, output frame 3 sits at 4.5, halfway between frames 4 and 5. The clamps make
        // the last frame its own neighbour; frames_ - 1 cannot wrap, since an empty clip never
        // enters the loop.
        size_t i0 = std::min(static_cast<size_t>(pos), frames_ - 1);
        size_t i1 = std::min(i0 + 1, frames_ - 1);
        double f = pos - static_cast<double>(i0);
        for (int c = 0; c < kChannels; ++c) {
            double a = src[i0 * kChannels + c];
            double b = src[i1 * kChannels + c];
            out[i * kChannels + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
        }
    }
    PitchBuffer& buf = byPitch_[key];
    buf.pcm = std::move(out);
    return buf;
}

const std::vector<int16_t>& AudioClip::PcmAtPitch(float pitch) {
    return BufferAt(PitchKey(pitch)).pcm;
}

void* AudioClip::ChunkAtPitch(float pitch) {
    PitchBuffer& buf = BufferAt(PitchKey(pitch));
    // Made once per pitch and reused by later voices; it refers to buf.pcm without copying.
    if (!buf.chunk) buf.chunk = AudioDevice::MakeChunk(buf.pcm);
    return buf.chunk;
}

}  // namespace engine
