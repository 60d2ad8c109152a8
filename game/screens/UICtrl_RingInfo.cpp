/*
 * Fills the badge's widgets from a stored ring, from loose amounts, or as a ring still unknown.
 * The stored ring is unpacked into the loose form, where one level index, taken from the summed
 * light, decides both the board's tint and the level code. A widget that is not set is skipped.
 */
#include "game/screens/UICtrl_RingInfo.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "game/presentation/ScreenKit.h"
#include "game/screens/RingTexts.h"
#include "game/services/RingService.h"

namespace rf {

namespace {
constexpr std::string_view kFolder = "T/Ring/";
}  // namespace

// Anything outside 0 to 4 falls to red, so a sum of 500 light or more ends there.
glm::vec4 UICtrl_RingInfo::BoardTint(int32_t k) {
    switch (k) {
        case 0: return {1, 1, 1, 1};
        case 1: return {0, 1, 0, 1};
        case 2: return {0, 1, 1, 1};
        case 3: return {1, 0, 1, 1};
        case 4: return {1, 0.92156863f, 0.015686275f, 1};
        default: return {1, 0, 0, 1};
    }
}

void UICtrl_RingInfo::SetData(const std::string& iconResPath, int32_t ml, int32_t fml, int32_t lml,
                              const std::string& name) {
    if (imgRing) {
        // Undoes the black that SetDataUnkown leaves on the picture.
        imgRing->color = {1, 1, 1, 1};
        // A path that already has its folder is used as given, without a copy.
        if (iconResPath.starts_with(kFolder))
            imgRing->SetSprite(kit::PictureSprite(iconResPath));
        else
            imgRing->SetSprite(kit::PictureSprite(PicturePath(iconResPath)));
    }
    // Widened so that three large amounts cannot overflow the sum.
    int32_t k = static_cast<int32_t>((static_cast<int64_t>(ml) + fml + lml) / 100);
    // Codes count from 1 while k counts from 0: amounts of 250, 30 and 40 make 320, so k is 3, the
    // board magenta and the code that of level 4.
    if (txtLv) txtLv->SetText(RingService::Instance ? RingService::Instance->GetLvCode(k + 1) : std::string());
    if (imgBoard) imgBoard->color = BoardTint(k);
    if (txtName) txtName->SetText(name);
}

std::string UICtrl_RingInfo::PicturePath(const std::string& iconResPath) {
    return iconResPath.starts_with(kFolder) ? iconResPath : std::string(kFolder) + iconResPath;
}

void UICtrl_RingInfo::SetData(const RingDataDBVo& ringData) {
    SetData(ringData.ResIconPath, ringData.ML, ringData.FML, ringData.LML, RingTexts::Name(ringData));
}

void UICtrl_RingInfo::SetDataUnkown(const std::string& lvCode) {
    if (imgRing) imgRing->color = {0, 0, 0, 1};
    if (txtLv) txtLv->SetText(lvCode);
    if (imgBoard) imgBoard->color = {0.5f, 0.5f, 0.5f, 1};
    if (txtName) txtName->SetText("???");
}

}  // namespace rf
