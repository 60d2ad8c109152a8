#include "engine/audio/AudioDevice.h"

#include <string_view>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

struct Voice {
    int id = 0;
    AudioSource* source = nullptr;  // voices go before their source does
    std::shared_ptr<AudioClip> clip;
    void* chunk = nullptr;
    float volumeScale = 1;
    float pitch = 1;  // as played (hundredths)
    bool oneShot = false;
    bool loop = false;
    bool sourcePaused = false;
    int channel = -1;
    double startedAt = 0;     // clock time of the start or the last resume
    double playedBefore = 0;  // clip seconds played before that
};

struct State {
    bool open = false;
    bool unavailable = false;  // tried and failed since the last Close
    bool warned = false;       // the no-device warning is given once a run
    bool simulateNoDevice = false;
    bool globalPaused = false;
    bool hooksInstalled = false;
    int channels = 0;
    int nextId = 1;
    std::string driver;
    std::vector<Voice> voices;
};

// Never destroyed: clips and sources may still call in while statics are torn down at exit.
State& S() {
    static State* s = new State();
    return *s;
}

double Now() {
    return Time::realtimeSinceStartupAsDouble();
}

bool Frozen(const Voice& v) {
    return v.sourcePaused || S().globalPaused;
}

// Clip seconds played, unwrapped.
double Position(const Voice& v) {
    double run = Frozen(v) ? 0.0 : std::max(0.0, Now() - v.startedAt);
    return v.playedBefore + run * v.pitch;
}

bool Finished(const Voice& v) {
    return !v.loop && Position(v) >= static_cast<double>(v.clip->length());
}

float ClipTime(const Voice& v) {
    double len = v.clip->length();
    double p = Position(v);
    if (len <= 0) return 0;
    if (v.loop) return static_cast<float>(std::fmod(p, len));
    return static_cast<float>(std::min(p, len));
}

float VoiceVolume(const Voice& v) {
    const AudioSource& s = *v.source;
    if (s.mute) return 0;
    float vol = std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale;
    if (s.outputAudioMixerGroup) vol *= s.outputAudioMixerGroup->Gain();
    vol *= AudioListener::volume();
    return std::clamp(vol, 0.0f, 1.0f);
}

void ApplyVolume(const Voice& v) {
    if (v.channel < 0 || !S().open) return;
    Mix_Volume(v.channel, static_cast<int>(std::lround(VoiceVolume(v) * MIX_MAX_VOLUME)));
}

