#pragma once
// The power pool receivers fill and manual launches draw on, and the merges
// already handled this frame (the merge rule itself is the atoms', AtomCtrl).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace rf {

// The ordered pair keys (first uuid immediately followed by the second) of
// the merges handled in this frame. Cleared keys keep their text buffers, so
// a frame full of merges allocates nothing once the list has grown.
class MergeKeyList {
public:
    MergeKeyList();
    bool Contains(std::string_view first, std::string_view second) const;
    void Add(std::string_view first, std::string_view second);
    void Clear() { count_ = 0; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string& operator[](size_t i) const { return keys_[i]; }

private:
    static constexpr size_t kInitialSlots = 64;
    static constexpr size_t kKeyLength = 72;  // two 36-character uuids
    std::vector<std::string> keys_;
    size_t count_ = 0;
};

class GameMgr : public engine::Component {
public:
    static inline GameMgr* instance = nullptr;
    static inline MergeKeyList MergedAtomComputing;

    GameMgr();
    ~GameMgr() override;

    // The power pool; it carries over from run to run and changes only here.
    int32_t PowerHolder() const { return powerHolder_; }
    // Adds what a receiver caught.
    void PowGet(int p) { powerHolder_ += p; }
    // Takes power from the pool; false, with nothing taken, when it holds less.
    bool TryUsePower(int power);
    // Empties the pool and puts `power` in it (a new game, test set-ups).
    void ResetPower(int32_t power = 0) { powerHolder_ = power; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int32_t powerHolder_ = 0;
};

}  // namespace rf
