/*
 * Copies one shop row into the card's widgets, skipping those left unset, and keeps the row so
 * that a later buy click hands the same data to actionBuy.
 */
#include "game/screens/UIItem_Model.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Tr.h"
#include "game/presentation/ScreenKit.h"

namespace rf {

void UIItem_Model::SetData(const UIVo_Model& d) {
    model = d;
    if (imgIcon) imgIcon->SetSprite(kit::PictureSprite(d.iconResPath));
    if (txtName) txtName->SetText(TrContent(d.name));
    if (txtDesc) txtDesc->SetText(TrContent(d.desc));
    if (txtHasCount) txtHasCount->SetText(std::to_string(d.hasCount));
    if (txtPrice) txtPrice->SetText(std::to_string(d.price) + "G");
    // A count of 0 or less disables the button.
    if (btnInstall) btnInstall->SetInteractable(d.hasCount > 0);
}

void UIItem_Model::OnClickBuy() {
    if (actionBuy) actionBuy(model);
}

}  // namespace rf
