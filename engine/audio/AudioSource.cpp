/*
 * Turns a component's calls and life-cycle events into voices that AudioDevice holds under this
 * source's pointer. No playing state is kept here, so the queries ask the device. Each start uses
 * the current fields and then notes them through NoteApplied, and LateUpdate compares against that
 * note to push volumes only after a change.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// Voices hold a bare pointer to their source, so one-shots must go too before the object dies;
// false means not just the main voice.
AudioSource::~AudioSource() {
    AudioDevice::StopVoices(this, false);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on " + name() + " cannot play while it is disabled");
        return;
    }
    AudioDevice::StartVoice(this, clip, 1.0f, false);
    NoteApplied();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource on " + name() + ": PlayOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on " + name() + " cannot play while it is disabled");
        return;
    }
    AudioDevice::StartVoice(this, oneShot, volumeScale, true);
    NoteApplied();
}

void AudioSource::Stop() {
    AudioDevice::StopVoices(this, false);
}
void AudioSource::Pause() {
    AudioDevice::PauseVoices(this, true);
}
void AudioSource::UnPause() {
    AudioDevice::PauseVoices(this, false);
}

bool AudioSource::isPlaying() const {
    return AudioDevice::IsMainPlaying(this);
}
float AudioSource::time() const {
    return AudioDevice::MainTime(this);
}
int AudioSource::voiceCount() const {
    return AudioDevice::VoiceCount(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::LateUpdate() {
    // Volume, mute and routing are plain fields: changes reach the mixer once a frame.
    if (volume != appliedVolume_ || mute != appliedMute_ || outputAudioMixerGroup.get() != appliedGroup_) {
        // Only the volumes of voices already started are set anew; pitch is not compared because a
        // voice keeps the one it started with.
        AudioDevice::RefreshVolumes(this);
        NoteApplied();
    }
}

void AudioSource::NoteApplied() {
    appliedVolume_ = volume;
    appliedMute_ = mute;
    appliedGroup_ = outputAudioMixerGroup.get();
}

}  // namespace engine
