#pragma once
// Draws a sprite at its object's placement: position, z rotation and scale,
// tinted, optionally mirrored.
#include <cstdint>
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

private:
    // The corners and bounds as last worked out, and what they were worked
    // out from: the world placement's number and the sprite's local box. The
    // camera's passes and the drawing ask for them several times a frame.
    struct Placed {
        uint64_t at = 0;  // the transform's change count; 0 never is one
        Rect local;
        glm::vec3 corners[4];
        Rect bounds;
    };
    const Placed* Place() const;
    mutable Placed placed_;
};

}  // namespace engine
