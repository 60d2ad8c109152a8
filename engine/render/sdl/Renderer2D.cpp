#include "engine/render/Renderer2D.h"


#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#endif

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/sdl/SdlNative.h"

namespace engine {

struct Renderer2D::Scratch {
    std::vector<uint8_t> converted;  // pixels in the off-screen target's own format
    // A row of one picture's blend terms, for a picture of one pixel value.
    std::vector<uint8_t> uniformAdd;
    std::vector<uint16_t> uniformKeep;
    // The picture's pixel and the tint the row was made for, their terms,
    // and how many pixels of the row hold them.
    bool uniformValid = false;
    uint32_t uniformPixel = 0, uniformTint = 0;
    uint8_t uniformAdd1[4] = {};
    uint16_t uniformKeep1[4] = {};
    size_t uniformFilled = 0;
};

// One call of a picture as it was asked for, after the blending was settled
// and the texture uploaded: enough to draw it later, and to tell whether a
// later picture asked for the very same.
struct Renderer2D::Op {
    enum Kind : uint8_t { kClip, kClear, kFill, kGeometry };
    Kind kind = kClip;
    BlendMode blend = BlendMode::Alpha;
    bool hasRect = false;  // a clip: false lifts it
    bool quad = false;     // a geometry: four corners drawn as two triangles
    Rect rect;             // a clip or fill
    glm::vec4 color{0.0f};  // a clear or fill
    // A geometry's texture, not held: a record keeps no texture alive. Its
    // upload's serial keeps it apart from any later texture at the address.
    const Texture2D* source = nullptr;  // null: plain colour
    SDL_Texture* native = nullptr;
    const void* upload = nullptr;  // the Upload_ it was drawn from
    uint64_t serial = 0;           // that upload's
    uint32_t version = 0;          // of the texture then
    uint32_t v0 = 0, vn = 0, i0 = 0, in = 0;  // into its frame's vertices and indices
};

struct Renderer2D::Frame {
    std::vector<Op> ops;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        ops.clear();
        vertices.clear();
        indices.clear();
    }
};

struct Renderer2D::Composite {
    Frame prev, cur;  // the last picture's calls, this one's
    Frame once;       // a call outside a picture, drawn at once
    bool inFrame = false;
    enum Mode { kMatching, kDrawing } mode = kDrawing;
    // This picture's calls so far are the last one's (prev's first cur.ops.size()).
    bool stillCommon = false;
    // The first drawing call (after the clips) covers the whole target by itself.
    bool anchored = false;
    size_t firstDraw = SIZE_MAX;  // its index
    std::optional<Rect> clipAtStart;

    // The target's pixels after the first keptOps calls of the last picture,
    // and the held-back fill then.
    std::vector<uint8_t> kept;
    size_t keptOps = 0;
    bool keptFillPending = false;
    Rect keptFillRect;
    glm::vec4 keptFillColor{0.0f};
    // Where the target may differ from the kept pixels: damageAll, or the
    // marked tiles (kDamageTile pixels square, row by row, tilesW a row, a
    // bit each: tile tx of a row is bit tx % 64 of its word tx / 64, and a
    // row has tileWords words).
    std::vector<uint64_t> tiles;
    int tilesW = 0, tilesH = 0, tileWords = 0;
    bool damageAll = true;
    int64_t damageArea = 0;  // the marked tiles' pixels
};

struct Renderer2D::CopyRect {
    SDL_Rect part;   // of the picture
    SDL_FPoint p0, p2;  // the first and third corners
    SDL_FRect d;     // the rectangle
    SDL_Color c;     // its colour
    int dx, dy, dw, dh;  // the rectangle in whole pixels
};

namespace {
// The off-screen target and the pictures drawn into it share one layout,
// the one the software drawing has its fast paths for.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;
// Frames a kept scaled picture stays without being drawn.
constexpr uint64_t kScaledKeepFrames = 120;
// The largest scaled picture kept, in pixels.
constexpr int kScaledMaxArea = 256 * 256;
// The room each slot is given for a picture blended from memory: one of
// this many pixels (and rows) takes it without asking the heap.
constexpr size_t kScaledRoomSide = 64;
constexpr size_t kScaledRoom = kScaledRoomSide * kScaledRoomSide;
// Drawings of a kept scaled picture after which it is blended from memory.
constexpr uint32_t kBlendHereAfter = 30;
// The side of the squares in which what was drawn over the kept pixels is
// told: a square drawn over, even in part, is copied back whole (each pixel
// once, however many drawings covered it).
constexpr int kDamageTile = 8;
}  // namespace

// A textured quad as the software drawing takes it when its corners make an
// upright rectangle (clockwise from the top left, the picture unflipped) of
// one colour: a copy of the picture's part (u, v times its size, cut to whole
// pixels) to the rectangle (cut to whole pixels).
bool Renderer2D::AsCopy(NativeHandle<native::RenderVertex> vh, int texW, int texH, int targetW, int targetH,
                        CopyRect& out) {
    const SDL_Vertex* v = vh;
    const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t2 = v[2].tex_coord, t3 = v[3].tex_coord;
    if (!(p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x && p0.x < p1.x && p0.y < p3.y)) return false;
    if (!(t0.y == t1.y && t1.x == t2.x && t2.y == t3.y && t3.x == t0.x)) return false;
    out.c = v[0].color;
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &out.c, sizeof out.c) != 0) return false;
    const float tw = static_cast<float>(texW), th = static_cast<float>(texH);
    SDL_Rect& part = out.part;
    part.x = static_cast<int>(t0.x * tw);
    part.y = static_cast<int>(t0.y * th);
    part.w = static_cast<int>(t2.x * tw - static_cast<float>(part.x));
    part.h = static_cast<int>(t2.y * th - static_cast<float>(part.y));
    if (part.w <= 0 || part.h <= 0 || texW <= 0 || texH <= 0) return false;
    // The part within the picture, as SDL_IntersectRect cuts it.
    {
        const int x0 = std::max(part.x, 0), x1 = std::min(part.x + part.w, texW);
        const int y0 = std::max(part.y, 0), y1 = std::min(part.y + part.h, texH);
        part = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
        if (part.w <= 0 || part.h <= 0) return false;
    }
    out.p0 = p0;
    out.p2 = p2;
    out.d = SDL_FRect{p0.x, p0.y, p2.x - p0.x, p2.y - p0.y};
    // Whether the rectangle meets the target, in the steps of SDL_HasIntersectionF
    // (the same answer for infinities and NaN).
    {
        const SDL_FRect& d = out.d;
        const float vw = static_cast<float>(targetW), vh = static_cast<float>(targetH);
        if (d.w <= 0.0f || d.h <= 0.0f || vw <= 0.0f || vh <= 0.0f) return false;
        float lo = d.x, hi = lo + d.w;
        if (0.0f > lo) lo = 0.0f;
        if (vw < hi) hi = vw;
        if (hi <= lo) return false;
        lo = d.y, hi = lo + d.h;
        if (0.0f > lo) lo = 0.0f;
        if (vh < hi) hi = vh;
        if (hi <= lo) return false;
    }
    out.dx = static_cast<int>(out.d.x);
    out.dy = static_cast<int>(out.d.y);
    out.dw = static_cast<int>(out.d.w);
    out.dh = static_cast<int>(out.d.h);
    return out.dw > 0 && out.dh > 0;
}

namespace {

// 0..1 to a byte, rounded half up, as lround would round it (the same byte
// for every float, NaN included), without the library call per channel.
Uint8 ToByte(float c) {
    const float x = std::clamp(c, 0.0f, 1.0f) * 255.0f;
    if (!(x >= 0.0f)) return 0;  // NaN
    const int i = static_cast<int>(x);
    return static_cast<Uint8>(x - static_cast<float>(i) >= 0.5f ? i + 1 : i);  // the difference is exact
}

// floor and ceil of a number (not NaN) held within a million either way, as
// whole numbers: the same as clamping the library's answer, in a few steps.
inline int FloorIn(float v) {
    v = std::clamp(v, -1e6f, 1e6f);
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}
inline int CeilIn(float v) {
    v = std::clamp(v, -1e6f, 1e6f);
    const int i = static_cast<int>(v);
    return static_cast<float>(i) < v ? i + 1 : i;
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
    if (static_cast<int64_t>(w) * 16 > static_cast<int64_t>(h) * 9) {
        fh = h;
        fw = static_cast<int>(static_cast<int64_t>(h) * 9 / 16);
    } else {
        fw = w;
        fh = static_cast<int>(static_cast<int64_t>(w) * 16 / 9);
    }
    fw = std::max(fw, 1);
    fh = std::max(fh, 1);
}

}  // namespace

