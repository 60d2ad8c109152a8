/*
 * Draws textured and coloured triangles through SDL, either into a window's renderer or into a
 * surface of its own. A non-null surface_ marks the off-screen case and decides who owns the
 * renderer, which pixel format is used and which way the size flows. The rectangle and quad calls
 * end in DrawGeometry, which gets its SDL texture from Upload's cache. That cache belongs to one
 * SDL renderer and must be emptied before that renderer is replaced. SyncSize and
 * DropUnusedTextures are meant to be called between frames, and clip_ remembers the clip so that
 * Clear and ReadPixels can put it back.
 */
#include "engine/render/Renderer2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {

// Buffers kept between calls, so that repeated draws and uploads can reuse their memory.
struct Renderer2D::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<uint8_t> converted;  // pixels in the off-screen target's own format
};

namespace {
// The off-screen target and the pictures drawn into it share one layout,
// the one the software drawing has its fast paths for.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

namespace {

// Clamps first, as a value outside 0 to 1 would not fit a byte, then rounds to nearest: 0.5 gives
// 127.5 and so 128.
Uint8 ToByte(float c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToColor(const glm::vec4& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The largest 9:16 area that fits in w x h.
void FitPortrait(int w, int h, int& fw, int& fh) {
    // Compares w/h with 9/16 by cross-multiplying, in 64 bits so that large sizes cannot overflow.
    // For 1920 x 1080, 30720 > 9720, so the height limits and the area is 607 x 1080. For 1080 x
    // 1920 both sides are 17280 and the whole area is used.
    if (static_cast<int64_t>(w) * 16 > static_cast<int64_t>(h) * 9) {
        fh = h;
        fw = static_cast<int>(static_cast<int64_t>(h) * 9 / 16);
    } else {
        fw = w;
        fh = static_cast<int>(static_cast<int64_t>(w) * 16 / 9);
    }
    // The divisions round down, so a tiny window could otherwise give a side of 0.
    fw = std::max(fw, 1);
    fh = std::max(fh, 1);
}

}  // namespace

Renderer2D::Renderer2D() : scratch_(std::make_unique<Scratch>()) {}

// The window's renderer is borrowed: surface_ stays null, and the destructor then leaves the
// renderer alone.
std::unique_ptr<Renderer2D> Renderer2D::ForWindow(SDL_Renderer* windowRenderer) {
    if (!windowRenderer) throw Exception("no window renderer to draw with");
    std::unique_ptr<Renderer2D> r(new Renderer2D());
    r->renderer_ = windowRenderer;
    r->SyncSize();
    return r;
}

std::unique_ptr<Renderer2D> Renderer2D::CreateSoftware(int width, int height) {
    std::unique_ptr<Renderer2D> r(new Renderer2D());
    width = std::max(width, 1);
    height = std::max(height, 1);
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
    if (!r->surface_) throw Exception(std::string("cannot make the drawing surface: ") + SDL_GetError());
    // This renderer draws straight into surface_, so the surface has to outlive it.
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) throw Exception(std::string("cannot draw into the surface: ") + SDL_GetError());
    r->w_ = width;
    r->h_ = height;
    return r;
}

// Textures go first, because destroying an SDL renderer also frees its textures and would leave
// the cache with dead pointers. The surface goes last, after the renderer that draws into it.
Renderer2D::~Renderer2D() {
    for (auto& [key, up] : cache_)
        if (up.texture) SDL_DestroyTexture(up.texture);
    cache_.clear();
    if (surface_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

// Off-screen, the target follows Screen's size; in a window it is the other way round, and Screen
// is set to the 9:16 area that fits the output.
void Renderer2D::SyncSize() {
    if (surface_) {
        int sw = std::max(Screen::width(), 1), sh = std::max(Screen::height(), 1);
        if (sw == w_ && sh == h_) return;
        // A new surface needs a new renderer, and with it new uploads.
        for (auto& [key, up] : cache_)
            if (up.texture) SDL_DestroyTexture(up.texture);
        cache_.clear();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_FreeSurface(surface_);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, kSoftwareFormat);
        if (!surface_) throw Exception(std::string("cannot make the drawing surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) throw Exception(std::string("cannot draw into the surface: ") + SDL_GetError());
        w_ = sw;
        h_ = sh;
        clip_.reset();
        return;
    }
    int ow = 0, oh = 0;
    // With no usable output size the last known size stays in force.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    int fw = 0, fh = 0;
    FitPortrait(ow, oh, fw, fh);
    if (fw != w_ || fh != h_) {
        // The logical size letterboxes the picture and maps mouse events into it.
        SDL_RenderSetLogicalSize(renderer_, fw, fh);
        w_ = fw;
        h_ = fh;
        // The old clip was in pixels of the old size.
        clip_.reset();
    }
    // Checked apart from the resize above, so Screen is brought back in line even when the window
    // itself has not changed.
    if (Screen::width() != w_ || Screen::height() != h_) Screen::SetSize(w_, h_);
}

// Clears the whole target whatever the clip, then puts back the one kept in clip_.
void Renderer2D::Clear(const glm::vec4& color) {
    SDL_Color c = ToColor(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (clip_) SetClipRect(&*clip_);
}

void Renderer2D::FillRect(const Rect& r, const glm::vec4& color, BlendMode blend) {
    SDL_Color c = ToColor(color);
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &fr);
}

void Renderer2D::SetClipRect(const Rect* r) {
    if (!r) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Kept unrounded, so that restoring it rounds from the same values again.
    clip_ = *r;
    // Rounds outwards, so partly covered pixels stay drawable: an x range of 10.4 to 20.2 becomes
    // 10 to 21, a width of 11.
    int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    int x1 = static_cast<int>(std::ceil(r->xMax())), y1 = static_cast<int>(std::ceil(r->yMax()));
    SDL_Rect sr{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    // SDL reads an empty clip as "no clip"; an empty area must hide everything.
    if (sr.w == 0 || sr.h == 0) sr = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &sr);
}

// SDL blends textured geometry by the texture's own mode and untextured geometry by the renderer's
// draw mode, so the mode has to be set on the one that counts.
void Renderer2D::ApplyBlend(SDL_Texture* t, BlendMode b) {
    if (t)
        SDL_SetTextureBlendMode(t, ToSdl(b));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b));
}

// Gives the SDL texture for a picture, bringing the cached copy up to date first. A new size makes
// a new texture, a changed version sends the pixels again, and a changed filter alters only the
// scale mode. Returns null for an empty picture or when SDL cannot make the texture. The cache
// owns the result, so callers must not destroy it.
SDL_Texture* Renderer2D::Upload(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    auto it = cache_.find(texture);
    if (it != cache_.end() && it->second.source != texture.get()) {
        // Another object behind the same owner (an aliasing pointer): start over.
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
        it = cache_.end();
    }
    // The key is a weak pointer, so the cache does not keep a picture alive.
    if (it == cache_.end()) it = cache_.emplace(std::weak_ptr<Texture2D>(texture), Upload_{}).first;
    Upload_& up = it->second;
    const Texture2D& t = *texture;
    bool fresh = false;
    // An SDL texture's size is fixed when it is made, so a resized picture needs another one.
    if (!up.texture || up.w != t.width() || up.h != t.height()) {
        if (up.texture) SDL_DestroyTexture(up.texture);
        up.texture = SDL_CreateTexture(renderer_, surface_ ? kSoftwareFormat : SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!up.texture) {
            Debug::LogWarning("cannot upload the texture " + t.name + ": " + SDL_GetError());
            cache_.erase(it);
            return nullptr;
        }
        up.source = texture.get();
        up.w = t.width();
        up.h = t.height();
        fresh = true;
        up.filter = t.filterMode;
        SDL_SetTextureScaleMode(up.texture, t.filterMode == Texture2D::FilterMode::Point
                                                ? SDL_ScaleModeNearest
                                                : SDL_ScaleModeLinear);
    }
    // Edited pixels reach SDL only once the picture's version differs from the one uploaded last,
    // or its size changes.
    if (fresh || up.version != t.version) {
        const size_t bytes = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
        up.opaque = false;
        // A buffer shorter than width * height * 4 bytes is not sent, as SDL would read past its
        // end.
        if (t.pixels().size() >= bytes) {
            const int pitch = t.width() * 4;
            const uint8_t* px = t.pixels().data();
            up.opaque = true;
            // Looks at every fourth byte, the alpha, and stops at the first that is not 255.
            for (size_t i = 3; i < bytes && up.opaque; i += 4) up.opaque = px[i] == 255;
            // Off-screen textures are made in kSoftwareFormat, so the RGBA bytes are reordered
            // first. Both formats take four bytes a pixel, so one pitch serves both.
            if (surface_) {
                auto& conv = scratch_->converted;
                conv.resize(bytes);
                SDL_ConvertPixels(t.width(), t.height(), SDL_PIXELFORMAT_RGBA32, t.pixels().data(), pitch,
                                  kSoftwareFormat, conv.data(), pitch);
                SDL_UpdateTexture(up.texture, nullptr, conv.data(), pitch);
            } else {
                SDL_UpdateTexture(up.texture, nullptr, t.pixels().data(), pitch);
            }
        }
        up.version = t.version;
    }
    if (up.filter != t.filterMode) {
        up.filter = t.filterMode;
        SDL_SetTextureScaleMode(up.texture, t.filterMode == Texture2D::FilterMode::Point
                                                ? SDL_ScaleModeNearest
                                                : SDL_ScaleModeLinear);
    }
    // Lets DrawGeometry read the opaque flag right after this call, before the cache can drop the
    // entry.
    lastUpload_ = &up;
    return up.texture;
}

// Frees the uploads of pictures that no longer have an owner. Until this runs, their SDL textures
// stay allocated.
void Renderer2D::DropUnusedTextures() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->first.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer2D::DrawGeometry(const std::shared_ptr<Texture2D>& texture, const Vertex2D* vertices,
                              int vertexCount, const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    SDL_Texture* tex = texture ? Upload(texture) : nullptr;
    // A picture that cannot be uploaded draws nothing, rather than a plain coloured shape.
    if (texture && !tex) return;
    auto& sv = scratch_->vertices;
    sv.resize(static_cast<size_t>(vertexCount));
    bool solid = true;  // every vertex at full alpha
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        SDL_Vertex& out = sv[static_cast<size_t>(i)];
        out = SDL_Vertex{{v.position.x, v.position.y}, ToColor(v.color), {v.uv.x, v.uv.y}};
        // Tested on the rounded byte: a vertex alpha of 0.999 becomes 255 and counts as solid,
        // while 0.99 becomes 252 and keeps the blending.
        solid = solid && out.color.a == 255;
    }
    // An opaque picture at full alpha hides what is under it whatever the
    // blending: it is drawn as a plain copy, which costs the software target less.
    if (blend == BlendMode::Alpha && tex && solid && lastUpload_ && lastUpload_->opaque) blend = BlendMode::None;
    ApplyBlend(tex, blend);
    // Without indices, SDL takes the vertices three at a time in the order given.
    SDL_RenderGeometry(renderer_, tex, sv.data(), vertexCount, indices, indices ? indexCount : 0);
}

void Renderer2D::DrawGeometry(const std::shared_ptr<Texture2D>& texture,
                              const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                              BlendMode blend) {
    // An empty index list is passed as null, which means the vertices are used in order, not that
    // nothing is drawn.
    DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                 indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), blend);
}

