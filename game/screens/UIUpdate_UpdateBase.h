#pragma once
// An upgrade button of the furnace editor: each press buys one level of its
// upgrade for one gold. Levels are counts of the upgrade's item in the bag.
#include "framework/data/ItemID.h"
#include "framework/ui/UIIniter.h"
#include "game/services/Economy.h"

namespace engine {
class TextGraphic;
}

namespace rf {

class UIUpdate_UpdateBase : public UIIniter {
public:
    engine::TextGraphic* txtLv = nullptr;
    ItemID itemID = ItemID::Update_RayLv;  // set per button in the scene

    // What one level costs.
    static constexpr int32_t LevelPrice = economy::kUpgradeLevelPrice;

    // The deferred actions, then the level from the bag.
    void Update() override;
    // One level for one gold, or the lack-of-gold notice.
    void OnClick();
    void OnEvt(GameMsg*) override {}

private:
    void ShowLevel();
};

}  // namespace rf
