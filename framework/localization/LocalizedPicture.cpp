/*
 * Builds the resource path of a language's picture and turns the texture found there into a
 * sprite.
 */
#include "framework/localization/LocalizedPicture.h"

#include "engine/core/EnumNames.h"
#include "engine/resources/Resources.h"
#include "framework/localization/LangText.h"

namespace rf {

std::string LocalizedPicture::PathFor(const std::string& pathFormat, Lang lang,
                                      const std::string& imageName) {
    return LangText::Format(pathFormat, {engine::EnumName(lang), imageName});
}

std::shared_ptr<engine::Sprite> LocalizedPicture::Load(const std::string& resPath,
                                                       const std::shared_ptr<engine::Sprite>& like) {
    auto texture = engine::Resources::LoadTexture(resPath);
    if (!texture) return nullptr;
    if (!like) return engine::Sprite::Create(texture);
    // The cut covers the whole new texture whatever its size, while pivot, scale and border come
    // from like unchanged; the border does not grow with a larger texture.
    engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, like->pivot, like->pixelsPerUnit, like->border);
}

}  // namespace rf