void Renderer2D::DrawQuad(const std::shared_ptr<Texture2D>& texture, const glm::vec2 corners[4],
                          const glm::vec2 uvs[4], const glm::vec4& color, BlendMode blend) {
    Vertex2D v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex2D{corners[i], color, uvs[i]};
    // Splits the quad along the diagonal from corner 0 to corner 2, so the corners must be given
    // going round the edge, not row by row.
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(texture, v, 4, idx, 6, blend);
}

void Renderer2D::DrawRect(const std::shared_ptr<Texture2D>& texture, const Rect& dst, const Rect& uv,
                          const glm::vec4& color, BlendMode blend) {
    const glm::vec2 c[4] = {
        {dst.x, dst.y}, {dst.xMax(), dst.y}, {dst.xMax(), dst.yMax()}, {dst.x, dst.yMax()}};
    // Paired with the corners by index, so a negative size mirrors the picture: uv Rect(0, 1, 1,
    // -1) puts v = 1 at dst.y and v = 0 at dst.yMax().
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    DrawQuad(texture, c, t, color, blend);
}

// Reads the target into a new w_ x h_ picture. A failed read is only logged, so the caller gets a
// picture even then.
std::shared_ptr<Texture2D> Renderer2D::ReadPixels() {
    auto img = std::make_shared<Texture2D>(w_, h_);
    img->name = "Screenshot";
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The read covers the drawing area in output pixels; in a window that can
    // differ from the logical size by a rounding, so read it whole and crop.
    int rw = w_, rh = h_;
    if (!surface_) {
        SDL_Rect vp;
        float sx = 1, sy = 1;
        // The viewport is in logical units; times the scale it gives the output pixels that the
        // read will fill.
        SDL_RenderGetViewport(renderer_, &vp);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        rw = std::max(static_cast<int>(std::floor(static_cast<float>(vp.w) * sx)), 1);
        rh = std::max(static_cast<int>(std::floor(static_cast<float>(vp.h) * sy)), 1);
    }
    std::vector<uint8_t> buf(static_cast<size_t>(rw) * static_cast<size_t>(rh) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, buf.data(), rw * 4) != 0)
        Debug::LogWarning(std::string("cannot read the picture back: ") + SDL_GetError());
    int cw = std::min(rw, w_), ch = std::min(rh, h_);
    // Copied row by row, because the rows differ in length when rw and w_ do: with rw = 606 and w_
    // = 607, each row takes 606 pixels and the next still starts 607 further on.
    for (int y = 0; y < ch; ++y)
        std::memcpy(img->pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4,
                    buf.data() + static_cast<size_t>(y) * static_cast<size_t>(rw) * 4,
                    static_cast<size_t>(cw) * 4);
    if (clip_) SetClipRect(&*clip_);
    // The window shows no transparency, so neither does its picture.
    auto& px = img->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return img;
}

}  // namespace engine
