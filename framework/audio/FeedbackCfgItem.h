#pragma once
// One row of a feedback table: the bus code it answers and what it does then.
// Only the fields its action uses matter; the rest stay empty.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/audio/FeedbackAction.h"
#include "framework/bus/Evts.h"

namespace engine {
class AudioClip;
}

namespace rf {

class ComboSoundManager;

class FeedbackCfgItem {
public:
    Evts evt = Evts::None;
    FeedbackAction action = FeedbackAction::None;
    // Fx: the effect template by resource path ("Prefabs/Fx/Fx_Merge"); empty for none.
    std::string FeedbackRes;
    glm::vec3 offset{0.0f};                                          // Fx: added to the event position
    std::shared_ptr<engine::AudioClip> mAudioClip;                   // Sound
    std::vector<std::shared_ptr<engine::AudioClip>> mRanAudioClip;   // SoundRanList
    std::vector<std::shared_ptr<engine::AudioClip>> mListAudioClip;  // SoundListLoop, SoundList
    engine::Ref<ComboSoundManager> comboSoundMgr;                    // SoundComboMgr
    std::string hudName;  // DamageNumber: the display that should show the number

    // The effect's pool name: the template's own name, the last part of its path.
    std::string FxPoolName() const { return TemplateName(FeedbackRes); }
    static std::string TemplateName(const std::string& res);
};

}  // namespace rf
