#pragma once
// One row of the item-get dialog: the item's picture and how many.
#include "framework/ui/ListItem.h"
#include "game/screens/ItemGetVo.h"

namespace engine {
class Image;
class RichText;
}  // namespace engine

namespace rf {

class UICtrl_ItemCtrl : public ListItem<ItemGetVo> {
public:
    engine::Image* imgIcon = nullptr;
    engine::RichText* txtCount = nullptr;

    // The picture T/Item/<item name>; a missing one is logged and the row shows none.
    void SetData(const ItemGetVo& d) override;

    static std::string IconPath(ItemID id);

protected:
    std::vector<engine::TextGraphic*> PlainLabelFields() override;
};

}  // namespace rf
