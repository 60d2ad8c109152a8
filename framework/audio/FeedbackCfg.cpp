#include "framework/audio/FeedbackCfg.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/audio/ComboSoundManager.h"
#include "framework/audio/SoundMgr.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/EvtsPayload.h"
#include "framework/bus/FeedbackPos.h"
#include "framework/bus/GameMsg.h"
#include "framework/platform/AndroidUtils.h"
#include "framework/units/IUnit.h"
#include "framework/units/UnitContaner.h"

namespace rf {

namespace {

using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

// Who a message says it is about, as the filter sees it: a unit travels as a
// UnitHandle (AnyUnit), an object as an engine::Ref<engine::GameObject>.
// Only addresses are compared. Any other value is a logged error and names
// nobody in particular, so every table may answer it.
struct Source {
    enum Kind { Nobody, Unit, Object, Other } kind = Nobody;
    const void* ptr = nullptr;  // the unit or the object; null for a unit that is gone
};

Source Classify(const GameMsg& msg) {
    const std::any& from = msg.feedback_from;
    if (!from.has_value()) return {};
    if (auto* h = std::any_cast<UnitHandle>(&from)) return {Source::Unit, h->get()};
    if (auto* r = std::any_cast<engine::Ref<engine::GameObject>>(&from)) return {Source::Object, r->get()};
    engine::Debug::LogError("message " + engine::EnumName(msg.name) + ": feedback_from holds " +
                            from.type().name() + ", neither a unit handle nor an object reference");
    return {Source::Other, nullptr};
}

// During a delivery pass every table is offered the same messages: each
// message is classified once per pass and the answer kept here (a few
// entries, found by the record's address, overwritten when two collide).
Source SourceOf(const GameMsg* msg) {
    struct Entry {
        const GameMsg* msg = nullptr;
        uint64_t pass = 0;
        Source source;
    };
    static Entry cache[256];
    uint64_t pass = EventBus::DeliveryPass();
    if (pass == 0) return Classify(*msg);
    Entry& e = cache[(reinterpret_cast<uintptr_t>(msg) / alignof(GameMsg)) % 256];
    if (e.msg != msg || e.pass != pass) {
        e.msg = msg;
        e.pass = pass;
        e.source = Classify(*msg);
    }
    return e.source;
}

std::string RowText(FeedbackAction action) {
    return "feedback row " + engine::EnumName(action);
}

}  // namespace

void FeedbackCfg::Init(IUnit* src) {
    unit = src;
    UnitContaner* registry = src ? src->contaner.get() : nullptr;
    unitContaner = registry ? registry : UnitContaner::instance;
}

void FeedbackCfg::Start() {
    // A table bound by its unit already has the unit's registry.
    if (!unitContaner) unitContaner = UnitContaner::instance;
}

void FeedbackCfg::OnEnable() {
    if (EventBus::instance) EventBus::instance->AddEvtListener(this, EventBus::DefaultTopic);
}

void FeedbackCfg::OnDisable() {
    if (EventBus::instance) EventBus::instance->RemoveEvtListenerAtAllTopic(this, false);
}

bool FeedbackCfg::Assert(const GameMsg* msg) const {
    if (!msg || !unitContaner) return false;
    if (cfg.empty()) return false;
    Source from = SourceOf(msg);
    switch (from.kind) {
        case Source::Nobody:
            return true;
        // A unit that is gone is nobody's; in particular it is not ours.
        case Source::Unit:
            return from.ptr && from.ptr == static_cast<const void*>(unit.get());
        case Source::Object:
            return from.ptr && from.ptr == static_cast<const void*>(gameObject());
        case Source::Other:
            return true;
    }
    return false;
}

void FeedbackCfg::Reindex() const {
    byCode_.clear();
    const auto& rows = cfg.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        byCode_.emplace_back(static_cast<int64_t>(rows[i].evt), static_cast<uint32_t>(i));
    std::sort(byCode_.begin(), byCode_.end());
    indexedAt_ = cfg.changes();
}

void FeedbackCfg::OnEvt(GameMsg* msg) {
    if (!msg) return;
    if (indexedAt_ != cfg.changes()) Reindex();
    // Most messages have no row in a table: the code is looked at before the sender.
    const int64_t code = static_cast<int64_t>(msg->name);
    auto first = std::lower_bound(byCode_.begin(), byCode_.end(), std::pair<int64_t, uint32_t>(code, 0));
    if (first == byCode_.end() || first->first != code || !Assert(msg)) return;
    const auto& rows = std::as_const(cfg).rows();
    // By position in the index: a row may broadcast, and nothing here should
    // hold an iterator then. Should a row change the table, the rest of it
    // is read from the rows themselves, as they are then.
    const uint64_t at = indexedAt_;
    for (size_t k = static_cast<size_t>(first - byCode_.begin()); k < byCode_.size() && byCode_[k].first == code; ++k) {
        const size_t row = byCode_[k].second;
        Run(msg, rows[row]);
        if (cfg.changes() != at) {
            for (size_t i = row + 1; i < cfg.size(); ++i)
                if (std::as_const(cfg)[i].evt == msg->name) Run(msg, std::as_const(cfg)[i]);
            return;
        }
    }
}

void FeedbackCfg::Run(const GameMsg* msg, const FeedbackCfgItem& item) {
    switch (item.action) {
        case FeedbackAction::None:
            break;
        case FeedbackAction::Sound:
            OnSound(msg, item.mAudioClip);
            break;
        case FeedbackAction::Vibration:
            OnVibration(msg);
            break;
        case FeedbackAction::Fx:
            OnFx(msg, item.FeedbackRes, item.offset);
            break;
        case FeedbackAction::CameraShake:
            OnCameraShake(msg);
            break;
        case FeedbackAction::DamageNumber:
            OnDamageNumber(msg, item.hudName);
            break;
        case FeedbackAction::SoundRanList:
            OnSoundRanList(msg, item.mRanAudioClip);
            break;
        case FeedbackAction::SoundListLoop:
            OnSoundListLoop(msg, item, item.mListAudioClip);
            break;
        case FeedbackAction::SoundComboMgr:
            if (ComboSoundManager* combo = item.comboSoundMgr.get())
                OnSoundComboMgr(ValueOf(msg, item.action), combo);
            break;
        case FeedbackAction::SoundList:
            OnSoundList(msg, item, item.mListAudioClip);
            break;
    }
}

void FeedbackCfg::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    SoundMgr* mgr = SoundMgr::Instance();
    if (!mgr || !clip) return;
    mgr->PlaySound(SoundGroup, clip, gameObject(), 1.0f);
}