Renderer2D::Renderer2D() : comp_(std::make_unique<Composite>()), scratch_(std::make_unique<Scratch>()) {}

std::unique_ptr<Renderer2D> Renderer2D::ForWindow(NativeHandle<native::Renderer> windowRenderer) {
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
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) throw Exception(std::string("cannot draw into the surface: ") + SDL_GetError());
    r->w_ = width;
    r->h_ = height;
    return r;
}

Renderer2D::~Renderer2D() {
    ForgetScaled(nullptr);
    for (auto& [key, up] : cache_)
        if (up.texture) SDL_DestroyTexture(up.texture);
    cache_.clear();
    ForgetRecent();
    if (surface_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

void Renderer2D::SyncSize() {
    Resolve();
    FlushFill();
    if (surface_) {
        int sw = std::max(Screen::width(), 1), sh = std::max(Screen::height(), 1);
        if (sw == w_ && sh == h_) return;
        // A new surface needs a new renderer, and with it new uploads; the
        // pictures before it say nothing about the new one.
        comp_->inFrame = false;
        comp_->prev.clear();
        comp_->cur.clear();
        comp_->keptOps = 0;
        comp_->kept = {};
        ForgetScaled(nullptr);
        for (auto& [key, up] : cache_)
            if (up.texture) SDL_DestroyTexture(up.texture);
        cache_.clear();
        ForgetRecent();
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
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
    int fw = 0, fh = 0;
    FitPortrait(ow, oh, fw, fh);
    if (fw != w_ || fh != h_) {
        // The logical size letterboxes the picture and maps mouse events into it.
        SDL_RenderSetLogicalSize(renderer_, fw, fh);
        w_ = fw;
        h_ = fh;
        clip_.reset();
    }
    if (Screen::width() != w_ || Screen::height() != h_) Screen::SetSize(w_, h_);
}

void Renderer2D::Clear(const glm::vec4& color) {
    Frame& f = comp_->inFrame ? comp_->cur : comp_->once;
    if (!comp_->inFrame) f.clear();
    Op op;
    op.kind = Op::kClear;
    op.color = color;
    f.ops.push_back(std::move(op));
    Submit(f);
}

void Renderer2D::ExecuteClear(const glm::vec4& color) {
    fillPending_ = false;  // covered whatever the clip
    Damage(0, 0, w_, h_);
    SDL_Color c = ToColor(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    // The clip back on the target, as part of this call (not a call of its own).
    if (clip_) {
        const Rect r = *clip_;
        ExecuteClip(&r);
    }
}

void Renderer2D::FillRect(const Rect& r, const glm::vec4& color, BlendMode blend) {
    Frame& f = comp_->inFrame ? comp_->cur : comp_->once;
    if (!comp_->inFrame) f.clear();
    Op op;
    op.kind = Op::kFill;
    op.rect = r;
    op.color = color;
    op.blend = blend;
    f.ops.push_back(std::move(op));
    Submit(f);
}

void Renderer2D::ExecuteFill(const Rect& r, const glm::vec4& color, BlendMode blend) {
    FlushFill();
    if (surface_ && blend == BlendMode::None) {
        fillPending_ = true;
        fillRect_ = r;
        fillColor_ = color;
        return;
    }
    SDL_Color c = ToColor(color);
    DamageRect(r);
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &fr);
}

void Renderer2D::FlushFill() {
    if (!fillPending_) return;
    fillPending_ = false;
    SDL_Color c = ToColor(fillColor_);
    DamageRect(fillRect_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{fillRect_.x, fillRect_.y, fillRect_.width, fillRect_.height};
    SDL_RenderFillRectF(renderer_, &fr);
}

void Renderer2D::SetClipRect(const Rect* r) {
    Frame& f = comp_->inFrame ? comp_->cur : comp_->once;
    if (!comp_->inFrame) f.clear();
    Op op;
    op.kind = Op::kClip;
    op.hasRect = r != nullptr;
    if (r) op.rect = *r;
    f.ops.push_back(std::move(op));
    Submit(f);
}

void Renderer2D::ExecuteClip(const Rect* r) {
    FlushFill();
    if (!r) {
        clip_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clip_ = *r;
    int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
    int x1 = static_cast<int>(std::ceil(r->xMax())), y1 = static_cast<int>(std::ceil(r->yMax()));
    SDL_Rect sr{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    // SDL reads an empty clip as "no clip"; an empty area must hide everything.
    if (sr.w == 0 || sr.h == 0) sr = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &sr);
}

namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// --- the pictures' records ----------------------------------------------------

void Renderer2D::Execute(const Op& op, const Frame& f) {
    switch (op.kind) {
        case Op::kClip:
            ExecuteClip(op.hasRect ? &op.rect : nullptr);
            break;
        case Op::kClear:
            ExecuteClear(op.color);
            break;
        case Op::kFill:
            ExecuteFill(op.rect, op.color, op.blend);
            break;
        case Op::kGeometry:
            ExecuteGeometry(op, f);
            break;
    }
}

namespace {

// The same call, asked for in the same state: it draws the same pixels.
template <class Op, class Frame>
bool SameCall(const Op& a, const Frame& fa, const Op& b, const Frame& fb) {
    if (a.kind != b.kind || a.blend != b.blend) return false;
    switch (a.kind) {
        case Op::kClip:
            return a.hasRect == b.hasRect && (!a.hasRect || SameRect(a.rect, b.rect));
        case Op::kClear:
            return a.color == b.color;
        case Op::kFill:
            return a.color == b.color && SameRect(a.rect, b.rect);
        case Op::kGeometry:
            break;
    }
    if (a.source != b.source || a.serial != b.serial || a.native != b.native || a.version != b.version ||
        a.upload != b.upload || a.vn != b.vn || a.in != b.in || a.quad != b.quad)
        return false;
    if (std::memcmp(fa.vertices.data() + a.v0, fb.vertices.data() + b.v0, sizeof(fa.vertices[0]) * a.vn) != 0)
        return false;
    // A quad's indices are the quad's own, not recorded.
    return a.in == 0 || a.quad || std::memcmp(fa.indices.data() + a.i0, fb.indices.data() + b.i0, sizeof(int) * a.in) == 0;
}

}  // namespace

void Renderer2D::Submit(Frame& f) {
    Composite& c = *comp_;
    const size_t i = f.ops.size() - 1;
    const Op& op = f.ops[i];
    if (!c.inFrame) {
        Execute(op, f);
        f.clear();  // holds no texture past the call
        return;
    }
    if (op.kind != Op::kClip && c.firstDraw == SIZE_MAX) {
        c.firstDraw = i;
        // The picture must start over the whole target, whatever was there:
        // a clear, or an opaque fill of all of it with nothing clipped away.
        bool covers = op.kind == Op::kClear;
        if (op.kind == Op::kFill && op.blend == BlendMode::None) {
            const Rect& r = op.rect;
            const std::optional<Rect>& clip = clip_;  // followed while held back, too
            covers = r.x <= 0 && r.y <= 0 && r.xMax() >= static_cast<float>(w_) && r.yMax() >= static_cast<float>(h_) &&
                     (!clip || (clip->x <= 0 && clip->y <= 0 && clip->xMax() >= static_cast<float>(w_) &&
                                clip->yMax() >= static_cast<float>(h_)));
        }
        if (!covers) {
            c.anchored = false;
            c.stillCommon = false;
            if (c.mode == Composite::kMatching) {
                Replay(i);
                c.mode = Composite::kDrawing;
            }
            c.keptOps = 0;
        }
    }
    if (c.stillCommon && (i >= c.prev.ops.size() || !SameCall(op, f, c.prev.ops[i], c.prev))) Diverge(i);
    if (c.mode == Composite::kMatching) {
        // Held back: the kept pixels will stand for it. A clip is the state
        // the next calls are asked in, so it is followed at once.
        if (op.kind == Op::kClip) {
            if (op.hasRect)
                clip_ = op.rect;
            else
                clip_.reset();
        }
        if (i + 1 == c.keptOps) {
            RestoreKept();
            c.mode = Composite::kDrawing;
        }
        return;
    }
    Execute(op, f);
}

// This picture's calls part from the last one's at call `at`.
void Renderer2D::Diverge(size_t at) {
    Composite& c = *comp_;
    c.stillCommon = false;
    if (c.mode == Composite::kMatching) {
        Replay(at);
        c.mode = Composite::kDrawing;
    }
    if (at < c.keptOps) c.keptOps = 0;
    // Kept where that saves more than the wall: the first call and one more at least.
    if (c.anchored && c.firstDraw != SIZE_MAX && at > c.firstDraw + 1 && at > c.keptOps) TakeKept(at);
}

void Renderer2D::Replay(size_t calls) {
    Composite& c = *comp_;
    clip_ = c.clipAtStart;  // as when the first of them was asked for
    for (size_t k = 0; k < calls; ++k) Execute(c.cur.ops[k], c.cur);
}

void Renderer2D::Resolve() {
    Composite& c = *comp_;
    // Nothing held back yet: the target is what the last picture left, as it should be.
    if (!c.inFrame || c.mode != Composite::kMatching || c.cur.ops.empty()) return;
    Replay(c.cur.ops.size());
    c.mode = Composite::kDrawing;
}

void Renderer2D::BeginFrame() {
    if (!surface_) return;
    Composite& c = *comp_;
    if (c.inFrame) EndFrame();
    if (!keepComposite_) return;
    c.inFrame = true;
    c.cur.clear();
    c.stillCommon = true;
    c.anchored = true;
    c.firstDraw = SIZE_MAX;
    c.clipAtStart = clip_;
    c.mode = c.keptOps > 0 ? Composite::kMatching : Composite::kDrawing;
}

void Renderer2D::EndFrame() {
    Composite& c = *comp_;
    if (c.mode == Composite::kMatching) {
        // Every call so far was the last picture's, and the picture ended
        // before the kept point: the kept pixels stand for too much.
        Replay(c.cur.ops.size());
        c.mode = Composite::kDrawing;
        c.keptOps = 0;
    }
    FlushFill();
    const size_t n = c.cur.ops.size();
    if (c.stillCommon) {
        if (n < c.keptOps) c.keptOps = 0;
        if (c.anchored && c.firstDraw != SIZE_MAX && n > c.firstDraw + 1 && n > c.keptOps) TakeKept(n);
    }
    if (!c.anchored) c.keptOps = 0;
    std::swap(c.prev, c.cur);
    c.cur.clear();
    c.inFrame = false;
}

void Renderer2D::TakeKept(size_t calls) {
    Composite& c = *comp_;
    SDL_RenderFlush(renderer_);
    const size_t bytes = static_cast<size_t>(surface_->pitch) * static_cast<size_t>(surface_->h);
    c.kept.resize(bytes);
    std::memcpy(c.kept.data(), surface_->pixels, bytes);
    c.keptOps = calls;
    c.keptFillPending = fillPending_;
    c.keptFillRect = fillRect_;
    c.keptFillColor = fillColor_;
    c.tilesW = (w_ + kDamageTile - 1) / kDamageTile;
    c.tilesH = (h_ + kDamageTile - 1) / kDamageTile;
    c.tileWords = (c.tilesW + 63) / 64;
    c.tiles.assign(static_cast<size_t>(c.tileWords) * static_cast<size_t>(c.tilesH), 0);
    c.damageAll = false;
    c.damageArea = 0;
}

void Renderer2D::RestoreKept() {
    Composite& c = *comp_;
    SDL_RenderFlush(renderer_);
    auto* px = static_cast<uint8_t*>(surface_->pixels);
    const uint8_t* kept = c.kept.data();
    const size_t pitch = static_cast<size_t>(surface_->pitch);
    const size_t rowBytes = static_cast<size_t>(w_) * 4;
    if (c.damageAll) {
        std::memcpy(px, kept, pitch * static_cast<size_t>(surface_->h));
    } else if (c.damageArea > 0) {
        // Each run of marked tiles in a row of them, a line at a time (a run
        // as wide as the target, its lines at once).
        const size_t words = static_cast<size_t>(c.tileWords);
        for (int ty = 0; ty < c.tilesH; ++ty) {
            uint64_t* row = c.tiles.data() + static_cast<size_t>(ty) * words;
            const int y0 = ty * kDamageTile, y1 = std::min(y0 + kDamageTile, h_);
            for (size_t wi = 0; wi < words; ++wi) {
                uint64_t bits = row[wi];
                row[wi] = 0;
                while (bits) {
                    const int s = std::countr_zero(bits);
                    const uint64_t rest = ~(bits >> s);
                    const int n = rest ? std::countr_zero(rest) : 64;
                    bits = s + n >= 64 ? 0 : bits & (~uint64_t{0} << (s + n));
                    const int t0 = static_cast<int>(wi) * 64 + s, t1 = t0 + n;
                    const size_t from = static_cast<size_t>(t0 * kDamageTile) * 4;
                    const size_t len = static_cast<size_t>(std::min(t1 * kDamageTile, w_) - t0 * kDamageTile) * 4;
                    const size_t at = static_cast<size_t>(y0) * pitch + from;
                    if (from == 0 && len == rowBytes && pitch == rowBytes) {
                        std::memcpy(px + at, kept + at, pitch * static_cast<size_t>(y1 - y0));
                        continue;
                    }
                    for (size_t k = at, end = static_cast<size_t>(y1) * pitch; k < end; k += pitch)
                        std::memcpy(px + k, kept + k, len);
                }
            }
        }
    }
    if (c.damageAll) std::fill(c.tiles.begin(), c.tiles.end(), uint64_t{0});
    c.damageAll = false;
    c.damageArea = 0;
    fillPending_ = c.keptFillPending;
    fillRect_ = c.keptFillRect;
    fillColor_ = c.keptFillColor;
    // The clip followed the held-back calls; the target's own clip follows it now.
    std::optional<Rect> clip = clip_;
    const bool pending = fillPending_;
    fillPending_ = false;  // setting the clip must not draw the kept fill
    ExecuteClip(clip ? &*clip : nullptr);
    fillPending_ = pending;
}

namespace {

// The bits set in x, in a few steps of its own (the machine's instruction
// for it is not among those every x86-64 has, and the library's is a call).
inline int SetBits(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

}  // namespace

void Renderer2D::Damage(int x0, int y0, int x1, int y1) {
    Composite& c = *comp_;
    if (c.damageAll || c.keptOps == 0) return;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w_);
    y1 = std::min(y1, h_);
    if (x0 >= x1 || y0 >= y1) return;
    const unsigned tx0 = static_cast<unsigned>(x0) / kDamageTile, tx1 = (static_cast<unsigned>(x1) + kDamageTile - 1) / kDamageTile;
    const unsigned ty0 = static_cast<unsigned>(y0) / kDamageTile, ty1 = (static_cast<unsigned>(y1) + kDamageTile - 1) / kDamageTile;
    if (tx1 > static_cast<unsigned>(c.tilesW) || ty1 > static_cast<unsigned>(c.tilesH)) {  // the target grew since the pixels were kept
        c.damageAll = true;
        return;
    }
    // Each row's tiles from tx0 to tx1 as a mask of each word they reach
    // (nearly always one); the fresh ones among them are counted for the
    // area, by their bits only where some of them were marked before.
    const size_t words = static_cast<size_t>(c.tileWords);
    const unsigned w0 = tx0 / 64, w1 = (tx1 - 1) / 64;
    int64_t fresh = 0;
    // Tiles lo to hi of word wi in every row.
    auto mark = [&](unsigned wi, unsigned lo, unsigned hi) {
        const int k = static_cast<int>(hi - lo);
        const uint64_t mask = (~uint64_t{0} >> (64 - k)) << lo;
        uint64_t* word = c.tiles.data() + static_cast<size_t>(ty0) * words + wi;
        for (unsigned ty = ty0; ty < ty1; ++ty, word += words) {
            const uint64_t had = *word & mask;
            if (had == mask) continue;
            fresh += had ? k - SetBits(had) : k;
            *word |= mask;
        }
    };
    if (w0 == w1) {  // the usual case
        mark(w0, tx0 % 64, (tx1 - 1) % 64 + 1);
    } else {
        mark(w0, tx0 % 64, 64);
        for (unsigned wi = w0 + 1; wi < w1; ++wi) mark(wi, 0, 64);
        mark(w1, 0, (tx1 - 1) % 64 + 1);
    }
    c.damageArea += fresh * kDamageTile * kDamageTile;
    // Nearly all of it: one copy of the whole is cheaper than the runs.
    if (c.damageArea * 8 >= static_cast<int64_t>(w_) * h_ * 7) c.damageAll = true;
}

void Renderer2D::DamageRect(const Rect& r) {
    auto at = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    if (!(r.x == r.x && r.y == r.y && r.width == r.width && r.height == r.height))
        Damage(0, 0, w_, h_);
    else
        Damage(at(std::floor(r.x)) - 1, at(std::floor(r.y)) - 1, at(std::ceil(r.xMax())) + 1, at(std::ceil(r.yMax())) + 1);
}

// The software drawing's edges of a triangle reach a little past its corners.
void Renderer2D::DamageAround(float x0, float y0, float x1, float y1) {
    // NaN corners draw nothing in SDL; the whole target is claimed anyway.
    if (!(x0 == x0 && x1 == x1 && y0 == y0 && y1 == y1))
        Damage(0, 0, w_, h_);
    else
        Damage(FloorIn(x0) - 2, FloorIn(y0) - 2, CeilIn(x1) + 2, CeilIn(y1) + 2);
}

void Renderer2D::DamageAround(const CopyRect& copy) {
    // An upright rectangle: its first and third corners.
    DamageAround(copy.p0.x, copy.p0.y, copy.p2.x, copy.p2.y);
}

void Renderer2D::SetKeepComposite(bool on) {
    Resolve();
    keepComposite_ = on;
    if (!on) {
        if (comp_->inFrame) EndFrame();
        comp_->keptOps = 0;
        comp_->prev.clear();
    }
}

size_t Renderer2D::keptCompositeCalls() const { return comp_->keptOps; }

void Renderer2D::ApplyBlend(NativeHandle<native::Texture> t, BlendMode b) {
    if (t)
        SDL_SetTextureBlendMode(t, ToSdl(b));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(b));
}

namespace {

// Two triangles round a quad's corners.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

size_t RecentIndex(const void* p, size_t n) {
    const auto a = reinterpret_cast<uintptr_t>(p);
    return static_cast<size_t>((a >> 4) ^ (a >> 10)) & (n - 1);
}

}  // namespace

NativeHandle<native::Texture> Renderer2D::Upload(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    static_assert((kRecentUploads & (kRecentUploads - 1)) == 0, "a power of two");
    const Recent_& recent = recent_[RecentIndex(texture.get(), kRecentUploads)];
    if (recent.source == texture.get()) {
        // The same texture as before, unchanged: its upload as it is.
        Upload_& up = *recent.upload;
        const Texture2D& t = *texture;
        if (!up.owner->owner_before(texture) && !texture.owner_before(*up.owner) && up.version == t.version &&
            up.w == t.width() && up.h == t.height() && up.filter == t.filterMode) {
            lastUpload_ = &up;
            return up.texture;
        }
    }
    return UploadAgain(texture);
}

// Kept out of Upload, so that a texture found among the recent ones pays
// for none of this function's room.
NativeHandle<native::Texture> Renderer2D::UploadAgain(const std::shared_ptr<Texture2D>& texture) {
    Recent_& recent = recent_[RecentIndex(texture.get(), kRecentUploads)];
    auto it = cache_.find(texture);
    if (it != cache_.end() && it->second.source != texture.get()) {
        // Another object behind the same owner (an aliasing pointer): start over.
        Resolve();  // the calls held back draw what was uploaded when they were asked for
        ForgetScaled(it->second.texture);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
        ForgetRecent();
        it = cache_.end();
    }
    if (it == cache_.end()) {
        it = cache_.emplace(std::weak_ptr<Texture2D>(texture), Upload_{}).first;
        it->second.owner = &it->first;
        it->second.serial = ++uploadSerial_;
    }
    Upload_& up = it->second;
    const Texture2D& t = *texture;
    bool fresh = false;
    if (up.texture && (up.w != t.width() || up.h != t.height() || up.version != t.version ||
                       up.filter != t.filterMode))
        Resolve();
    if (!up.texture || up.w != t.width() || up.h != t.height()) {
        // Only this texture's kept pictures go (a first upload has none: a
        // null source would mean all of them).
        if (up.texture) {
            ForgetScaled(up.texture);
            SDL_DestroyTexture(up.texture);
        }
        up.texture = SDL_CreateTexture(renderer_, surface_ ? kSoftwareFormat : Uint32{SDL_PIXELFORMAT_RGBA32},
                                       SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!up.texture) {
            Debug::LogWarning("cannot upload the texture " + t.name + ": " + SDL_GetError());
            cache_.erase(it);
            ForgetRecent();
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
    if (fresh || up.version != t.version) {
        const size_t bytes = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
        up.opaque = false;
        up.uniform = false;
        if (t.pixels().size() >= bytes) {
            const int pitch = t.width() * 4;
            const uint8_t* px = t.pixels().data();
            up.opaque = true;
            for (size_t i = 3; i < bytes && up.opaque; i += 4) up.opaque = px[i] == 255;
            up.uniform = true;
            for (size_t i = 4; i < bytes && up.uniform; i += 4) up.uniform = std::memcmp(px, px + i, 4) == 0;
            // RGBA bytes as the target's word: alpha, red, green, blue from the top.
            up.pixel = (uint32_t{px[3]} << 24) | (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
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
    lastUpload_ = &up;
    recent = Recent_{texture.get(), &up};
    return up.texture;
}

void Renderer2D::DropUnusedTextures() {
    Resolve();  // what is held back may draw an upload about to go
    ++frame_;
    // Scaled pictures not drawn for a while (a size passed through once in
    // an animation, a picture gone from view) give their room back.
    for (Scaled_& s : scaled_) {
        if (s.source && s.lastFrame + kScaledKeepFrames < frame_) {
            if (s.texture) SDL_DestroyTexture(s.texture);
            ResetSlot(s);
        }
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->first.expired()) {
            ForgetScaled(it->second.texture);
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
            ForgetRecent();
        } else {
            ++it;
        }
    }
}

void Renderer2D::DrawGeometry(const std::shared_ptr<Texture2D>& texture, const Vertex2D* vertices,
                              int vertexCount, const int* indices, int indexCount, BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    SDL_Texture* tex = texture ? Upload(texture) : nullptr;
    if (texture && !tex) return;
    const Upload_* up = tex ? lastUpload_ : nullptr;
    Frame& f = comp_->inFrame ? comp_->cur : comp_->once;
    if (!comp_->inFrame) f.clear();
    Op& op = f.ops.emplace_back();  // made in place: no copy of the record
    op.kind = Op::kGeometry;
    op.v0 = static_cast<uint32_t>(f.vertices.size());
    op.vn = static_cast<uint32_t>(vertexCount);
    f.vertices.resize(f.vertices.size() + static_cast<size_t>(vertexCount));
    SDL_Vertex* sv = f.vertices.data() + op.v0;
    bool solid = true;  // every vertex at full alpha
    // A colour like the one before's (in this call or the last: a quad has
    // one colour, labels share theirs) is the same bytes.
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex2D& v = vertices[i];
        if (std::memcmp(&colorFrom_, &v.color, sizeof v.color) != 0) {
            colorFrom_ = v.color;
            const SDL_Color c = ToColor(v.color);
            std::memcpy(&colorBytes_, &c, sizeof colorBytes_);
        }
        SDL_Vertex& out = sv[i];
        out.position = SDL_FPoint{v.position.x, v.position.y};
        std::memcpy(&out.color, &colorBytes_, sizeof out.color);
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        solid = solid && out.color.a == 255;
    }
    op.quad = vertexCount == 4 && indices && indexCount == 6 && std::equal(indices, indices + 6, kQuadIndices);
    if (indices && indexCount > 0) {
        op.i0 = static_cast<uint32_t>(f.indices.size());
        op.in = static_cast<uint32_t>(indexCount);
        if (!op.quad) f.indices.insert(f.indices.end(), indices, indices + indexCount);
    }
    FinishGeometry(op, f, texture, tex, up, solid, blend);
}

void Renderer2D::FinishGeometry(Op& op, Frame& f, const std::shared_ptr<Texture2D>& texture,
                                NativeHandle<native::Texture> tex, const Upload_* up, bool solid, BlendMode blend) {
    // An opaque picture at full alpha hides what is under it whatever the
    // blending: it is drawn as a plain copy, which costs the software target less.
    if (blend == BlendMode::Alpha && up && solid && up->opaque) blend = BlendMode::None;
    op.blend = blend;
    if (tex) {
        op.source = texture.get();
        op.native = tex;
        op.upload = up;
        op.serial = up->serial;
        op.version = texture->version;
    }
    Submit(f);
}

void Renderer2D::ExecuteGeometry(const Op& op, const Frame& f) {
    SDL_Texture* tex = op.native;
    const Upload_* up = static_cast<const Upload_*>(op.upload);
    SDL_Vertex* sv = const_cast<SDL_Vertex*>(f.vertices.data() + op.v0);
    const int* indices = op.quad ? kQuadIndices : op.in ? f.indices.data() + op.i0 : nullptr;
    const BlendMode blend = op.blend;
    // A textured quad off-screen is looked at as a copy once, for all that follows.
    CopyRect copyRect;
    const CopyRect* copy = nullptr;
    if (tex && surface_ && op.quad && (keepScaled_ || fillPending_) && AsCopy(sv, up->w, up->h, w_, h_, copyRect))
        copy = &copyRect;
    if (fillPending_) {
        // Kept back only if this copies opaque pixels over every pixel it could fill.
        if (op.quad && tex && blend == BlendMode::None && up->opaque && CopiesOverClip(copy))
            fillPending_ = false;
        else
            FlushFill();
    }
    // A picture of one pixel value drawn as a copy is that value over the
    // rectangle, however it is scaled. (Blended here, a call marks the very
    // pixels it writes over the kept ones.)
    if (copy && keepScaled_ && up->uniform && up->version == op.version && DrawUniform(*up, copy, blend)) return;
    // The kept scaled picture is made from the texture's pixels: only while
    // they are still those the call was asked with. (The upload itself lives
    // until the next picture starts, so a texture let go of since the call
    // still draws.)
    if (copy && keepScaled_ && up->version == op.version && !up->owner->expired() &&
        up->source->version == op.version && DrawKeptScaled(tex, *up->source, *up, copy, blend))
        return;
    if (surface_ && !comp_->damageAll && comp_->keptOps > 0) {
        if (copy) {
            DamageAround(*copy);
        } else {
            float x0 = sv[0].position.x, x1 = x0, y0 = sv[0].position.y, y1 = y0;
            for (uint32_t i = 1; i < op.vn; ++i) {
                x0 = std::min(x0, sv[i].position.x);
                x1 = std::max(x1, sv[i].position.x);
                y0 = std::min(y0, sv[i].position.y);
                y1 = std::max(y1, sv[i].position.y);
            }
            DamageAround(x0, y0, x1, y1);
        }
    }
    ApplyBlend(tex, blend);
    SDL_RenderGeometry(renderer_, tex, sv, static_cast<int>(op.vn), indices, indices ? static_cast<int>(op.in) : 0);
}

void Renderer2D::DrawGeometry(const std::shared_ptr<Texture2D>& texture,
                              const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                              BlendMode blend) {
    DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()),
                 indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), blend);
}

// As DrawGeometry draws four vertices of one colour with the quad's own
// indices (the same record, so the same call), without making the vertices
// first or looking at the colour four times.
void Renderer2D::DrawQuad(const std::shared_ptr<Texture2D>& texture, const glm::vec2 corners[4],
                          const glm::vec2 uvs[4], const glm::vec4& color, BlendMode blend) {
    SDL_Texture* tex = texture ? Upload(texture) : nullptr;
    if (texture && !tex) return;
    const Upload_* up = tex ? lastUpload_ : nullptr;
    Frame& f = comp_->inFrame ? comp_->cur : comp_->once;
    if (!comp_->inFrame) f.clear();
    Op& op = f.ops.emplace_back();
    op.kind = Op::kGeometry;
    op.quad = true;
    op.v0 = static_cast<uint32_t>(f.vertices.size());
    op.vn = 4;
    op.i0 = static_cast<uint32_t>(f.indices.size());
    op.in = 6;
    if (std::memcmp(&colorFrom_, &color, sizeof color) != 0) {
        colorFrom_ = color;
        const SDL_Color c = ToColor(color);
        std::memcpy(&colorBytes_, &c, sizeof colorBytes_);
    }
    const uint32_t bytes = colorBytes_;
    f.vertices.resize(f.vertices.size() + 4);
    SDL_Vertex* sv = f.vertices.data() + op.v0;
    for (int i = 0; i < 4; ++i) {
        sv[i].position = SDL_FPoint{corners[i].x, corners[i].y};
        std::memcpy(&sv[i].color, &bytes, sizeof bytes);
        sv[i].tex_coord = SDL_FPoint{uvs[i].x, uvs[i].y};
    }
    FinishGeometry(op, f, texture, tex, up, sv[0].color.a == 255, blend);
}

void Renderer2D::DrawRect(const std::shared_ptr<Texture2D>& texture, const Rect& dst, const Rect& uv,
                          const glm::vec4& color, BlendMode blend) {
    const glm::vec2 c[4] = {
        {dst.x, dst.y}, {dst.xMax(), dst.y}, {dst.xMax(), dst.yMax()}, {dst.x, dst.yMax()}};
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    DrawQuad(texture, c, t, color, blend);
}

// A slot given back keeps the room of its pixels, so that pictures kept and
// dropped again and again (sizes passing through) settle into the same room.
void Renderer2D::ResetSlot(Scaled_& s) {
    std::vector<uint32_t> room = std::move(s.pixels);
    std::vector<uint8_t> pre = std::move(s.pre);
    std::vector<uint16_t> keep = std::move(s.keep);
    room.clear();
    pre.clear();
    keep.clear();
    s = Scaled_{};
    s.pixels = std::move(room);
    s.pre = std::move(pre);
    s.keep = std::move(keep);
}

void Renderer2D::SetKeepScaled(bool on) {
    keepScaled_ = on;
    if (!on) ForgetScaled(nullptr);
}

size_t Renderer2D::keptScaledCount() const {
    size_t n = 0;
    for (const Scaled_& s : scaled_) n += s.texture != nullptr;
    return n;
}

void Renderer2D::ForgetScaled(NativeHandle<native::Texture> source) {
    for (Scaled_& s : scaled_) {
        if (!s.source || (source && s.source != source)) continue;
        if (s.texture) SDL_DestroyTexture(s.texture);
        ResetSlot(s);
    }
}

size_t Renderer2D::SlotHint(NativeHandle<native::Texture> tex, int sx, int sy, int w, int h) {
    uint64_t k = reinterpret_cast<uintptr_t>(tex.get()) >> 4;
    k = k * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(sx + (sy << 12));
    k = k * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(w + (h << 16));
    return static_cast<size_t>(k >> 56);
}

bool Renderer2D::SdlClip(NativeHandle<native::RenderRect> outh) const {
    SDL_Rect& out = *outh.get();
    ClipMemo_& m = clipMemo_;
    // The clip changes seldom within a picture: its rectangle in pixels is
    // worked out once for it (and the target's size).
    if (!m.valid || m.w != w_ || m.h != h_ || m.has != clip_.has_value() || (clip_ && !SameRect(*clip_, m.of))) {
        SDL_Rect r{0, 0, w_, h_};
        bool nonEmpty = true;
        if (clip_) {
            int x0 = static_cast<int>(std::floor(clip_->x)), y0 = static_cast<int>(std::floor(clip_->y));
            int x1 = static_cast<int>(std::ceil(clip_->xMax())), y1 = static_cast<int>(std::ceil(clip_->yMax()));
            SDL_Rect sr{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
            nonEmpty = SDL_IntersectRect(&sr, &r, &r) == SDL_TRUE;
            m.of = *clip_;
        }
        m.valid = true;
        m.has = clip_.has_value();
        m.w = w_;
        m.h = h_;
        m.nonEmpty = nonEmpty;
        m.x = r.x, m.y = r.y, m.cw = r.w, m.ch = r.h;
    }
    out = SDL_Rect{m.x, m.y, m.cw, m.ch};
    return m.nonEmpty;
}

bool Renderer2D::CopiesOverClip(const CopyRect* copy) const {
    if (!copy) return false;
    const CopyRect& cr = *copy;
    if (cr.c.r != 255 || cr.c.g != 255 || cr.c.b != 255 || cr.c.a != 255) return false;
    if (cr.dw != cr.part.w || cr.dh != cr.part.h) return false;  // a plain copy, pixel for pixel
    SDL_Rect clip;
    if (!SdlClip(&clip)) return true;  // nothing can be filled
    return cr.dx <= clip.x && cr.dy <= clip.y && cr.dx + cr.dw >= clip.x + clip.w && cr.dy + cr.dh >= clip.y + clip.h;
}

// The software drawing takes a textured quad whose corners make an upright
// rectangle of one colour as a copy of the picture's part (u, v times its
// size, cut to whole pixels) to the rectangle (cut to whole pixels). Scaled,
// bilinear, and blended or tinted, or reaching past the target, that copy is
// made as: the part stretched to the rectangle's size into a scratch picture,
// then the scratch blended in, cut to the clip. Only a copy clipped by the
// clip rectangle inside the target is stretched from a clipped part instead.
// Where the drawing would take that scratch route, the stretched picture is
// kept and blended in the same way, which gives the same pixels.
bool Renderer2D::DrawKeptScaled(NativeHandle<native::Texture> tex, const Texture2D& texture, const Upload_& up,
                                const CopyRect* copy, BlendMode blend) {
    if (up.filter == Texture2D::FilterMode::Point) return false;
    const CopyRect& cr = *copy;
    const SDL_Rect part = cr.part;
    const SDL_FRect d = cr.d;
    const SDL_Color c = cr.c;
    const int dx = cr.dx, dy = cr.dy, dw = cr.dw, dh = cr.dh;
    if (dw == part.w && dh == part.h) return false;
    if (static_cast<int64_t>(dw) * dh > kScaledMaxArea || dw > 0xFFFF) return false;  // a row's span fits 16 bits
    const bool pastTarget = dx < 0 || dy < 0 || dx + dw > w_ || dy + dh > h_;
    const bool mixed = blend != BlendMode::None || c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (!pastTarget) {
        if (!mixed) return false;  // stretched straight into the target
        SDL_Rect clip;
        if (!SdlClip(&clip)) return false;
        if (dx < clip.x || dy < clip.y || dx + dw > clip.x + clip.w || dy + dh > clip.y + clip.h) return false;
    }

    auto holds = [&](const Scaled_& s) {
        return s.source == tex && s.version == up.version && s.sx == part.x && s.sy == part.y && s.sw == part.w &&
               s.sh == part.h && s.w == dw && s.h == dh;
    };
    uint8_t& hint = slotHint_[SlotHint(tex, part.x, part.y, dw, dh)];
    Scaled_* slot = holds(scaled_[hint]) ? &scaled_[hint] : nullptr;
    for (size_t k = 0; !slot && k < kScaledSlots; ++k) {
        if (holds(scaled_[k])) {
            slot = &scaled_[k];
            hint = static_cast<uint8_t>(k);
        }
    }
    if (!slot) {
        // Noted the first time; a size asked for once only is never made.
        Scaled_* oldest = &scaled_[0];
        for (Scaled_& s : scaled_) {
            if (!s.source) {
                oldest = &s;
                break;
            }
            if (s.lastFrame < oldest->lastFrame) oldest = &s;
        }
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        ResetSlot(*oldest);
        oldest->source = tex;
        oldest->version = up.version;
        oldest->sx = part.x, oldest->sy = part.y, oldest->sw = part.w, oldest->sh = part.h;
        oldest->w = dw, oldest->h = dh;
        oldest->lastFrame = frame_;
        hint = static_cast<uint8_t>(oldest - scaled_.data());
        return false;
    }
    slot->lastFrame = frame_;
    // The part stretched to the drawn size, as the software drawing stretches it.
    auto stretch = [&]() -> SDL_Surface* {
        const size_t bytes = static_cast<size_t>(up.w) * static_cast<size_t>(up.h) * 4;
        if (texture.pixels().size() < bytes) return nullptr;
        auto& conv = scratch_->converted;
        conv.resize(bytes);
        const int pitch = up.w * 4;
        SDL_ConvertPixels(up.w, up.h, SDL_PIXELFORMAT_RGBA32, texture.pixels().data(), pitch, kSoftwareFormat,
                          conv.data(), pitch);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(conv.data(), up.w, up.h, 32, pitch, kSoftwareFormat);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, kSoftwareFormat);
        const bool ok = from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0;
        if (from) SDL_FreeSurface(from);
        if (!ok && to) SDL_FreeSurface(to);
        return ok ? to : nullptr;
    };
    if (!slot->texture) {
        SDL_Surface* to = stretch();
        SDL_Texture* made = nullptr;
        if (to) {
            made = SDL_CreateTexture(renderer_, kSoftwareFormat, SDL_TEXTUREACCESS_STATIC, dw, dh);
            if (made && SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch) != 0) {
                SDL_DestroyTexture(made);
                made = nullptr;
            }
            SDL_FreeSurface(to);
        }
        if (!made) {
            ResetSlot(*slot);
            return false;
        }
        slot->texture = made;
    }
    ++slot->uses;
    // A picture drawn blended again and again (not a size passed through in an
    // animation) is blended here, from its pixels kept in memory.
    if (blend == BlendMode::Alpha && slot->pixels.empty() && slot->uses >= kBlendHereAfter) {
        if (SDL_Surface* to = stretch()) {
            slot->preValid = false;
            const size_t area = static_cast<size_t>(dw) * static_cast<size_t>(dh);
            // The first picture blended here gives every slot room for one of
            // the usual sizes, once: the pictures that come and go later (an
            // atom grown to a new size, a name shown) take it without asking
            // the heap each time.
            if (!roomGiven_) {
                roomGiven_ = true;
                for (Scaled_& q : scaled_) {
                    q.pixels.reserve(kScaledRoom + kScaledRoomSide);
                    q.pre.reserve(kScaledRoom * 4);
                    q.keep.reserve(kScaledRoom * 4);
                }
            }
            slot->pixels.resize(area + static_cast<size_t>(dh));
            for (int y = 0; y < dh; ++y)
                std::memcpy(slot->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(dw),
                            static_cast<const uint8_t*>(to->pixels) + static_cast<size_t>(y) * static_cast<size_t>(to->pitch),
                            static_cast<size_t>(dw) * 4);
            SDL_FreeSurface(to);
            for (int y = 0; y < dh; ++y) {
                const uint32_t* row = slot->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(dw);
                uint32_t a = 0, b = static_cast<uint32_t>(dw);
                while (a < b && (row[a] >> 24) == 0) ++a;
                while (b > a && (row[b - 1] >> 24) == 0) --b;
                slot->pixels[area + static_cast<size_t>(y)] = a | (b << 16);
            }
        }
    }
    if (blend == BlendMode::Alpha && !slot->pixels.empty()) {
        // The copy the software drawing would make: the picture at the
        // rectangle cut to whole pixels, blended within the clip.
        BlendKept(*slot, dx, dy, c.r, c.g, c.b, c.a);
        return true;
    }
    DamageAround(cr);
    SDL_SetTextureColorMod(slot->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(slot->texture, c.a);
    ApplyBlend(slot->texture, blend);
    SDL_RenderCopyF(renderer_, slot->texture, nullptr, &d);
    return true;
}

namespace {

// What one pixel of a picture adds to each byte under it, and what it keeps
// of that byte, blended at a tint (see BlendKept).
void BlendTerms(uint32_t sp, bool tinted, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, uint8_t add[4],
                uint16_t keep[4]) {
    uint32_t sB = sp & 0xFF, sG = (sp >> 8) & 0xFF, sR = (sp >> 16) & 0xFF, sA = sp >> 24;
    if (!tinted) {
        if (sA == 255) {
            add[0] = static_cast<uint8_t>(sB), add[1] = static_cast<uint8_t>(sG);
            add[2] = static_cast<uint8_t>(sR), add[3] = 255;
            keep[0] = keep[1] = keep[2] = keep[3] = 0;
        } else if (sA == 0) {
            add[0] = add[1] = add[2] = add[3] = 0;
            keep[0] = keep[1] = keep[2] = keep[3] = 256;
        } else {
            add[0] = static_cast<uint8_t>(sB * sA >> 8), add[1] = static_cast<uint8_t>(sG * sA >> 8);
            add[2] = static_cast<uint8_t>(sR * sA >> 8), add[3] = static_cast<uint8_t>(sA * 255 >> 8);
            keep[0] = keep[1] = keep[2] = keep[3] = static_cast<uint16_t>(255 - sA);
        }
        return;
    }
    if ((mr & mg & mb) != 0xFF) {
        sR = sR * mr / 255;
        sG = sG * mg / 255;
        sB = sB * mb / 255;
    }
    if (ma != 255) sA = sA * ma / 255;
    if (sA < 255) {
        sR = sR * sA / 255;
        sG = sG * sA / 255;
        sB = sB * sA / 255;
    }
    add[0] = static_cast<uint8_t>(sB), add[1] = static_cast<uint8_t>(sG);
    add[2] = static_cast<uint8_t>(sR), add[3] = static_cast<uint8_t>(sA);
    keep[0] = keep[1] = keep[2] = keep[3] = static_cast<uint16_t>(255 - sA);
}

// A run of rows blended with one set of terms each: the rows of a kept
// picture within the clip, or the rows of a one-colour rectangle.
struct BlendRows {
    uint8_t* dst = nullptr;          // the first row's first pixel in the target
    size_t pitch = 0;                // the target's, in bytes
    const uint8_t* add = nullptr;    // the terms of that pixel
    const uint16_t* keep = nullptr;
    size_t termPitch = 0;            // bytes from one row's terms to the next (0: every row the same)
    // Per row, the pixels not fully transparent (from | to << 16), counted
    // from `shift` pixels before the first; null: every pixel of the row.
    const uint32_t* spans = nullptr;
    int shift = 0;
    bool whole = false;              // the spans' rows are not cut on either side (shift 0, n all of them)
    int rows = 0, n = 0;             // rows, and pixels a row
};

#if defined(__SSE2__)
// Sixteen bytes: out = add + under * keep >> 8 (no tint), or / 255 (tint), in
// 16-bit lanes (under * keep is at most 255 * 256).
template <bool kTinted>
inline __m128i Blend16(__m128i d, const uint8_t* add, const uint16_t* keep) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep)));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 8)));
    if (kTinted) {
        lo = _mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8));
        hi = _mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8));
    }
    return _mm_add_epi8(_mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(add)));
}

