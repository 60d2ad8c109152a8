/*
 * Fills the letter header from a hero id: it looks the hero up, makes a full picture path from the
 * icon and writes the translated sender line. An id without a hero is logged and leaves the face
 * and name alone.
 */
#include "game/screens/UICtrl_MailBox.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "framework/localization/Tr.h"
#include "game/presentation/ScreenKit.h"
#include "game/services/HeroService.h"

namespace rf {

void UICtrl_MailBox::SetData(const std::string& id) {
    heroId = id;
    HeroService* heroes = HeroService::Instance;
    auto info = heroes ? heroes->GetHeroInfo(id) : std::nullopt;
    if (!info) {
        engine::Debug::LogError("UICtrl_MailBox: no hero " + id);
        return;
    }
    if (imgHero) {
        // The table writes the whole path; a bare face name gets the folder.
        std::string path = info->icon;
        // Searching backwards from position 0 tests only the start of the path: "a" becomes
        // "T/Hero/a", while "T/Hero/a" stays.
        if (path.rfind("T/Hero/", 0) != 0) path = "T/Hero/" + path;
        auto face = kit::PictureSprite(path);
        imgHero->SetSprite(face);
        imgHero->SetEnabled(face != nullptr);
    }
    // The fallback pattern is {0} followed by kLetterFrom; the hero's name is translated on its
    // own before it is filled in.
    if (txtName) txtName->SetText(Tr("UI_Sell_LetterFrom", std::string("{0}") + kLetterFrom, {TrContent(info->name)}));
}

}  // namespace rf
