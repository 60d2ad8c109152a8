#pragma once
// The one drawing path, over the backend's renderer (engine/render/sdl). In a window it draws through the
// window's renderer into a 9:16 area fitted in the window (black bars round
// it); headless it owns a software renderer over an RGBA surface of the
// screen's size. Coordinates are pixels of that area, origin at the top left.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/NativeHandle.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture2D.h"


namespace engine {

struct Vertex2D {
    glm::vec2 position{0.0f};  // pixels
    glm::vec4 color{1.0f};     // 0..1, straight alpha
    glm::vec2 uv{0.0f};        // 0..1, v from the top of the texture
};

enum class BlendMode { Alpha, Additive, None };

class Renderer2D {
public:
    // Draws through the window's renderer (not owned) into the fitted 9:16 area.
    static std::unique_ptr<Renderer2D> ForWindow(NativeHandle<native::Renderer> windowRenderer);
    // An off-screen surface of the given size with a software renderer.
    static std::unique_ptr<Renderer2D> CreateSoftware(int width, int height);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    bool offscreen() const { return surface_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }

    // Window: fits the 9:16 area into the window's current size and reports it
    // as the screen size. Off-screen: follows the screen size.
    void SyncSize();
    // The whole target, bars included.
    void Clear(const glm::vec4& color);
    void FillRect(const Rect& r, const glm::vec4& color, BlendMode blend = BlendMode::Alpha);
    // Limits drawing to r (pixels); nullptr lifts the limit.
    void SetClipRect(const Rect* r);
    std::optional<Rect> clipRect() const { return clip_; }

    // Triangles; a null texture draws plain colour.
    void DrawGeometry(const std::shared_ptr<Texture2D>& texture, const Vertex2D* vertices, int vertexCount,
                      const int* indices, int indexCount, BlendMode blend = BlendMode::Alpha);
    void DrawGeometry(const std::shared_ptr<Texture2D>& texture, const std::vector<Vertex2D>& vertices,
                      const std::vector<int>& indices, BlendMode blend = BlendMode::Alpha);
    // A quad from its corners in order round the edge (top left, top right,
    // bottom right, bottom left of the picture) and their texture coordinates.
    void DrawQuad(const std::shared_ptr<Texture2D>& texture, const glm::vec2 corners[4],
                  const glm::vec2 uvs[4], const glm::vec4& color, BlendMode blend = BlendMode::Alpha);
    // An axis-aligned picture: dst in pixels, uv the part of the texture.
    void DrawRect(const std::shared_ptr<Texture2D>& texture, const Rect& dst, const Rect& uv,
                  const glm::vec4& color, BlendMode blend = BlendMode::Alpha);

    // What has been drawn so far, as an opaque RGBA picture of width x height.
    std::shared_ptr<Texture2D> ReadPixels();

    // The uploaded copy of a texture; uploads again after its version changed.
    NativeHandle<native::Texture> Upload(const std::shared_ptr<Texture2D>& texture);
    // Frees the uploads of textures nobody holds any more.
    void DropUnusedTextures();
    size_t uploadedTextureCount() const { return cache_.size(); }

    NativeHandle<native::Renderer> native() const { return renderer_; }

    // Off-screen, a picture drawn smaller or larger than it is, blended or
    // tinted, is scaled by the software drawing into a scratch picture of the
    // drawn size and then blended; one asked for again at the same size is
    // kept scaled and only blended (the pixels come out the same). Off, every
    // picture is scaled again at each drawing.
    void SetKeepScaled(bool on);
    size_t keptScaledCount() const;

    // Off-screen, the start of a new picture; the render system calls it
    // before each drawing. A picture that starts over the whole target (a
    // clear, or an opaque fill of all of it) is remembered call by call, and
    // the target's pixels are kept at the point where the calls first differ
    // from the picture before. The next picture whose first calls are again
    // those is given the kept pixels in their place (only what was drawn over
    // them since is copied back) and draws only the rest: the pixels come out
    // the same. Without BeginFrame, or with the keeping off, every call draws.
    void BeginFrame();
    void SetKeepComposite(bool on);
    // How many calls at the start of a picture the kept pixels stand for (0: none kept).
    size_t keptCompositeCalls() const;

private:
    Renderer2D();
    struct Upload_ {
        NativeHandle<native::Texture> texture;
        const Texture2D* source;
        // Its key in the uploads: the texture's owner, held weakly.
        const std::weak_ptr<Texture2D>* owner = nullptr;
        // Told apart from every other upload made by this renderer, before or
        // after (a call recorded with it is the same call only with it).
        uint64_t serial = 0;
        uint32_t version = 0;
        int w = 0, h = 0;
        Texture2D::FilterMode filter = Texture2D::FilterMode::Bilinear;
        bool opaque = false;   // every pixel's alpha is full
        bool uniform = false;  // every pixel is the same
        uint32_t pixel = 0;    // then, that pixel in the off-screen target's layout
    };
    // Upload's search, for a texture not among the recent ones or changed.
    NativeHandle<native::Texture> UploadAgain(const std::shared_ptr<Texture2D>& texture);
    void ApplyBlend(NativeHandle<native::Texture> t, BlendMode b);
    const Upload_* lastUpload_ = nullptr;  // what the last Upload returned
    // The uploads last asked for, by the texture's address, so that a texture
    // drawn again finds its upload without the search (checked against the
    // owner: a new texture at a freed address is another one). Emptied
    // whenever an upload goes.
    struct Recent_ {
        const Texture2D* source = nullptr;
        Upload_* upload = nullptr;
    };
    static constexpr size_t kRecentUploads = 16;
    std::array<Recent_, kRecentUploads> recent_{};
    void ForgetRecent() { recent_.fill(Recent_{}); lastUpload_ = nullptr; }
    uint64_t uploadSerial_ = 0;
    // The last vertex colour turned into bytes, and the bytes.
    glm::vec4 colorFrom_{0.0f};
    uint32_t colorBytes_ = 0;

