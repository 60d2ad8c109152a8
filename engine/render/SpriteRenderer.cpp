/*
 * Works out where a sprite's four corners lie in the world and hands them to the 2D renderer as a
 * textured quad. Corners, bounds and drawing share one cached placement, which Place() refreshes
 * on demand, even from const calls.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer2D.h"

namespace engine {

const SpriteRenderer::Placed* SpriteRenderer::Place() const {
    if (!sprite || !sprite->texture) return nullptr;
    const Rect b = sprite->localBounds();
    const Transform& tr = transform();
    const uint64_t at = tr.changeCount();
    // The box is compared as well as the change count, since a new sprite, pivot or scale in
    // pixels per unit moves the corners without touching the transform.
    if (at == placed_.at && std::memcmp(&b, &placed_.local, sizeof b) == 0) return &placed_;
    const glm::mat4& m = tr.localToWorldMatrix();
    // The matrix times (x, y, 0, 1), summed as the full product sums it
    // ((x and y columns) + (z column times 0 + the translation)), so the
    // corners come out the same to the bit, with half the work.
    const glm::vec4 x0 = m[0] * b.x, x1 = m[0] * b.xMax();
    const glm::vec4 y0 = m[1] * b.y, y1 = m[1] * b.yMax();
    const glm::vec4 t = m[2] * 0.0f + m[3];
    glm::vec3* out = placed_.corners;
    // World y runs upwards, so y1 is the top edge; the order matches the texture coordinates
    // paired with the corners in Draw.
    out[0] = glm::vec3((x0 + y1) + t);
    out[1] = glm::vec3((x1 + y1) + t);
    out[2] = glm::vec3((x1 + y0) + t);
    out[3] = glm::vec3((x0 + y0) + t);
    bool any = false;
    for (int i = 0; i < 4; ++i) Encapsulate(placed_.bounds, any, glm::vec2(out[i]));
    placed_.local = b;
    placed_.at = at;
    return &placed_;
}

bool SpriteRenderer::WorldCorners(glm::vec3 out[4]) const {
    const Placed* p = Place();
    if (!p) return false;
    std::copy(p->corners, p->corners + 4, out);
    return true;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    const Placed* p = Place();
    if (!p) return false;
    out = p->bounds;
    return true;
}

void SpriteRenderer::Draw(const RenderContext& ctx) {
    const Placed* p = Place();
    if (!p || color.a <= 0.0f) return;
    const glm::vec3* c = p->corners;
    Rect uv = sprite->uvRect();
    float u0 = uv.x, u1 = uv.xMax(), v0 = uv.y, v1 = uv.yMax();
    // Mirroring swaps texture coordinates and leaves the corners alone, so flips do not affect the
    // cached placement or the bounds.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const glm::vec2 px[4] = {ctx.ToPixel(c[0]), ctx.ToPixel(c[1]), ctx.ToPixel(c[2]), ctx.ToPixel(c[3])};
    const glm::vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.gfx.DrawQuad(sprite->texture, px, uvs, color);
}

}  // namespace engine
