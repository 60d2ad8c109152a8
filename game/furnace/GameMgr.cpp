/*
 * Holds a pool of power that can be spent only while it covers the cost, and the ordered keys of
 * handled merges, which Update empties.
 */
#include "game/furnace/GameMgr.h"


namespace rf {

bool MergeKeyList::Contains(std::string_view first, std::string_view second) const {
    for (size_t i = 0; i < count_; ++i) {
        const std::string& k = keys_[i];
        // Order counts: after Add("a", "b"), the pair (a, b) matches and (b, a) does not.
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
    // Only the current holder clears the pointer, so an older manager leaves its successor in
    // place.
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
    if (powerHolder_ < power) return false;
    powerHolder_ -= power;
    return true;
}

}  // namespace rf
