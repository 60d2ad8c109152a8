#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"

namespace engine {

bool SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    if (!sprite || !sprite->texture) return false;
    Rect b = sprite->localBounds();
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 local[4] = {{b.x, b.yMax()}, {b.xMax(), b.yMax()}, {b.xMax(), b.y}, {b.x, b.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    return true;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    glm::vec3 c[4];
    if (!WorldCorners(c)) return false;
    bool any = false;
    for (auto& p : c) Encapsulate(out, any, glm::vec2(p));
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    glm::vec3 c[4];
    if (!WorldCorners(c) || color.a <= 0.0f) return;
    Rect uv = sprite->uvRect();
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec2 px[4] = {ctx.ToPixel(c[0]), ctx.ToPixel(c[1]), ctx.ToPixel(c[2]), ctx.ToPixel(c[3])};
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.gfx.DrawQuad(sprite->texture, px, uvs, color);
}

}  // namespace engine
