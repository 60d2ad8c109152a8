/*
 * Keeps shared sprites by name; adding a second sprite of the same name replaces the first, and a
 * null sprite is ignored.
 */
#include "framework/ui/SpriteAtlas.h"

namespace rf {

void SpriteAtlas::Add(std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite) return;
    sprites_[sprite->name] = std::move(sprite);
}

std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    // An unknown name gives null, and find, unlike operator[], adds no entry for it.
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace rf
