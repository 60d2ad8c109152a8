/*
 * Takes the object's audio source at start and routes it to the mixer group; each later request
 * sets that source's pitch from the combo count and plays it. Without a source or notes nothing
 * plays.
 */
#include "framework/audio/ComboSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace rf {

void ComboSoundManager::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* src = audioSource.get()) src->outputAudioMixerGroup = amg;
}

// With the default notes, count 7 gives index 2 and octave 1, so 1.26 * 2 = 2.52; an empty list
// gives 1.
float ComboSoundManager::PitchOf(int comboCount) const {
    const int n = static_cast<int>(notePitches.size());
    if (n == 0) return 1.0f;
    comboCount = std::max(comboCount, 0);
    const int index = std::min(comboCount % n, n - 1);
    // Far beyond any audible pitch the octaves stop counting, so the value stays finite.
    const int octave = std::min(comboCount / n, 16);
    return notePitches[static_cast<size_t>(index)] * std::ldexp(1.0f, octave);
}

void ComboSoundManager::PlayJumpSound(int comboCount) {
    engine::AudioSource* src = audioSource.get();
    if (!src) return;
    if (notePitches.empty()) {
        engine::Debug::LogWarning("ComboSoundManager on " + name() + " has no note pitches");
        return;
    }
    src->pitch = PitchOf(comboCount);
    src->Play();
}

}  // namespace rf
