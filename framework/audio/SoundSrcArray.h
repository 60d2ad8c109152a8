#pragma once
// A row of clips played by index through a sound group.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace rf {

class SoundSrcArray : public engine::Component {
public:
    std::string SoundSrcName;
    std::vector<std::shared_ptr<engine::AudioClip>> Clip;
    std::string groupName;
    float Volume = 1;

    // A clip is set at idx.
    bool HasSound(int idx) const;
    // Without a manager, a group name or clips nothing is asked for; an index
    // outside the row is a warning.
    virtual void PlaySound(int idx);
};

}  // namespace rf
