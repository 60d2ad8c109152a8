/*
 * Plays one clip of a list, chosen by index, through the sound manager's named group.
 */
#include "framework/audio/SoundSrcArray.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "framework/audio/SoundMgr.h"

namespace rf {

// The sign is tested before the cast, since -1 as a size_t would be a huge number. A null entry
// inside the row counts as no sound.
bool SoundSrcArray::HasSound(int idx) const {
    return idx >= 0 && static_cast<size_t>(idx) < Clip.size() && Clip[static_cast<size_t>(idx)] != nullptr;
}

void SoundSrcArray::PlaySound(int idx) {
    SoundMgr* mgr = SoundMgr::Instance();
    if (!mgr || groupName.empty() || Clip.empty()) return;
    if (idx < 0 || static_cast<size_t>(idx) >= Clip.size()) {
        engine::Debug::LogWarning("SoundSrcArray " + SoundSrcName + " on " + name() + " has no clip " +
                                  std::to_string(idx));
        return;
    }
    mgr->PlaySound(groupName, Clip[static_cast<size_t>(idx)], gameObject(), Volume);
}

}  // namespace rf
