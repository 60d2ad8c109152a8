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
#include <initializer_list>
#include <utility>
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

// A table's rows: a vector that counts its changes, so that the table's index
// by event code knows when to be built again. Everything that can change a
// row counts as a change (non-const access included); a reference to a row
// taken to change it is to be used before the next message arrives.
class FeedbackRows {
public:
    using Rows = std::vector<FeedbackCfgItem>;
    FeedbackRows() = default;
    FeedbackRows(std::initializer_list<FeedbackCfgItem> rows) : rows_(rows) {}
    FeedbackRows& operator=(std::initializer_list<FeedbackCfgItem> rows) {
        rows_ = rows;
        ++changes_;
        return *this;
    }
    FeedbackRows& operator=(Rows rows) {
        rows_ = std::move(rows);
        ++changes_;
        return *this;
    }

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const FeedbackCfgItem& operator[](size_t i) const { return rows_[i]; }
    FeedbackCfgItem& operator[](size_t i) { return edit()[i]; }
    Rows::const_iterator begin() const { return rows_.begin(); }
    Rows::const_iterator end() const { return rows_.end(); }
    Rows::iterator begin() { return edit().begin(); }
    Rows::iterator end() { return edit().end(); }
    FeedbackCfgItem& back() { return edit().back(); }
    void push_back(FeedbackCfgItem row) { edit().push_back(std::move(row)); }
    void clear() { edit().clear(); }
    const Rows& rows() const { return rows_; }
    Rows& edit() {
        ++changes_;
        return rows_;
    }
    uint64_t changes() const { return changes_; }

private:
    Rows rows_;
    uint64_t changes_ = 0;
};

class FeedbackCfg : public engine::Component, public IEvtHandle, public IUnitFeedback {
public:
    // The sound group every feedback sound is played through.
    static inline const std::string SoundGroup = "Feedback";
    // The host method asked for one short vibration of the device.
    static inline const std::string VibrateMethod = "Vibrate";

    FeedbackRows cfg;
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
    // The rows by event code: (code, row) in code order, the rows of one code
    // in table order; built from the rows as they were at indexedAt_.
    void Reindex() const;
    mutable std::vector<std::pair<int64_t, uint32_t>> byCode_;
    mutable uint64_t indexedAt_ = UINT64_MAX;
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // The message's feedback_value / feedback_pos; throws when it carries none.
    static int32_t ValueOf(const GameMsg* msg, FeedbackAction action);
    static glm::vec3 PosOf(const GameMsg* msg, FeedbackAction action);
};

}  // namespace rf
