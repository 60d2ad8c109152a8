/*
 * Fills one row with an item's picture and count. SetData gets the sprite from the path IconPath
 * builds and hides the image if there is none; the count is written either way.
 */
#include "game/screens/UICtrl_ItemCtrl.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/presentation/ScreenKit.h"

namespace rf {

// The path follows the enumerator's name, so renaming an ItemID value also means renaming its
// picture.
std::string UICtrl_ItemCtrl::IconPath(ItemID id) {
    return "T/Item/" + engine::EnumName(id);
}

void UICtrl_ItemCtrl::SetData(const ItemGetVo& d) {
    const std::string path = IconPath(d.id);
    auto sprite = kit::PictureSprite(path);
    if (!sprite) engine::Debug::LogError("UICtrl_ItemCtrl SetData imgIcon.sprite is null, path:" + path);
    if (imgIcon) {
        imgIcon->SetSprite(sprite);
        // An image without a picture would draw a blank square.
        imgIcon->SetEnabled(sprite != nullptr);
    }
    if (txtCount) txtCount->SetText(std::to_string(d.num));
}

std::vector<engine::TextGraphic*> UICtrl_ItemCtrl::PlainLabelFields() {
    return {txtCount};
}

}  // namespace rf
