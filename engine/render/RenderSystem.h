#pragma once
// Draws a scene: cameras by depth, each clearing its rectangle and drawing
// the renderers it sees in sorting order, then the overlays (the UI canvas)
// over everything. In a window it draws every frame through the main loop's
// draw hook; headless only when a picture is asked for. It also runs the
// renderers' per-frame work (particles, trails) and tells objects when they
// come into or go out of every camera's view.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class TrailRenderer;

class RenderSystem : public SceneSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The scene's render system, made on first use.
    static RenderSystem& For(Scene& scene);

    void EarlyUpdate(Scene& s) override;
    void AfterUpdate(Scene& s) override;
    void AfterLateUpdate(Scene& s) override;
    void OnObjectDestroyed(Object& obj) override;
    int order() const override { return 1000; }  // after every other system's pass

    // Draws the current state into the target (the window's back buffer, or
    // the off-screen surface).
    void DrawFrame();
    // Draws the current state and reads it back, screen-sized and opaque.
    std::shared_ptr<Texture2D> Capture();
    bool SaveScreenshot(const std::string& path);

    // Something drawn over the world after every camera, lowest order first
    // (the UI canvases). Gives a token for RemoveOverlay.
    using Overlay = std::function<void(Renderer2D&)>;
    int AddOverlay(Overlay draw, int order = 0);
    void RemoveOverlay(int token);

    // The drawing path; headless its surface is made on first use.
    Renderer2D& graphics();
    bool drawsToWindow() const { return window_; }

    // The renderers one camera draws, in drawing order.
    std::vector<Renderer*> VisibleRenderers(const Camera& cam);
    // Whether some camera sees the renderer now (what the pass would find).
    bool SeenNow(const Renderer& r);

private:
    struct OverlayEntry {
        int token;
        int order;
        std::shared_ptr<Overlay> draw;
    };
    Scene* sceneOrActive() const;
    // The enabled cameras on active objects, by depth (wake order among equals).
    const std::vector<Camera*>& Cameras();
    void UpdateVisibility();
    // The live renderers on active objects, in scene order (into inScene_).
    void CollectInSceneOrder();
    // Of inScene_, the ones the camera draws, in drawing order (into drawList_).
    void SortForCamera(const Camera& cam);

    static inline RenderSystem* drawing_ = nullptr;  // the one the window's draw hook calls
    Scene* scene_ = nullptr;
    bool window_ = false;
    std::unique_ptr<Renderer2D> gfx_;
    std::vector<OverlayEntry> overlays_;
    int nextToken_ = 1;
    // The objects some camera saw in the last pass, by instance id (ascending).
    std::vector<std::pair<int, Ref<GameObject>>> visibleObjects_;

    // Everything that ever woke up in this scene, so a frame walks these lists
    // instead of the whole scene tree. The scene tells the system about every
    // component that goes (OnObjectDestroyed), which takes it off the lists
    // at once, so the plain pointers never outlive their renderers and the
    // frame pays no weak-reference check per renderer.
    friend class Renderer;
    friend class Camera;
    void Enlist(Renderer* r);
    void Enlist(Camera* c);
    // The live, active renderers (enabled or not), in the order they woke up.
    const std::vector<Renderer*>& LiveRenderers();
    void Compact();                                   // closes the holes in known_
    std::vector<Renderer*> known_;                    // null where one went
    std::unordered_map<const Object*, size_t> slot_;  // where each renderer sits in known_
    size_t holes_ = 0;                                // nulls in known_
    size_t markedVisible_ = 0;                        // known renderers whose visible_ is set
    std::vector<ParticleSystem*> particles_;          // the ones that tick, in wake order
    std::vector<TrailRenderer*> trails_;              // the ones that sample, in wake order
    std::vector<Ref<Camera>> knownCameras_;

    // Per-frame scratch, kept so that a frame allocates nothing once warm.
    std::vector<Renderer*> live_;
    std::vector<ParticleSystem*> liveParticles_;
    std::vector<TrailRenderer*> liveTrails_;
    std::vector<Camera*> cams_;
    std::vector<Rect> views_;
    std::vector<std::pair<int, GameObject*>> seen_;
    std::vector<std::pair<int, Ref<GameObject>>> nextVisible_;
    std::vector<GameObject*> gone_, came_;
    std::vector<Renderer*> inScene_;
    // What inScene_ was listed from: it stays valid while the scene's tree
    // and the known renderers are as they were then.
    const Scene* inSceneOf_ = nullptr;
    uint64_t inSceneVersion_ = 0;
    bool inSceneStale_ = true;
    std::vector<const GameObject*> walk_;
    struct DrawKey {
        int layer, order;
        size_t seq;  // scene order among equals
        Renderer* r;
    };
    std::vector<DrawKey> keyed_;
    std::vector<Renderer*> drawList_;
    std::vector<std::shared_ptr<Overlay>> overlayScratch_;
};

}  // namespace engine