void FeedbackCfg::OnSound(const GameMsg* msg, const std::shared_ptr<engine::AudioClip>& mAudioClip) {
    (void)msg;
    Play(mAudioClip);
}

void FeedbackCfg::OnSoundRanList(const GameMsg* msg, const Clips& mRanAudioClip) {
    (void)msg;
    if (!SoundMgr::Instance() || mRanAudioClip.empty()) return;
    int n = static_cast<int>(mRanAudioClip.size());
    Play(mRanAudioClip[static_cast<size_t>(engine::Random::Range(0, n))]);
}

void FeedbackCfg::OnSoundListLoop(const GameMsg* msg, const FeedbackCfgItem& item,
                                  const Clips& mListAudioClip) {
    if (!SoundMgr::Instance() || mListAudioClip.empty()) return;
    int32_t n = static_cast<int32_t>(mListAudioClip.size());
    // Wraps round for negative values too, so the index always lands in the list.
    int32_t idx = ValueOf(msg, item.action) % n;
    if (idx < 0) idx += n;
    Play(mListAudioClip[static_cast<size_t>(idx)]);
}

void FeedbackCfg::OnSoundList(const GameMsg* msg, const FeedbackCfgItem& c, const Clips& mListAudioClip) {
    if (!SoundMgr::Instance() || mListAudioClip.empty()) return;
    int32_t last = static_cast<int32_t>(mListAudioClip.size()) - 1;
    // Values past the end hold at the last clip, negative ones at the first.
    int32_t idx = std::clamp(ValueOf(msg, c.action), int32_t{0}, last);
    Play(mListAudioClip[static_cast<size_t>(idx)]);
}

void FeedbackCfg::OnSoundComboMgr(int32_t comboCount, ComboSoundManager* comboSoundMgr) {
    if (comboSoundMgr) comboSoundMgr->PlayJumpSound(comboCount);
}

void FeedbackCfg::OnVibration(const GameMsg* msg) {
    (void)msg;
    // The engine has no vibrator of its own: the device is the host's, so the
    // host is asked (in the editor this is only a log line, and a desktop host
    // logs what it is sent). A host that cannot vibrate must not cost the
    // rows after this one.
    try {
        AndroidUtils::SendPlatformMsg(VibrateMethod, {});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("vibration failed on " + name() + ": " + e.what());
    }
}

void FeedbackCfg::OnFx(const GameMsg* msg, const std::string& feedbackRes, const glm::vec3& offset) {
    UnitContaner* registry = unitContaner.get();
    if (feedbackRes.empty() || !registry) return;
    registry->GetNewFx(FeedbackCfgItem::TemplateName(feedbackRes), PosOf(msg, FeedbackAction::Fx) + offset,
                       nullptr);
}

void FeedbackCfg::OnCameraShake(const GameMsg* msg) {
    (void)msg;
    EventBus* bus = EventBus::instance;
    if (!bus) return;
    bus->broadcast(bus->GetNewMsg(Evts::CamShake), EventBus::DefaultTopic);
}

void FeedbackCfg::OnDamageNumber(const GameMsg* msg, const std::string& hudName) {
    EventBus* bus = EventBus::instance;
    if (!bus) return;
    int32_t v = ValueOf(msg, FeedbackAction::DamageNumber);
    glm::vec3 p = PosOf(msg, FeedbackAction::DamageNumber);
    GameMsg* out = bus->GetNewMsg(Evts::UI_ShowHUD);
    WriteShowHud(*out, {hudName, v, p});
    bus->broadcast(out, EventBus::DefaultTopic);
}

int32_t FeedbackCfg::ValueOf(const GameMsg* msg, FeedbackAction action) {
    if (auto* v = std::any_cast<int32_t>(&msg->feedback_value)) return *v;
    throw engine::Exception(RowText(action) + " needs feedback_value, which " + engine::EnumName(msg->name) +
                            " does not carry");
}

glm::vec3 FeedbackCfg::PosOf(const GameMsg* msg, FeedbackAction action) {
    glm::vec3 p(0.0f);
    if (PosFromAny(msg->feedback_pos, p)) return p;
    throw engine::Exception(RowText(action) + " needs feedback_pos, which " + engine::EnumName(msg->name) +
                            " does not carry");
}

}  // namespace rf
