#pragma once
// One clip played at a pitch that climbs with a combo count: five rising
// notes, then the same five an octave higher, and so on.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace rf {

class ComboSoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // the object's own source, taken at start
    std::shared_ptr<engine::AudioMixerGroup> amg;
    std::vector<float> notePitches{1.0f, 1.122f, 1.26f, 1.334f, 1.498f};

    void Start() override;
    // A negative count plays the first note.
    void PlayJumpSound(int comboCount);
    // The pitch of a combo count.
    float PitchOf(int comboCount) const;
};

}  // namespace rf
