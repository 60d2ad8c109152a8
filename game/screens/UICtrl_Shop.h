#pragma once
// The part shop: one card per catalogue part, rebuilt each time it opens.
// Clicking a card buys the part; the furnace being edited then makes it.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/UIList.h"
#include "game/screens/UIItem_Model.h"
#include "game/screens/UIVo_Model.h"

namespace rf {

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
};

}  // namespace rf
