/*
 * Stores each global switch before telling AudioDevice to apply it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioListener::SetPause(bool on) {
    pause_ = on;
    AudioDevice::SetGlobalPause(on);
}

void AudioListener::SetVolume(float v) {
    // std::clamp would let NaN through, so it becomes silence first.
    volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    AudioDevice::RefreshVolumes();
}

}  // namespace engine