// Up to eight bytes in the low lanes: d, keep and add hold that many.
template <bool kTinted>
inline __m128i BlendLow(__m128i d, __m128i add, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep);
    if (kTinted) lo = _mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8));
    return _mm_add_epi8(_mm_packus_epi16(_mm_srli_epi16(lo, 8), zero), add);
}
#endif

// One row of bytes: out = add + under * keep >> 8 (no tint), or / 255 (tint),
// sixteen bytes a step where the machine can, then the last two pixels and
// the last one in the low lanes, the rest byte by byte.
template <bool kTinted>
inline void BlendRow(uint8_t* __restrict dst, const uint8_t* __restrict add, const uint16_t* __restrict keep,
                     size_t n) {
    size_t k = 0;
#if defined(__SSE2__)
    for (; k + 16 <= n; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k),
                         Blend16<kTinted>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k)), add + k, keep + k));
    if (k + 8 <= n) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + k),
                         BlendLow<kTinted>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + k)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(add + k)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + k))));
        k += 8;
    }
    if (k + 4 <= n) {
        int32_t d, a;
        std::memcpy(&d, dst + k, 4);
        std::memcpy(&a, add + k, 4);
        const int32_t out = _mm_cvtsi128_si32(BlendLow<kTinted>(_mm_cvtsi32_si128(d), _mm_cvtsi32_si128(a),
                                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep + k))));
        std::memcpy(dst + k, &out, 4);
        k += 4;
    }
