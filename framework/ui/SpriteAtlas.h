#pragma once
// A sprite sheet: named pictures that a screen puts in place of pictures of
// the same name under it.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace rf {

class SpriteAtlas {
public:
    // Keeps the picture under its own name.
    void Add(std::shared_ptr<engine::Sprite> sprite);
    // Null when the sheet holds no picture of that name.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
    size_t spriteCount() const { return sprites_.size(); }

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;
};

}  // namespace rf
