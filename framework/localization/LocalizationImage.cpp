/*
 * Swaps an image's sprite for the one belonging to the manager's current language. Start, enabling
 * and a message with the language code lead to LoadRes, which leaves the picture alone when there
 * is no image or no manager.
 */
#include "framework/localization/LocalizationImage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedPicture.h"

namespace rf {

void LocalizationImage::Start() {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    LoadRes();
}

void LocalizationImage::OnEnable() {
    LoadRes();
}

void LocalizationImage::OnEvt(GameMsg* msg) {
    // On "default" this code is the unit-hit message, which shares its number.
    if (msg->name == Evts::MsgStr_ChangleLanguage) LoadRes();
}

void LocalizationImage::OnDestroy() {
    // Start gave the bus a bare pointer to this component, which must not stay registered once the
    // component is gone.
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
}

void LocalizationImage::LoadRes() {
    if (!image && imageName.empty()) {
        image = GetComponent<engine::Image>();
        // The name comes from the texture, not the sprite, and is taken before the first swap, so
        // later reloads keep using it.
        if (image && image->sprite() && image->sprite()->texture) imageName = image->sprite()->texture->name;
    }
    LocalizationManager* mgr = LocalizationManager::Instance();
    if (!image || !mgr) return;
    std::string resPath = LocalizedPicture::PathFor(path, mgr->CurrLanguage, imageName);
    if (auto sprite = LocalizedPicture::Load(resPath, image->sprite()))
        image->SetSprite(std::move(sprite));
    else
        engine::Debug::LogWarning(resPath + "   image is null!");
}

}  // namespace rf