    // One call of a picture, and the pictures' records (defined with the drawing).
    struct Op;
    struct Frame;
    struct Composite;
    void Submit(Frame& f);                    // the call last added to f
    // The last of a geometry call's record (its texture, blending) and its
    // submission; `solid`: every vertex at full alpha.
    void FinishGeometry(Op& op, Frame& f, const std::shared_ptr<Texture2D>& texture, NativeHandle<native::Texture> tex,
                        const Upload_* up, bool solid, BlendMode blend);
    void Execute(const Op& op, const Frame& f);  // draws it
    void ExecuteClip(const Rect* r);
    void ExecuteClear(const glm::vec4& color);
    void ExecuteFill(const Rect& r, const glm::vec4& color, BlendMode blend);
    void ExecuteGeometry(const Op& op, const Frame& f);
    // The calls held back so far in this picture are drawn after all.
    void Resolve();
    void Replay(size_t calls);
    void Diverge(size_t at);
    void EndFrame();
    void TakeKept(size_t calls);
    void RestoreKept();
    void Damage(int x0, int y0, int x1, int y1);  // pixels [x0, x1) x [y0, y1) may have changed
    void DamageRect(const Rect& r);
    struct CopyRect;
    // What triangles with these bounds of their corners may change, or a quad taken as a copy.
    void DamageAround(float x0, float y0, float x1, float y1);
    void DamageAround(const CopyRect& copy);
    std::unique_ptr<Composite> comp_;
    bool keepComposite_ = true;

    // A picture (part of an upload) kept scaled to one size.
    struct Scaled_ {
        NativeHandle<native::Texture> source;  // the upload it comes from; null: a free slot
        uint32_t version = 0;           // of the texture then
        int sx = 0, sy = 0, sw = 0, sh = 0;
        int w = 0, h = 0;
        NativeHandle<native::Texture> texture;  // made when asked for a second time
        uint64_t lastFrame = 0;
        uint32_t uses = 0;             // drawings since it was made
        // The scaled picture, w x h in the target's layout, then per row the
        // pixels from the first to the last that are not fully transparent
        // (the others leave the target as it is), from | to << 16.
        std::vector<uint32_t> pixels;
        // For the blend at one tint: what each byte of the picture adds, and
        // what each byte under it is multiplied by (see BlendKept).
        uint32_t preTint = 0;
        bool preValid = false;
        std::vector<uint8_t> pre;
        std::vector<uint16_t> keep;
    };
    // Blends a kept scaled picture into the target as the software drawing's
    // own blitters do for an unscaled copy of it (the same integer steps).
    void BlendKept(Scaled_& s, int dx, int dy, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static void ResetSlot(Scaled_& s);
    // Draws a textured axis-aligned quad of a picture whose pixels are all
    // the same as the software drawing would (any scaling of it gives that
    // pixel again): the rectangle cut to whole pixels and to the clip, blended
    // in the same integer steps. False: draw it as usual.
    bool DrawUniform(const Upload_& up, const CopyRect* copy, BlendMode blend);
    static constexpr size_t kScaledSlots = 64;
    // Draws a textured axis-aligned quad from its kept scaled picture, where
    // that gives the software drawing's own pixels; false: draw it as usual.
    // The copy is the quad as AsCopy takes it, null where it is not one.
    bool DrawKeptScaled(NativeHandle<native::Texture> tex, const Texture2D& texture, const Upload_& up, const CopyRect* copy,
                        BlendMode blend);
    // A slot where the picture of these keys may be, to look at before the others.
    static size_t SlotHint(NativeHandle<native::Texture> tex, int sx, int sy, int w, int h);
    std::array<uint8_t, 256> slotHint_{};
    void ForgetScaled(NativeHandle<native::Texture> source);  // null: all of them
    // Off-screen, an opaque fill waits for the next drawing: one that copies
    // an opaque picture over all of the clip hides it, and it is never made.
    void FlushFill();
    static bool AsCopy(NativeHandle<native::RenderVertex> v, int texW, int texH, int targetW, int targetH, CopyRect& out);
    bool SdlClip(NativeHandle<native::RenderRect> out) const;  // the clip as the software drawing applies it; false: empty
    // SdlClip's answer for the clip and size it was last asked with.
    struct ClipMemo_ {
        bool valid = false, has = false, nonEmpty = false;
        Rect of;
        int w = 0, h = 0;
        int x = 0, y = 0, cw = 0, ch = 0;
    };
    mutable ClipMemo_ clipMemo_;
    bool CopiesOverClip(const CopyRect* copy) const;
    bool fillPending_ = false;
    Rect fillRect_;
    glm::vec4 fillColor_{0.0f};
    std::array<Scaled_, kScaledSlots> scaled_{};
    bool keepScaled_ = true;
    bool roomGiven_ = false;  // the slots' room for blending from memory is made
    uint64_t frame_ = 0;

    NativeHandle<native::Renderer> renderer_;
    NativeHandle<native::Surface> surface_;  // off-screen only; the renderer is ours then
    int w_ = 0, h_ = 0;
    std::optional<Rect> clip_;
    // Keyed by the texture's owner, so a new texture at a freed address never
    // finds an old upload.
    std::map<std::weak_ptr<Texture2D>, Upload_, std::owner_less<>> cache_;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
