/*
 * Chooses a clip and passes it to the sound manager with this component's group, object and
 * volume.
 */
#include "framework/audio/SoundSrc.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "framework/audio/SoundMgr.h"

namespace rf {

void SoundSrc::Start() {
    inited = true;
}

void SoundSrc::OnEnable() {
    if (inited && playImm && isActiveAndEnabled()) PlaySound();
}

void SoundSrc::PlaySound() {
    SoundMgr* mgr = SoundMgr::Instance();
    if (!mgr || groupName.empty()) return;
    // A fixed Clip wins over the random list; with neither set the call does nothing.
    std::shared_ptr<engine::AudioClip> clip = Clip;
    if (!clip) {
        if (ClipRan.empty()) return;
        clip = ClipRan[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ClipRan.size())))];
    }
    mgr->PlaySound(groupName, clip, gameObject(), Volume);
}

}  // namespace rf
