#pragma once
// Built-in pictures for simple shapes: a white pixel and a soft round dot.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

class DefaultTextures {
public:
    static const std::shared_ptr<Texture2D>& White();  // 1 x 1, opaque white
    static const std::shared_ptr<Texture2D>& Dot();    // white disc whose alpha fades at the rim
    // Sprites of one world unit across.
    static const std::shared_ptr<Sprite>& WhiteSquare();
    static const std::shared_ptr<Sprite>& DotSprite();
};

}  // namespace engine
