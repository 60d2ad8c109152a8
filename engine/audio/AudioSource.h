#pragma once
// A component that plays clips: one main voice (Play restarts it) and any
// number of overlapping one-shots, all routed to an optional mixer group.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    // Playback speed and pitch together. Takes effect at the next Play or
    // PlayOneShot; rounded to hundredths.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays the clip each time the source is enabled
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    // Kept for the scene settings; all sound here is plain 2D.
    float spatialBlend = 0;
    bool spatialize = false;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;

    ~AudioSource() override;

    // Starts the clip from its beginning on the main voice.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // The main voice plays and is not paused.
    bool isPlaying() const;
    // Seconds into the main voice's clip (0 when nothing plays).
    float time() const;
    // Voices of this source still sounding (main and one-shots).
    int voiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // What the mixer was last told, to notice field changes once a frame.
    float appliedVolume_ = -1;
    bool appliedMute_ = false;
    AudioMixerGroup* appliedGroup_ = nullptr;
    void NoteApplied();
};

}  // namespace engine
