/*
 * Runs the render side of a scene's frame and draws its picture. Renderers and cameras enlist
 * themselves; the update passes then tick particles, sample trails and work out which objects came
 * into or went out of view. DrawFrame is separate from those passes: it asks the scene again what
 * each camera sees, so a capture shows the state at the moment of the call. In a window the
 * engine's draw hook reaches the current system through the static drawing_ pointer.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The hook captures nothing and goes through drawing_, so it may outlive this system; with no
// system left it paints the window black. The system built last takes over the drawing. Without a
// window gfx_ stays empty until graphics() is called.
RenderSystem::RenderSystem() {
    Engine* e = Engine::Current();
    if (e && e->hasWindow() && e->nativeRenderer()) {
        window_ = true;
        gfx_ = Renderer2D::ForWindow(static_cast<SDL_Renderer*>(e->nativeRenderer()));
        drawing_ = this;
        e->onDraw = [] {
            if (drawing_) {
                drawing_->DrawFrame();
            } else if (Engine* cur = Engine::Current()) {
                auto* r = static_cast<SDL_Renderer*>(cur->nativeRenderer());
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_RenderClear(r);
            }
        };
    }
}

RenderSystem::~RenderSystem() {
    // A newer system may already have taken over the hook, and its claim must stay.
    if (drawing_ == this) drawing_ = nullptr;
}

RenderSystem& RenderSystem::For(Scene& scene) {
    RenderSystem& rs = scene.GetSystem<RenderSystem>();
    // Set on each lookup, so that the system knows its scene before the first update pass.
    rs.scene_ = &scene;
    return rs;
}

Scene* RenderSystem::sceneOrActive() const {
    return scene_ ? scene_ : Scene::Active();
}

Renderer2D& RenderSystem::graphics() {
    if (!gfx_) gfx_ = Renderer2D::CreateSoftware(Screen::width(), Screen::height());
    return *gfx_;
}

void RenderSystem::EarlyUpdate(Scene& s) {
    scene_ = &s;
    // The game reads the screen size this frame: fit the 9:16 area first.
    if (window_) gfx_->SyncSize();
}

void RenderSystem::Enlist(Renderer* r) { known_.emplace_back(r); }
void RenderSystem::Enlist(Camera* c) { knownCameras_.emplace_back(c); }

// Filters known_ in place, keeping its order, and refills live_. The returned reference is to
// live_ itself, so the next call overwrites what an earlier caller holds. Inactive renderers stay
// in known_, as they may become active again.
const std::vector<Renderer*>& RenderSystem::LiveRenderers() {
    live_.clear();
    size_t keep = 0;
    for (size_t i = 0; i < known_.size(); ++i) {
        Renderer* r = known_[i].get();
        if (!r) continue;  // destroyed: drops out of the list
        if (keep != i) known_[keep] = known_[i];
        ++keep;
        if (r->gameObject()->activeInHierarchy() && !r->IsDestroyPending()) live_.push_back(r);
    }
    known_.resize(keep);
    return live_;
}

void RenderSystem::AfterUpdate(Scene& s) {
    scene_ = &s;
    // Index loop over a copy-free list: a tick never adds renderers.
    for (Renderer* r : LiveRenderers())
        if (auto* ps = dynamic_cast<ParticleSystem*>(r); ps && ps->enabled()) ps->Tick();
}

void RenderSystem::AfterLateUpdate(Scene& s) {
    scene_ = &s;
    const std::vector<Renderer*>& renderers = LiveRenderers();
    float now = Time::time();
    // Trails sample before the visibility pass, so the bounds are asked for after this frame's
    // sample.
    for (auto* r : renderers)
        if (auto* t = dynamic_cast<TrailRenderer*>(r); t && t->enabled()) t->Sample(now);
    UpdateVisibility(s, renderers);
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> cams;
    for (auto& ref : knownCameras_) {
        Camera* c = ref.get();
        if (c && c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending())
            cams.push_back(c);
    }
    // Lower depth comes first and is drawn under the later ones; the stable sort leaves equal
    // depths in the order they enlisted.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Sets visible_ on each renderer passed in, then compares the objects seen now with
// visibleObjects_ from the last pass and tells only those that changed.
void RenderSystem::UpdateVisibility(Scene&, const std::vector<Renderer*>& renderers) {
    std::vector<Camera*> cams = Cameras();
    std::vector<Rect> views;
    views.reserve(cams.size());
    // Same order as cams, so views[i] belongs to cams[i] below.
    for (auto* c : cams) views.push_back(c->ViewWorldBounds());

    std::unordered_map<int, GameObject*> seen;
    for (auto* r : renderers) {
        bool vis = false;
        Rect b;
        if (r->enabled() && r->GetWorldBounds(b)) {
            int layer = r->gameObject()->layer();
            for (size_t i = 0; i < cams.size() && !vis; ++i)
                vis = cams[i]->Sees(layer) && views[i].Overlaps(b);
        }
        r->visible_ = vis;
        // Keyed by object, so one with several renderers counts once and stays visible while at
        // least one of them is seen.
        if (vis) seen.emplace(r->gameObject()->GetInstanceID(), r->gameObject());
    }
    auto tell = [](GameObject* go, bool visible) {
        // Index loop: a handler may add components.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
            // Caught per component, so one failing handler does not keep the rest from being told.
            try {
                if (visible)
                    c->OnBecameVisible();
                else
                    c->OnBecameInvisible();
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    };
    // Both lists are complete before the first handler runs, because a handler may change the
    // scene.
    std::vector<GameObject*> gone, came;
    for (auto it = visibleObjects_.begin(); it != visibleObjects_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // An object already destroyed or about to be leaves the map without a call.
        if (GameObject* go = it->second.get(); go && !go->IsDestroyPending()) gone.push_back(go);
        it = visibleObjects_.erase(it);
    }
    for (auto& [id, go] : seen)
        if (visibleObjects_.emplace(id, Ref<GameObject>(go)).second) came.push_back(go);
    // Creation order keeps the calls repeatable from run to run.
    auto byId = [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); };
    std::sort(gone.begin(), gone.end(), byId);
    std::sort(came.begin(), came.end(), byId);
    for (auto* go : gone) tell(go, false);
    for (auto* go : came) tell(go, true);
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& cam) const {
    std::vector<Renderer*> out;
    Scene* s = sceneOrActive();
    if (!s) return out;
    Rect view = cam.ViewWorldBounds();
    for (auto* r : s->FindObjectsOfType<Renderer>()) {
        if (!r->enabled() || !cam.Sees(r->gameObject()->layer())) continue;
        Rect b;
        if (r->GetWorldBounds(b) && view.Overlaps(b)) out.push_back(r);
    }
    // Sorting layer, then order in the layer; scene order among equals.
    std::vector<std::pair<int, Renderer*>> keyed;
    // The layer name is turned into its value once per renderer, not in every comparison. Layer
    // value 0 with order 5 still draws before layer value 1 with order -3.
    keyed.reserve(out.size());
    for (auto* r : out) keyed.emplace_back(SortingLayer::GetLayerValueFromName(r->sortingLayerName), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->sortingOrder < b.second->sortingOrder;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

void RenderSystem::DrawFrame() {
    Renderer2D& g = graphics();
    g.SyncSize();
    g.DropUnusedTextures();
    g.SetClipRect(nullptr);
    g.Clear({0, 0, 0, 1});
    const float th = static_cast<float>(g.height());
    for (Camera* cam : Cameras()) {
        // With a target 1600 high, a camera rectangle at y 0 and height 400 starts at target y
        // 1200.
        Rect px = cam->pixelRect();
        // Screen pixels run up from the bottom; the target's run down from the top.
        Rect target(px.x, th - px.yMax(), px.width, px.height);
        g.SetClipRect(&target);
        // With other clear flags, what earlier cameras drew here stays underneath.
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            glm::vec4 bg = cam->backgroundColor;
            bg.a = 1.0f;
            g.FillRect(target, bg, BlendMode::None);
        }
        RenderContext ctx{g, *cam};
        // Mirrors y as th - y: with th = 1600, screen y 0 becomes 1600 and 1600 becomes 0. It
        // multiplies from the left, so it acts after the camera's own transform.
        glm::mat4 flip(1.0f);
        flip[1][1] = -1.0f;
        flip[3][1] = th;
        ctx.worldToPixel = flip * cam->WorldToScreenMatrix();
        // The view is 2 * orthographicSize units high: 800 pixels at size 5 give 80 pixels per
        // unit. A size of zero or less gives 0 instead of a division by zero.
        ctx.pixelsPerUnit = cam->orthographicSize > 0 ? px.height / (2.0f * cam->orthographicSize) : 0.0f;
        for (Renderer* r : VisibleRenderers(*cam)) {
            try {
                r->Draw(ctx);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    }
    g.SetClipRect(nullptr);
    // Index loop over a copy: an overlay may add or remove overlays.
    auto overlays = overlays_;
    for (auto& o : overlays) {
        try {
            o.draw(g);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        // Outside the try, so a clip set by an overlay that threw does not reach the next one.
        g.SetClipRect(nullptr);
    }
}

std::shared_ptr<Texture2D> RenderSystem::Capture() {
    DrawFrame();
    return graphics().ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    auto img = Capture();
    return img && img->SavePng(path);
}

// upper_bound puts a new entry after those of equal order: adding order 0 to 0, 0, 5 places it
// third, so it draws over the earlier two.
int RenderSystem::AddOverlay(Overlay draw, int order) {
    int token = nextToken_++;
    OverlayEntry e{token, order, std::move(draw)};
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    overlays_.insert(at, std::move(e));
    return token;
}

// A token that is not in the list removes nothing.
void RenderSystem::RemoveOverlay(int token) {
    std::erase_if(overlays_, [&](const OverlayEntry& e) { return e.token == token; });
}

}  // namespace engine
