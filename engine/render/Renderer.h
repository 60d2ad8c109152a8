#pragma once
// The base of everything the cameras draw: sorting, visibility and the hook
// the render system calls per camera.
#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Renderer2D;

// What a renderer needs to draw for one camera.
struct RenderContext {
    Renderer2D& gfx;
    const Camera& camera;
    glm::mat4 worldToPixel{1.0f};  // world to target pixels, y down
    float pixelsPerUnit = 1.0f;    // target pixels per world unit

    glm::vec2 ToPixel(const glm::vec3& world) const {
        glm::vec4 p = worldToPixel * glm::vec4(world, 1.0f);
        return {p.x, p.y};
    }
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Seen by at least one camera: as of the last frame's pass for an object
    // that hears when it comes into and goes out of view; worked out when
    // asked for the others (the pass does not work it out for them).
    bool isVisible() const;

    // The world box round everything it draws; false when it draws nothing.
    virtual bool GetWorldBounds(Rect& out) const = 0;
    virtual void Draw(const RenderContext& ctx) = 0;

    // Makes sure the scene has a render system; overrides call it first.
    void Awake() override;
    Renderer* AsRenderer() final { return this; }

protected:
    Renderer() = default;

private:
    friend class RenderSystem;
    bool visible_ = false;
};

// Grows a box to hold a point.
inline void Encapsulate(Rect& r, bool& any, const glm::vec2& p) {
    if (!any) {
        r = Rect(p.x, p.y, 0, 0);
        any = true;
        return;
    }
    float x0 = std::min(r.x, p.x), y0 = std::min(r.y, p.y);
    float x1 = std::max(r.xMax(), p.x), y1 = std::max(r.yMax(), p.y);
    r = Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
