/*
 * Sells upgrade levels: a press checks the gold, trades it for a level in the bag, saves and
 * redraws, while Update redraws the level whenever a player is loaded.
 */
#include "game/screens/UIUpdate_UpdateBase.h"

#include <string>

#include "engine/ui/TextGraphic.h"
#include "framework/data/PlayerData.h"
#include "game/screens/UITipesUrl.h"

namespace rf {

void UIUpdate_UpdateBase::Update() {
    UIIniter::Update();
    if (PlayerData::curr) ShowLevel();
}

// Reads curr unchecked, so callers make sure a player is loaded.
void UIUpdate_UpdateBase::ShowLevel() {
    if (txtLv) txtLv->SetText(std::to_string(PlayerData::curr->GetItem(itemID)));
}

void UIUpdate_UpdateBase::OnClick() {
    PlayerData* player = PlayerData::curr;
    if (!player) return;
    if (static_cast<int32_t>(player->GetItem(ItemID::Gold)) < LevelPrice) {
        UITipesUrl::ExecUrl(UITipesUrl::NoGoldUrl());
        return;
    }
    player->AddItem(ItemID::Gold, -LevelPrice);
    player->AddItem(itemID, 1);
    player->Save();
    ShowLevel();
}

}  // namespace rf