#endif
    if (kTinted) {
        for (; k < n; ++k) {
            const uint16_t x = static_cast<uint16_t>(dst[k] * keep[k]);  // at most 255 * 255
            dst[k] = static_cast<uint8_t>(add[k] + static_cast<uint16_t>(static_cast<uint16_t>(x + 1 + (x >> 8)) >> 8));
        }
    } else {
        for (; k < n; ++k)
            dst[k] = static_cast<uint8_t>(add[k] + static_cast<uint16_t>(static_cast<uint16_t>(dst[k] * keep[k]) >> 8));
    }
}

// The row's pixels to blend, as [from, to) from the first; false: none.
template <bool kWhole = false>
inline bool RowSpan(const BlendRows& r, int y, int& from, int& to) {
    if (kWhole) {
        const uint32_t span = r.spans[y];
        from = static_cast<int>(span & 0xFFFF);
        to = static_cast<int>(span >> 16);
        return from < to;
    }
    from = 0;
    to = r.n;
    if (!r.spans) return true;
    const uint32_t span = r.spans[y];
    from = std::max(0, r.shift + static_cast<int>(span & 0xFFFF));
    to = std::min(r.n, r.shift + static_cast<int>(span >> 16));
    return from < to;
}

template <bool kTinted>
void BlendRowsPlain(const BlendRows& r) {
    for (int y = 0; y < r.rows; ++y) {
        int from, to;
        if (!RowSpan(r, y, from, to)) continue;
        const size_t at = static_cast<size_t>(y) * r.termPitch + static_cast<size_t>(from) * 4;
        BlendRow<kTinted>(r.dst + static_cast<size_t>(y) * r.pitch + static_cast<size_t>(from) * 4, r.add + at,
                          r.keep + at, static_cast<size_t>(to - from) * 4);
    }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define RF_BLEND_AVX2 1
#define RF_WIDE __attribute__((target("avx2")))

bool HasWide() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}

