#pragma once
// The sounds of the atoms themselves: a bounce and a merge. One listener for
// the whole furnace instead of a feedback table on every atom (each table
// would hear every message of the furnace). At most a few sounds a frame, so
// a crowded board does not turn into noise.
#include <memory>

#include "engine/core/Component.h"
#include "framework/bus/IEvtHandle.h"

namespace engine {
class AudioClip;
}

namespace rf {

class AtomFeedback : public engine::Component, public IEvtHandle {
public:
    static constexpr int MaxSoundsPerFrame = 2;
    float volume = 0.6f;

    void Start() override;
    void OnDestroy() override;
    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return isActiveAndEnabled(); }

    // Sounds played in the current frame (tests).
    int playedThisFrame() const { return played_; }

private:
    std::shared_ptr<engine::AudioClip> bounce_, merge_;
    int64_t frame_ = -1;
    int played_ = 0;
};

}  // namespace rf
