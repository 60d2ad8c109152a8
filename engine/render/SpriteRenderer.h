#pragma once
// Draws a sprite at its object's placement: position, z rotation and scale,
// tinted, optionally mirrored.
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/IFadeable.h"

namespace engine {

class SpriteRenderer : public Renderer, public IFadeable {
public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};  // multiplies the picture; alpha fades it
    bool flipX = false;
    bool flipY = false;

    // The tint's alpha, so fades can drive it.
    float alpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // The corners in world space: top left, top right, bottom right, bottom left.
    bool WorldCorners(glm::vec3 out[4]) const;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) override;
};

}  // namespace engine
