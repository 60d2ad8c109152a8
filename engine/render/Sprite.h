#pragma once
// A picture cut from a texture: the rectangle in pixels (origin at the top
// left, like the texture's rows), the pivot (0..1 from the bottom left of the
// rectangle) and how many pixels make one world unit.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite {
public:
    // Null when there is no texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          glm::vec4 border = glm::vec4(0.0f));
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f};  // left, bottom, right, top in pixels, for sliced drawing

    // Size in world units.
    glm::vec2 size() const;
    // The rectangle in the sprite's own space (world units, pivot at the origin).
    Rect localBounds() const;
    // Texture coordinates of the rectangle: u from the left, v from the top.
    Rect uvRect() const;
};

}  // namespace engine
