/*
 * Swaps a button's pictures for those of the manager's current language. Start, enabling and a
 * message with the language code all end in LoadRes, which builds a resource path for each picture
 * and tries to load it. When a load yields nothing, the old picture stays and the path is logged.
 */
#include "framework/localization/LocalizationButton.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/bus/EventBus.h"
#include "framework/bus/GameMsg.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedPicture.h"

namespace rf {

void LocalizationButton::Start() {
    if (EventBus* bus = EventBus::instance) bus->AddEvtListener(this, EventBus::DefaultTopic);
    LoadRes();
}

void LocalizationButton::OnEnable() {
    LoadRes();
}

void LocalizationButton::OnEvt(GameMsg* msg) {
    if (msg->name == Evts::MsgStr_ChangleLanguage) LoadRes();
}

void LocalizationButton::OnDestroy() {
    if (EventBus* bus = EventBus::instance) bus->RemoveEvtListenerAtAllTopic(this);
}

void LocalizationButton::LoadRes() {
    // The name is read before the first swap and then kept, so later reloads build on it whatever
    // sprite is showing.
    if (!btn && imageName.empty()) {
        btn = GetComponent<engine::Button>();
        if (btn && btn->image() && btn->image()->sprite()) imageName = btn->image()->sprite()->name;
    }
    LocalizationManager* mgr = LocalizationManager::Instance();
    if (!btn || !mgr) return;

    if (engine::Image* target = btn->image()) {
        std::string resPath = LocalizedPicture::PathFor(path, mgr->CurrLanguage, imageName);
        if (auto sprite = LocalizedPicture::Load(resPath, target->sprite()))
            target->SetSprite(std::move(sprite));
        else
            engine::Debug::LogWarning(resPath + "   image is null!");
    }

    // Only the selected-state picture has a version per language; the
    // highlighted, pressed and disabled ones stay.
    engine::SpriteState states = btn->spriteState;
    if (!states.selectedSprite) return;
    // Unlike imageName, this name is read afresh from the sprite now set, so after a swap the
    // loaded sprite's own name feeds the next path.
    std::string selPath = LocalizedPicture::PathFor(path, mgr->CurrLanguage, states.selectedSprite->name);
    if (auto sprite = LocalizedPicture::Load(selPath, states.selectedSprite)) {
        states.selectedSprite = std::move(sprite);
        // states is a local copy; the new sprite reaches the button only through this assignment.
        btn->spriteState = states;
    } else {
        engine::Debug::LogWarning(selPath + "  selected image is null!");
    }
}

}  // namespace rf
