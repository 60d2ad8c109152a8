#pragma once
// Turns bus messages into feedback (sounds, effects, vibration, requests for a
// camera shake or a floating number) without the sender knowing about it.
// Each component carries a table of rows; when a message arrives that passes
// the source filter, every row with the message's code runs, in table order.
//
// A table under a unit (an atom, a furnace part) is bound to that unit by the
// unit itself and only answers messages about it; a table anywhere else only
// answers messages that name no unit.
#include <any>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/audio/FeedbackCfgItem.h"
#include "framework/bus/IEvtHandle.h"
#include "framework/units/IUnitFeedback.h"
#include "framework/units/UnitHandle.h"

namespace engine {
class AudioClip;
}

namespace rf {

class ComboSoundManager;
class IUnit;
class UnitContaner;

class FeedbackCfg : public engine::Component, public IEvtHandle, public IUnitFeedback {
public:
    // The sound group every feedback sound is played through.
    static inline const std::string SoundGroup = "Feedback";
    // The host method asked for one short vibration of the device.
    static inline const std::string VibrateMethod = "Vibrate";

    std::vector<FeedbackCfgItem> cfg;
    engine::Ref<UnitContaner> unitContaner;  // taken at start or when bound
    UnitRef<IUnit> unit;                 // the unit this table belongs to, if any

    // Called by the unit for every table below it when the unit is built.
    void Init(IUnit* src) override;

    void OnEvt(GameMsg* msg) override;
    bool Enable() override { return isActiveAndEnabled(); }
    virtual engine::GameObject* GetObj() { return gameObject(); }

    // The source filter: whether this table answers a message at all.
    bool Assert(const GameMsg* msg) const;

    // One operation per action. A missing clip, effect template, sound manager
    // or combo player makes the row do nothing. A row that needs the event's
    // value or position on a message without one is a data error (thrown).
    void OnSound(const GameMsg* msg, const std::shared_ptr<engine::AudioClip>& mAudioClip);
    void OnSoundRanList(const GameMsg* msg,
                        const std::vector<std::shared_ptr<engine::AudioClip>>& mRanAudioClip);
    void OnSoundListLoop(const GameMsg* msg, const FeedbackCfgItem& item,
                         const std::vector<std::shared_ptr<engine::AudioClip>>& mListAudioClip);
    void OnSoundList(const GameMsg* msg, const FeedbackCfgItem& c,
                     const std::vector<std::shared_ptr<engine::AudioClip>>& mListAudioClip);
    void OnSoundComboMgr(int32_t comboCount, ComboSoundManager* comboSoundMgr);
    void OnVibration(const GameMsg* msg);
    void OnFx(const GameMsg* msg, const std::string& feedbackRes, const glm::vec3& offset);
    void OnCameraShake(const GameMsg* msg);
    void OnDamageNumber(const GameMsg* msg, const std::string& hudName);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Run(const GameMsg* msg, const FeedbackCfgItem& item);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // The message's feedback_value / feedback_pos; throws when it carries none.
    static int32_t ValueOf(const GameMsg* msg, FeedbackAction action);
    static glm::vec3 PosOf(const GameMsg* msg, FeedbackAction action);
};

}  // namespace rf
