/*
 * Gives dialogs their own draw layer and ties captions to localization keys.
 */
#include "game/scene/screens/DialogsKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/localization/LocalizationText.h"

namespace rf::dialogs {

void OwnLayer(engine::GameObject* go, int order) {
    auto* c = go->AddComponent<engine::Canvas>();
    // Without the override the sorting order below would have no effect on a nested canvas.
    c->SetOverrideSorting(true);
    c->SetSortingOrder(order);
}

void Localize(engine::TextGraphic* label, const std::string& key) {
    // A null label is skipped.
    if (label) label->gameObject()->AddComponent<LocalizationText>()->key = key;
}

}  // namespace rf::dialogs