// The same steps where the processor has the wider registers. Thirty-two
// bytes: widened to 16-bit lanes in order, packed back (the pack interleaves
// the two halves, the permute puts them in order again).
template <bool kTinted>
RF_WIDE inline __m256i Blend32(__m256i d, const uint8_t* add, const uint16_t* keep) {
    const __m256i one = _mm256_set1_epi16(1);
    __m256i lo = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(d)),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep)));
    __m256i hi = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(d, 1)),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + 16)));
    if (kTinted) {
        lo = _mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srli_epi16(lo, 8));
        hi = _mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srli_epi16(hi, 8));
    }
    const __m256i kept = _mm256_permute4x64_epi64(_mm256_packus_epi16(_mm256_srli_epi16(lo, 8), _mm256_srli_epi16(hi, 8)), 0xD8);
    return _mm256_add_epi8(kept, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(add)));
}

// One row of n bytes (whole pixels, at least one). Where the row is not a
// whole number of steps, its last step is taken over its last bytes again,
// from those bytes as they were before the row was blended: the bytes it
// shares with the step before come out the same, not blended twice.
template <bool kTinted>
RF_WIDE inline void BlendRowWide(uint8_t* __restrict dst, const uint8_t* __restrict add,
                                 const uint16_t* __restrict keep, size_t n) {
    if (n >= 32) {
        const size_t last = n - 32;
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last));
        size_t k = 0;
        for (; k + 32 <= n; k += 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k),
                                Blend32<kTinted>(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k)), add + k, keep + k));
        if (k < n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), Blend32<kTinted>(before, add + last, keep + last));
        return;
    }
    if (n >= 16) {
        const size_t last = n - 16;
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + last));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                         Blend16<kTinted>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dst)), add, keep));
        if (last > 0) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + last), Blend16<kTinted>(before, add + last, keep + last));
        return;
    }
    if (n >= 8) {
        const size_t last = n - 8;
        const __m128i before = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + last));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst),
                         BlendLow<kTinted>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(add)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep))));
        if (last > 0)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + last),
                             BlendLow<kTinted>(before, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(add + last)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + last))));
        return;
    }
    int32_t d, a;
    std::memcpy(&d, dst, 4);
    std::memcpy(&a, add, 4);
    const int32_t out = _mm_cvtsi128_si32(BlendLow<kTinted>(_mm_cvtsi32_si128(d), _mm_cvtsi32_si128(a),
                                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(keep))));
    std::memcpy(dst, &out, 4);
}

