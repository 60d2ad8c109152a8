#pragma once
// The ear of the scene, and the switches over all sound: a global pause and
// a master volume.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Pauses (true) or resumes every voice; time stops counting for paused voices.
    static bool pause() { return pause_; }
    static void SetPause(bool on);
    // Multiplies every voice (0..1).
    static float volume() { return volume_; }
    static void SetVolume(float v);

private:
    static inline bool pause_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
