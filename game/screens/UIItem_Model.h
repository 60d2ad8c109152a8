#pragma once
// One part card of the shop: icon, name, description, how many the player
// holds and the price. The scene binds the card's buy button to the list
// item's click, which reports the row to the shop.
#include <functional>

#include "framework/ui/ListItem.h"
#include "game/screens/UIVo_Model.h"

namespace engine {
class Button;
class Image;
class TextGraphic;
}  // namespace engine

namespace rf {

class UIItem_Model : public ListItem<UIVo_Model> {
public:
    engine::Image* imgIcon = nullptr;
    engine::TextGraphic* txtName = nullptr;
    engine::TextGraphic* txtDesc = nullptr;
    engine::TextGraphic* txtHasCount = nullptr;
    engine::TextGraphic* txtPrice = nullptr;
    engine::Button* btnInstall = nullptr;  // usable only while the player holds one
    std::function<void(const UIVo_Model&)> actionBuy;

    void SetData(const UIVo_Model& d) override;
    // Hands the row to actionBuy when someone set it.
    void OnClickBuy();
};

}  // namespace rf
