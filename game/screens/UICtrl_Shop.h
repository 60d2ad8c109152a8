#pragma once
// The part shop: one card per catalogue part, rebuilt each time it opens.
// Clicking a card buys the part; the furnace being edited then makes it.
// A card's install button moves one part the player already owns onto this
// board, taken from another hero's furnace (its saved layout), for no gold.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/UIList.h"
#include "game/screens/UIItem_Model.h"
#include "game/screens/UIVo_Model.h"

namespace rf {

class RongLuCtrl;

class UICtrl_Shop : public UIList<UIVo_Model, UIItem_Model> {
public:
    void Show(bool isShow) override;
    void OnLanguageChanged() override;
    // The catalogue price of the part.
    int32_t GetPrice(const std::string& id) const;
    void OnClickClose() { Show(false); }
    void OnEvt(GameMsg*) override {}

    // The rows of the catalogue in shop order, with prices and counts held.
    std::vector<UIVo_Model> BuildRows() const;
    // A card was clicked: buy its part, or tell the player gold is short.
    void OnClickItem(engine::GameObject* item, const std::string& id, const UIVo_Model& row);
    // The install button of a card: one owned part of its kind onto the board
    // being edited, from another hero's saved layout; when every one owned is
    // already on this board, a tip says so.
    void OnClickInstall(const UIVo_Model& row);

    // The hero's furnace, or null.
    static RongLuCtrl* FurnaceOf(const std::string& heroId);
    // How many bought parts of a kind stand on the hero's board now (-1 without that furnace).
    static int32_t CountOnBoard(const std::string& heroId, const std::string& partId);
    // Takes one part of a kind out of another hero's saved layout (not yet
    // saved); the hero it came from, or empty when no other layout holds one.
    static std::string TakeFromOtherLayout(const std::string& heroId, const std::string& partId);
};

}  // namespace rf