void HaltVoice(Voice& v) {
    // A channel can have been reused by a newer voice; only stop our own sound.
    if (v.channel >= 0 && S().open && Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
    v.channel = -1;
}

// Drops the voices pred picks, stopping their sound. They are moved out
// before they die: dropping the last hold on a clip calls ReleaseChunk.
template <class Pred>
void RemoveVoices(Pred pred) {
    auto& vs = S().voices;
    for (auto& v : vs)
        if (pred(v)) HaltVoice(v);
    // Kept from call to call, so that reaping the finished voices allocates
    // nothing once warm; a call made while the dropped voices die gets its own.
    static std::vector<Voice> spare;
    static bool busy = false;
    std::vector<Voice> own;
    const bool outer = !busy;
    std::vector<Voice>& gone = outer ? spare : own;
    busy = true;
    gone.clear();
    size_t keep = 0;
    for (size_t i = 0; i < vs.size(); ++i) {
        if (pred(vs[i]))
            gone.push_back(std::move(vs[i]));
        else if (keep++ != i)
            vs[keep - 1] = std::move(vs[i]);
    }
    vs.erase(vs.begin() + static_cast<std::ptrdiff_t>(keep), vs.end());
    gone.clear();
    if (outer) busy = false;
}

// Forgets voices whose clip has run out.
void Reap() {
    RemoveVoices([](const Voice& v) { return Finished(v); });
}

Voice* MainVoice(const AudioSource* src) {
    for (auto& v : S().voices)
        if (v.source == src && !v.oneShot) return &v;
    return nullptr;
}

void WarnOnce(const std::string& msg) {
    if (S().warned) return;
    S().warned = true;
    Debug::LogWarning(msg);
}

bool TryOpen(const char* driver, std::string& error) {
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No format changes allowed: SDL converts for the hardware, and every
    // clip can stay in the one format the mixer is opened with. The silent
    // stand-in device sleeps one buffer between mixes, and closing it waits
    // for that sleep to end: a short buffer keeps the quit from waiting.
    const bool silent = driver && std::string_view(driver) == "dummy";
    const int samples = silent ? 128 : 1024;
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, samples, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void InstallHooks() {
    if (S().hooksInstalled) return;
    S().hooksInstalled = true;
    // The quit steps of the main loop close the device before SDL goes away;
    // the exit hook covers programs that never ran a loop.
    Application::AddQuitListener([] { AudioDevice::Close(); });
    std::atexit([] { AudioDevice::Close(); });
}

}  // namespace

bool AudioDevice::Ensure() {
    State& s = S();
    if (s.open) return true;
    if (s.unavailable) return false;
    if (s.simulateNoDevice) {
        s.unavailable = true;
        WarnOnce("audio: no sound device; the game runs silently");
        return false;
    }
    std::string error;
    bool ok = false;
    if (Application::isHeadless()) {
        ok = TryOpen("dummy", error);
    } else {
        ok = TryOpen(nullptr, error);
        if (!ok) {
            WarnOnce("audio: cannot open a sound device (" + error + "); the game runs silently");
            ok = TryOpen("dummy", error);
        }
    }
    if (!ok) {
        s.unavailable = true;
        WarnOnce("audio: cannot open a sound device (" + error + "); the game runs silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    s.channels = Mix_AllocateChannels(kStartChannels);
    const char* d = SDL_GetCurrentAudioDriver();
    s.driver = d ? d : "";
    s.open = true;
    InstallHooks();
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (s.open) {
        s.open = false;
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.unavailable = false;
    s.channels = 0;
    s.driver.clear();
    // Dropping the voices may free clips, which call back into ReleaseChunk.
    auto old = std::move(s.voices);
    s.voices.clear();
    old.clear();
}

bool AudioDevice::isOpen() {
    return S().open;
}
std::string AudioDevice::driverName() {
    return S().driver;
}

void AudioDevice::SimulateNoDevice(bool on) {
    Close();
    S().simulateNoDevice = on;
    S().warned = false;
}

int AudioDevice::StartVoice(AudioSource* src, std::shared_ptr<AudioClip> clip, float volumeScale,
                            bool oneShot) {
    State& s = S();
    Reap();
    if (!oneShot) StopVoices(src, true);
    Voice v;
    v.id = s.nextId++;
    v.source = src;
    v.clip = std::move(clip);
    v.volumeScale = std::max(0.0f, volumeScale);
    v.pitch = static_cast<float>(AudioClip::PitchKey(src->pitch)) / 100.0f;
    v.oneShot = oneShot;
    v.loop = !oneShot && src->loop;
    v.startedAt = Now();
    if (Ensure() && v.clip->samples() > 0) {
        v.chunk = v.clip->ChunkAtPitch(src->pitch);
        auto* chunk = static_cast<Mix_Chunk*>(v.chunk);
        int ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
        while (ch < 0 && s.channels < kMaxChannels) {
            s.channels = Mix_AllocateChannels(std::min(kMaxChannels, s.channels * 2));
            ch = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
        }
        if (ch >= 0) {
            for (auto& other : s.voices)
                if (other.channel == ch) other.channel = -1;
            v.channel = ch;
            ApplyVolume(v);
            if (s.globalPaused) Mix_Pause(ch);
        } else {
            Debug::LogWarning("audio: every mixer channel is busy; " + v.clip->name + " is not heard");
        }
    }
    // Written in place into the log's kept entry.
    AudioRecord& r = AudioRecorder::Next();
    r.clipName.assign(v.clip->name);
    if (src->outputAudioMixerGroup)
        r.groupName.assign(src->outputAudioMixerGroup->name());
    else
        r.groupName.clear();
    if (src->gameObject())
        r.sourceName.assign(src->name());
    else
        r.sourceName.clear();
    r.volume = std::clamp(src->volume, 0.0f, 1.0f) * v.volumeScale;
    r.effectiveVolume = VoiceVolume(v);
    r.pitch = src->pitch;
    r.loop = v.loop;
    r.oneShot = oneShot;
    r.muted = src->mute;
    r.frame = Time::frameCount();
    int id = v.id;
    s.voices.push_back(std::move(v));
    return id;
}

void AudioDevice::StopVoices(const AudioSource* src, bool mainOnly) {
    RemoveVoices([&](const Voice& v) { return v.source == src && (!mainOnly || !v.oneShot); });
}

void AudioDevice::PauseVoices(const AudioSource* src, bool paused) {
    for (auto& v : S().voices) {
        if (v.source != src || v.sourcePaused == paused) continue;
        if (paused) {
            v.playedBefore = Position(v);
            v.sourcePaused = true;
            if (v.channel >= 0 && S().open) Mix_Pause(v.channel);
        } else {
            v.sourcePaused = false;
            v.startedAt = Now();
            if (v.channel >= 0 && S().open && !S().globalPaused) Mix_Resume(v.channel);
        }
    }
}

bool AudioDevice::IsMainPlaying(const AudioSource* src) {
    Reap();
    Voice* v = MainVoice(src);
    return v && !v->sourcePaused;
}

float AudioDevice::MainTime(const AudioSource* src) {
    Reap();
    Voice* v = MainVoice(src);
    return v ? ClipTime(*v) : 0.0f;
}

int AudioDevice::VoiceCount(const AudioSource* src) {
    Reap();
    int n = 0;
    for (auto& v : S().voices)
        if (v.source == src) ++n;
    return n;
}

void AudioDevice::RefreshVolumes(const AudioSource* src) {
    for (auto& v : S().voices)
        if (!src || v.source == src) ApplyVolume(v);
}

void AudioDevice::SetGlobalPause(bool on) {
    State& s = S();
    if (s.globalPaused == on) return;
    for (auto& v : s.voices) {
        if (v.sourcePaused) continue;  // stays frozen either way
        if (on)
            v.playedBefore = Position(v);
        else
            v.startedAt = Now();
    }
    s.globalPaused = on;
    if (!s.open) return;
    for (auto& v : s.voices) {
        if (v.channel < 0 || v.sourcePaused) continue;
        if (on)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
    }
}

std::vector<VoiceInfo> AudioDevice::Voices() {
    Reap();
    std::vector<VoiceInfo> out;
    for (auto& v : S().voices) {
        VoiceInfo i;
        i.id = v.id;
        i.source = v.source;
        i.clipName = v.clip->name;
        i.groupName = v.source->outputAudioMixerGroup ? v.source->outputAudioMixerGroup->name() : "";
        i.oneShot = v.oneShot;
        i.loop = v.loop;
        i.paused = Frozen(v);
        i.pitch = v.pitch;
        i.volume = VoiceVolume(v);
        i.channel = v.channel;
        if (v.channel >= 0 && S().open)
            i.channelVolume = static_cast<float>(Mix_Volume(v.channel, -1)) / MIX_MAX_VOLUME;
        i.time = ClipTime(v);
        out.push_back(std::move(i));
    }
    return out;
}

void* AudioDevice::MakeChunk(const std::vector<int16_t>& pcm) {
    auto* c = new Mix_Chunk();
    c->allocated = 0;  // the samples belong to the clip
    c->abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data()));
    c->alen = static_cast<Uint32>(pcm.size() * sizeof(int16_t));
    c->volume = MIX_MAX_VOLUME;
    return c;
}

void AudioDevice::ReleaseChunk(void* chunk) {
    if (!chunk) return;
    State& s = S();
    if (s.open) {
        for (int ch = 0; ch < s.channels; ++ch)
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
    }
    delete static_cast<Mix_Chunk*>(chunk);
}

bool AudioDevice::DecodeWithMixer(const uint8_t* data, size_t size, std::vector<int16_t>& out,
                                  std::string& error) {
    if (!Ensure()) {
        error = "no sound device to decode it with";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) {
        error = Mix_GetError();
        return false;
    }
    const auto* p = reinterpret_cast<const int16_t*>(c->abuf);
    out.assign(p, p + c->alen / sizeof(int16_t));
    Mix_FreeChunk(c);
    return true;
}

}  // namespace engine