template <bool kTinted, bool kWhole>
RF_WIDE void BlendRowsWide(const BlendRows& r) {
    uint8_t* dst = r.dst;
    const uint8_t* add = r.add;
    const uint16_t* keep = r.keep;
    for (int y = 0; y < r.rows; ++y, dst += r.pitch, add += r.termPitch, keep += r.termPitch) {
        int from, to;
        if (!RowSpan<kWhole>(r, y, from, to)) continue;
        const size_t at = static_cast<size_t>(from) * 4;
        BlendRowWide<kTinted>(dst + at, add + at, keep + at, static_cast<size_t>(to - from) * 4);
    }
}
#endif

// The rows, the widest way the processor has, chosen once for all of them.
void Blend(const BlendRows& r, bool tinted) {
#if defined(RF_BLEND_AVX2)
    if (HasWide()) {
        // A picture drawn whole (the usual case) takes its rows' spans as they are.
        const bool whole = r.spans && r.whole;
        if (tinted)
            whole ? BlendRowsWide<true, true>(r) : BlendRowsWide<true, false>(r);
        else
            whole ? BlendRowsWide<false, true>(r) : BlendRowsWide<false, false>(r);
        return;
    }
#endif
    if (tinted)
        BlendRowsPlain<true>(r);
    else
        BlendRowsPlain<false>(r);
}

}  // namespace

