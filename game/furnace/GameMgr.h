#pragma once
// The merge rule of two touching atoms, the power-type precedence used when
// they merge, and the power pool receivers fill and manual launches draw on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/furnace/AtomTypes.h"

namespace rf {

class AtomCtrl;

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

    int32_t PowerHolder = 0;  // the power pool; carries over from run to run

    GameMgr();
    ~GameMgr() override;

    // a reported the contact with b. See the rule in GameMgr.cpp.
    static void MergedAtom(AtomCtrl* a, AtomCtrl* b);
    // Seal beats slayer, and both beat plain light.
    static AtomPowerType GetPowerType(const AtomCtrl* a, const AtomCtrl* b);

    void PowGet(int p) { PowerHolder += p; }
    // Takes power from the pool; false, with nothing taken, when it holds less.
    bool TryUsePower(int power);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace rf
