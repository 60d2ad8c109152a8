#include "game/furnace/GameMgr.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "game/furnace/AtomCtrl.h"
#include "game/furnace/FurnaceMsg.h"
#include "game/services/OnceService.h"

namespace rf {

bool MergeKeyList::Contains(std::string_view first, std::string_view second) const {
    for (size_t i = 0; i < count_; ++i) {
        const std::string& k = keys_[i];
        if (k.size() == first.size() + second.size() && k.compare(0, first.size(), first) == 0 &&
            k.compare(first.size(), second.size(), second) == 0)
            return true;
    }
    return false;
}

MergeKeyList::MergeKeyList() {
    keys_.resize(kInitialSlots);
    for (auto& k : keys_) k.reserve(kKeyLength);
}

void MergeKeyList::Add(std::string_view first, std::string_view second) {
    if (count_ == keys_.size()) keys_.emplace_back();
    std::string& k = keys_[count_++];
    k.reserve(first.size() + second.size());
    k.assign(first);
    k.append(second);
}

GameMgr::GameMgr() = default;

GameMgr::~GameMgr() {
    if (instance == this) instance = nullptr;
}

void GameMgr::Awake() {
    instance = this;
}

void GameMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameMgr::Update() {
    MergedAtomComputing.Clear();
}

bool GameMgr::TryUsePower(int power) {
    if (PowerHolder < power) return false;
    PowerHolder -= power;
    return true;
}

AtomPowerType GameMgr::GetPowerType(const AtomCtrl* a, const AtomCtrl* b) {
    if (a->powerType == AtomPowerType::FengMo || b->powerType == AtomPowerType::FengMo)
        return AtomPowerType::FengMo;
    if (a->powerType == AtomPowerType::TuLong || b->powerType == AtomPowerType::TuLong)
        return AtomPowerType::TuLong;
    return AtomPowerType::Normal;
}

// Both atoms of a touching pair report the contact, each with itself first,
// so one meeting normally runs this twice; the ordered key only stops the
// same report from running twice in a frame, and the second run sees the
// powers the first one left.
void GameMgr::MergedAtom(AtomCtrl* a, AtomCtrl* b) {
    if (!a || !b) return;
    if (MergedAtomComputing.Contains(a->uuid, b->uuid)) return;
    MergedAtomComputing.Add(a->uuid, b->uuid);

    int pa = a->power, pb = b->power;
    if (pa == pb && a->creatTime > b->creatTime) {
        // The newer of two equal atoms swallows the other quietly, keeping its own light.
        a->SetPower(pa * 2);
        a->SetSpeed(std::min(a->speed, b->speed));
        b->Dead(0);
        return;
    }
    AtomCtrl* survivor = pa > pb ? a : b;
    AtomCtrl* absorbed = survivor == a ? b : a;
    survivor->SetPower(pa + pb);
    survivor->SetSpeed(std::min(a->speed, b->speed));
    absorbed->Dead(0);
    survivor->SetPowerType(GetPowerType(a, b));
    if (GameMsg* msg = NewFurnaceMsg(Evts::AtomMerge, survivor, survivor->transform().position())) {
        msg->feedback_value = int32_t{0};
        SendFurnaceMsg(msg);
    }
    // The very first merge of the player's whole save starts comment group 2.
    static const std::string kTipKey = "BCTipes_2";
    static const std::function<void()> kTip = [] {
        if (EventBus* bus = EventBus::instance) bus->broadcast(bus->GetNewMsg(Evts::BulletCommentPlay, 2));
    };
    if (OnceService::Instance) OnceService::Instance->TryRun(kTipKey, kTip, 1);
}

}  // namespace rf