// The software drawing blends a picture with per-pixel alpha into a target of
// the same layout in one of two ways: without a tint, with 8-bit products
// shifted down (s * a >> 8 plus d * (255 - a) >> 8, the picture's alpha kept
// at 255 / 256 of itself, full alpha copied and none skipped); with a tint or
// fade, with every product divided by 255, the tint first, then the colour
// times its alpha, then the blend. The same steps give the same bytes. Both
// come down to, for every byte of a pixel, out = add + under * keep >> 8 (no
// tint; keep 256 leaves a pixel of no alpha as it was) or add + under * keep
// / 255 (tint), with add and keep taken once from the picture and the tint.
void Renderer2D::BlendKept(Scaled_& s, int dx, int dy, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Rect clip;
    if (!SdlClip(&clip)) return;
    const int x0 = std::max(dx, clip.x), y0 = std::max(dy, clip.y);
    const int x1 = std::min(dx + s.w, clip.x + clip.w), y1 = std::min(dy + s.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool tinted = (r & g & b) != 0xFF || a != 0xFF;
    const uint32_t tint = (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    const size_t count = static_cast<size_t>(s.w) * static_cast<size_t>(s.h);
    if (!s.preValid || s.preTint != tint || s.pre.size() != count * 4) {
        s.pre.resize(count * 4);
        s.keep.resize(count * 4);
        for (size_t k = 0; k < count; ++k) BlendTerms(s.pixels[k], tinted, r, g, b, a, &s.pre[k * 4], &s.keep[k * 4]);
        s.preTint = tint;
        s.preValid = true;
    }
    Damage(x0, y0, x1, y1);
    SDL_RenderFlush(renderer_);
    BlendRows rows;
    rows.pitch = static_cast<size_t>(surface_->pitch);
    rows.dst = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(y0) * rows.pitch + static_cast<size_t>(x0) * 4;
    const size_t at = (static_cast<size_t>(y0 - dy) * static_cast<size_t>(s.w) + static_cast<size_t>(x0 - dx)) * 4;
    rows.add = s.pre.data() + at;
    rows.keep = s.keep.data() + at;
    rows.termPitch = static_cast<size_t>(s.w) * 4;
    // A fully transparent pixel leaves the target's as it was, tint or not.
    rows.spans = s.pixels.data() + count + (y0 - dy);
    rows.shift = dx - x0;
    rows.whole = x0 == dx && x1 == dx + s.w;
    rows.rows = y1 - y0;
    rows.n = x1 - x0;
    Blend(rows, tinted);
}

bool Renderer2D::DrawUniform(const Upload_& up, const CopyRect* copy, BlendMode blend) {
    // A point-filtered picture is blended by another route of the software drawing.
    if (blend == BlendMode::Additive || up.filter == Texture2D::FilterMode::Point) return false;
    const CopyRect& cr = *copy;
    const SDL_Color c = cr.c;
    SDL_Rect clip;
    if (!SdlClip(&clip)) return true;  // nothing can be drawn
    const int x0 = std::max(cr.dx, clip.x), y0 = std::max(cr.dy, clip.y);
    const int x1 = std::min(cr.dx + cr.dw, clip.x + clip.w), y1 = std::min(cr.dy + cr.dh, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return true;
    SDL_RenderFlush(renderer_);
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    const uint32_t sp = up.pixel;
    // Blended, no alpha leaves the target as it is.
    if (blend != BlendMode::None && (sp >> 24) == 0) return true;
    Damage(x0, y0, x1, y1);
    const size_t pitch = static_cast<size_t>(surface_->pitch);
    const size_t n = static_cast<size_t>(x1 - x0);
    if (blend == BlendMode::None) {
        // The picture copied over what is there, tinted: each channel times
        // the tint's, divided by 255.
        const uint32_t pB = (sp & 0xFF) * c.b / 255, pG = ((sp >> 8) & 0xFF) * c.g / 255,
                       pR = ((sp >> 16) & 0xFF) * c.r / 255, pA = (sp >> 24) * c.a / 255;
        const uint32_t out = (pA << 24) | (pR << 16) | (pG << 8) | pB;
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch) + x0;
            std::fill(row, row + n, out);
        }
        return true;
    }
    const bool tinted = (c.r & c.g & c.b) != 0xFF || c.a != 0xFF;
    // One row's worth of the same terms, so that each row is one blend; kept
    // for the next rectangle of the same picture and tint.
    Scratch& sc = *scratch_;
    const uint32_t tint = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    if (!sc.uniformValid || sc.uniformPixel != sp || sc.uniformTint != tint) {
        uint8_t add1[4];
        uint16_t keep1[4];
        BlendTerms(sp, tinted, c.r, c.g, c.b, c.a, add1, keep1);
        std::memcpy(sc.uniformAdd1, add1, sizeof add1);
        std::memcpy(sc.uniformKeep1, keep1, sizeof keep1);
        sc.uniformFilled = 0;
        sc.uniformValid = true;
        sc.uniformPixel = sp;
        sc.uniformTint = tint;
    }
    if (sc.uniformFilled < n) {
        if (sc.uniformAdd.size() < n * 4) {
            sc.uniformAdd.resize(n * 4);
            sc.uniformKeep.resize(n * 4);
        }
        for (size_t k = sc.uniformFilled; k < n; ++k) {
            std::memcpy(&sc.uniformAdd[k * 4], sc.uniformAdd1, sizeof sc.uniformAdd1);
            std::memcpy(&sc.uniformKeep[k * 4], sc.uniformKeep1, sizeof sc.uniformKeep1);
        }
        sc.uniformFilled = n;
    }
    BlendRows rows;
    rows.pitch = pitch;
    rows.dst = base + static_cast<size_t>(y0) * pitch + static_cast<size_t>(x0) * 4;
    rows.add = sc.uniformAdd.data();
    rows.keep = sc.uniformKeep.data();
    rows.rows = y1 - y0;
    rows.n = static_cast<int>(n);
    Blend(rows, tinted);
    return true;
}

std::shared_ptr<Texture2D> Renderer2D::ReadPixels() {
    Resolve();
    FlushFill();
    auto img = std::make_shared<Texture2D>(w_, h_);
    img->name = "Screenshot";
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The read covers the drawing area in output pixels; in a window that can
    // differ from the logical size by a rounding, so read it whole and crop.
    int rw = w_, rh = h_;
    if (!surface_) {
        SDL_Rect vp;
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(renderer_, &vp);
        SDL_RenderGetScale(renderer_, &sx, &sy);
        rw = std::max(static_cast<int>(std::floor(static_cast<float>(vp.w) * sx)), 1);
        rh = std::max(static_cast<int>(std::floor(static_cast<float>(vp.h) * sy)), 1);
    }
    std::vector<uint8_t> buf(static_cast<size_t>(rw) * static_cast<size_t>(rh) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, buf.data(), rw * 4) != 0)
        Debug::LogWarning(std::string("cannot read the picture back: ") + SDL_GetError());
    int cw = std::min(rw, w_), ch = std::min(rh, h_);
    for (int y = 0; y < ch; ++y)
        std::memcpy(img->pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4,
                    buf.data() + static_cast<size_t>(y) * static_cast<size_t>(rw) * 4,
                    static_cast<size_t>(cw) * 4);
    if (clip_) {
        const Rect r = *clip_;
        ExecuteClip(&r);  // the target's clip back, not a call of the picture
    }
    // The window shows no transparency, so neither does its picture.
    auto& px = img->pixels();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return img;
}

}  // namespace engine
