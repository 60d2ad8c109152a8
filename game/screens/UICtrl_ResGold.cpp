/*
 * Rewrites the gold label every frame, leaving its last text in place while no player data exists.
 */
#include "game/screens/UICtrl_ResGold.h"

#include <string>

#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"

namespace rf {

void UICtrl_ResGold::Update() {
    PlayerData* pd = PlayerData::curr;
    if (!pd || !txtCount) return;
    txtCount->SetText(std::to_string(Shown(pd->GetItem(ItemID::Gold), max)));
}

}  // namespace rf
