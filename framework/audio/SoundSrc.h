#pragma once
// Plays a fixed clip, or one picked at random, through a sound group: each
// time it is shown again (after its start) or when asked.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace rf {

class SoundSrc : public engine::Component {
public:
    std::string SoundSrcName;
    std::shared_ptr<engine::AudioClip> Clip;
    std::string groupName;
    float Volume = 1;
    bool playImm = true;                                      // play when shown again
    std::vector<std::shared_ptr<engine::AudioClip>> ClipRan;  // picked from when Clip is empty
    bool inited = false;

    void Start() override;
    // The first enabling comes before the start and stays silent.
    void OnEnable() override;
    // Without a manager or a group name nothing is asked for.
    virtual void PlaySound();
};

}  // namespace rf
