/*
 * Builds sprites from a texture, a pixel rectangle and a pivot, and derives from them the
 * world-unit box used for placement and the texture coordinates used for drawing.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) return nullptr;
    // Warns without refusing: the sprite is still made, with coordinates beyond 0..1.
    if (rect.x < 0 || rect.y < 0 || rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height()))
        Debug::LogWarning("sprite rectangle reaches outside its texture " + texture->name);
    auto s = std::make_shared<Sprite>();
    s->name = texture->name;
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Keeps the division in size() away from zero.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

glm::vec2 Sprite::size() const {
    return glm::vec2(rect.width, rect.height) / pixelsPerUnit;
}

Rect Sprite::localBounds() const {
    glm::vec2 s = size();
    // A 50 x 100 pixel rectangle at 100 pixels per unit with a centred pivot gives (-0.25, -0.5,
    // 0.5, 1).
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    // Without usable dimensions to divide by, the answer is the whole texture.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
