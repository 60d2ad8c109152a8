#include "engine/render/RenderSystem.h"

#include "engine/render/sdl/SdlNative.h"

#include <algorithm>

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
    if (drawing_ == this) drawing_ = nullptr;
}

RenderSystem& RenderSystem::For(Scene& scene) {
    RenderSystem& rs = scene.GetSystem<RenderSystem>();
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

void RenderSystem::Enlist(Renderer* r) {
    if (!slot_.emplace(r, known_.size()).second) return;
    known_.push_back(r);
    inSceneStale_ = true;
    ++r->gameObject()->rendererCount_;
    // Sorted out once here, not with a cast per renderer every frame.
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) particles_.push_back(ps);
    if (auto* t = dynamic_cast<TrailRenderer*>(r)) trails_.push_back(t);
}

void RenderSystem::Enlist(Camera* c) { knownCameras_.emplace_back(c); }

void RenderSystem::OnObjectDestroyed(Object& obj) {
    auto it = slot_.find(&obj);
    if (it == slot_.end()) return;
    Renderer* r = known_[it->second];
    known_[it->second] = nullptr;
    slot_.erase(it);
    inSceneStale_ = true;
    --r->gameObject()->rendererCount_;
    ++holes_;
    if (r->visible_) --markedVisible_;
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) std::erase(particles_, ps);
    if (auto* t = dynamic_cast<TrailRenderer*>(r)) std::erase(trails_, t);
    // A scene that never looks (no camera) never lists its renderers: keep
    // the list from filling up with holes anyway.
    if (holes_ * 2 > known_.size()) Compact();
}

void RenderSystem::Compact() {
    size_t keep = 0;
    for (Renderer* r : known_) {
        if (!r) continue;
        slot_[r] = keep;
        known_[keep++] = r;
    }
    known_.resize(keep);
    holes_ = 0;
}

namespace {
bool IsLive(const Renderer* r) {
    return r->gameObject()->activeInHierarchy() && !r->IsDestroyPending();
}
// An enabled camera on an active object, not on its way out.
bool IsLive(const Camera* c) {
    return c && c->enabled() && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending();
}
}  // namespace

const std::vector<Renderer*>& RenderSystem::LiveRenderers() {
    if (holes_ > 0) Compact();
    live_.clear();
    for (Renderer* r : known_)
        if (IsLive(r)) live_.push_back(r);
    return live_;
}

void RenderSystem::AfterUpdate(Scene& s) {
    scene_ = &s;
    // Who ticks is settled before the first tick, as for the other passes.
    liveParticles_.clear();
    for (ParticleSystem* ps : particles_)
        if (IsLive(ps)) liveParticles_.push_back(ps);
    // Index loop: a tick never adds particle systems, but may wake renderers.
    for (size_t i = 0; i < liveParticles_.size(); ++i)
        if (ParticleSystem* ps = liveParticles_[i]; ps->enabled()) ps->Tick();
}

void RenderSystem::AfterLateUpdate(Scene& s) {
    scene_ = &s;
    liveTrails_.clear();
    for (TrailRenderer* t : trails_)
        if (IsLive(t)) liveTrails_.push_back(t);
    float now = Time::time();
    for (size_t i = 0; i < liveTrails_.size(); ++i)
        if (TrailRenderer* t = liveTrails_[i]; t->enabled()) t->Sample(now);
    UpdateVisibility();
}

const std::vector<Camera*>& RenderSystem::Cameras() {
    cams_.clear();
    for (auto& ref : knownCameras_) {
        if (Camera* c = ref.get(); IsLive(c)) cams_.push_back(c);
    }
    // By depth, keeping the wake order among equals: an insertion sort, which
    // needs no buffer (std::stable_sort takes one from the heap every time).
    for (size_t i = 1; i < cams_.size(); ++i) {
        Camera* c = cams_[i];
        size_t j = i;
        for (; j > 0 && c->depth < cams_[j - 1]->depth; --j) cams_[j] = cams_[j - 1];
        cams_[j] = c;
    }
    return cams_;
}

void RenderSystem::UpdateVisibility() {
    const std::vector<Camera*>& cams = Cameras();
    // No camera, and nothing seen before: every renderer stays unseen and no
    // object comes or goes (a headless simulation never gets past this).
    if (cams.empty() && markedVisible_ == 0 && visibleObjects_.empty()) return;
    const std::vector<Renderer*>& renderers = LiveRenderers();
    views_.clear();
    uint32_t seenLayers = 0;  // the layers at least one camera draws
    for (auto* c : cams) {
        views_.push_back(c->ViewWorldBounds());
        seenLayers |= c->cullingMask;
    }

    seen_.clear();
    // Room for every live renderer at once, so that a frame in which more
    // of them come into view than ever before still allocates nothing.
    if (seen_.capacity() < renderers.size()) {
        seen_.reserve(renderers.size() * 2);
        nextVisible_.reserve(renderers.size() * 2);
        gone_.reserve(renderers.size() * 2);
        came_.reserve(renderers.size() * 2);
    }
    for (auto* r : renderers) {
        // Nobody on the object hears of it: whether it is in view is worked
        // out only if asked (isVisible), not for every renderer every frame.
        if (r->gameObject()->visibilityHearers() == 0) {
            if (r->visible_) {
                r->visible_ = false;
                --markedVisible_;
            }
            continue;
        }
        bool vis = false;
        int layer = r->gameObject()->layer();
        // No camera draws the layer: the bounds cannot matter.
        bool anyCamera = layer >= 0 && layer < 32 && ((seenLayers >> layer) & 1u) != 0;
        Rect b;
        if (anyCamera && r->enabled() && r->GetWorldBounds(b)) {
            for (size_t i = 0; i < cams.size() && !vis; ++i)
                vis = cams[i]->Sees(layer) && views_[i].Overlaps(b);
        }
        if (vis != r->visible_) {
            r->visible_ = vis;
            if (vis)
                ++markedVisible_;
            else
                --markedVisible_;
        }
        if (vis) seen_.emplace_back(r->gameObject()->GetInstanceID(), r->gameObject());
    }
    // Several renderers of one object count once.
    auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(seen_.begin(), seen_.end(), byId);
    seen_.erase(std::unique(seen_.begin(), seen_.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                seen_.end());

    // Both lists run by instance id, so one walk finds who went out of view
    // and who came in, each in creation order (repeatable from run to run).
    gone_.clear();
    came_.clear();
    nextVisible_.clear();
    size_t i = 0, j = 0;
    while (i < visibleObjects_.size() || j < seen_.size()) {
        if (j == seen_.size() || (i < visibleObjects_.size() && visibleObjects_[i].first < seen_[j].first)) {
            if (GameObject* go = visibleObjects_[i].second.get(); go && !go->IsDestroyPending())
                gone_.push_back(go);
            ++i;
        } else if (i == visibleObjects_.size() || seen_[j].first < visibleObjects_[i].first) {
            nextVisible_.emplace_back(seen_[j].first, Ref<GameObject>(seen_[j].second));
            came_.push_back(seen_[j].second);
            ++j;
        } else {
            nextVisible_.push_back(std::move(visibleObjects_[i]));
            ++i;
            ++j;
        }
    }
    visibleObjects_.swap(nextVisible_);

    auto tell = [](GameObject* go, bool visible) {
        // Index loop: a handler may add components.
        for (size_t k = 0; k < go->components().size(); ++k) {
            Component* c = go->components()[k].get();
            if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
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
    for (size_t k = 0; k < gone_.size(); ++k) tell(gone_[k], false);
    for (size_t k = 0; k < came_.size(); ++k) tell(came_[k], true);
}

bool RenderSystem::SeenNow(const Renderer& r) {
    if (!slot_.count(&r) || !IsLive(&r) || !r.enabled()) return false;
    const int layer = r.gameObject()->layer();
    Rect b;
    bool bounded = false;
    // The cameras as Cameras() finds them, without its list: this may be
    // asked while a pass walks that one.
    for (auto& ref : knownCameras_) {
        Camera* c = ref.get();
        if (!IsLive(c) || !c->Sees(layer)) continue;
        if (!bounded && !r.GetWorldBounds(b)) return false;
        bounded = true;
        if (c->ViewWorldBounds().Overlaps(b)) return true;
    }
    return false;
}

void RenderSystem::CollectInSceneOrder() {
    Scene* s = sceneOrActive();
    // Nothing made, moved, turned on or off, added or marked for destruction
    // since the last listing: it still holds, renderer for renderer.
    if (s && s == inSceneOf_ && !inSceneStale_ && s->structureVersion() == inSceneVersion_) return;
    inScene_.clear();
    inSceneOf_ = s;
    inSceneStale_ = false;
    if (!s) return;
    inSceneVersion_ = s->structureVersion();
    if (holes_ > 0) Compact();
    // Depth first through the active objects, without recursion; only the
    // objects with a renderer have their components looked at.
    walk_.clear();
    const auto& roots = s->roots();
    for (size_t i = roots.size(); i-- > 0;) walk_.push_back(roots[i].get());
    while (!walk_.empty()) {
        const GameObject* go = walk_.back();
        walk_.pop_back();
        if (!go->activeInHierarchy()) continue;
        if (go->rendererCount_ > 0) {
            for (const auto& c : go->components()) {
                if (c->IsDestroyPending()) continue;
                // Only the renderers that woke up (and so are known) draw.
                if (Renderer* r = c->AsRenderer(); r && slot_.count(r)) inScene_.push_back(r);
            }
        }
        const auto& ch = go->children();
        for (size_t i = ch.size(); i-- > 0;) walk_.push_back(ch[i].get());
    }
}

void RenderSystem::SortForCamera(const Camera& cam) {
    Rect view = cam.ViewWorldBounds();
    keyed_.clear();
    for (Renderer* r : inScene_) {
        if (!r->enabled() || !cam.Sees(r->gameObject()->layer())) continue;
        Rect b;
        if (r->GetWorldBounds(b) && view.Overlaps(b))
            keyed_.push_back({SortingLayer::GetLayerValueFromName(r->sortingLayerName), r->sortingOrder,
                              keyed_.size(), r});
    }
    // Sorting layer, then order in the layer; scene order among equals.
    std::sort(keyed_.begin(), keyed_.end(), [](const DrawKey& a, const DrawKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    drawList_.clear();
    for (const DrawKey& k : keyed_) drawList_.push_back(k.r);
}

std::vector<Renderer*> RenderSystem::VisibleRenderers(const Camera& cam) {
    CollectInSceneOrder();
    SortForCamera(cam);
    return drawList_;
}

void RenderSystem::DrawFrame() {
    Renderer2D& g = graphics();
    g.SyncSize();
    g.BeginFrame();
    g.DropUnusedTextures();
    g.SetClipRect(nullptr);
    const std::vector<Camera*>& cams = Cameras();
    // The first camera fills its whole rectangle with its colour; when that
    // rectangle is the whole off-screen target, clearing it first would be
    // filled over. (A window is cleared anyway: its bars lie outside the cameras.)
    const bool firstFillsAll = !window_ && !cams.empty() && cams.front()->clearFlags == CameraClearFlags::SolidColor &&
                               cams.front()->rect.x <= 0 && cams.front()->rect.y <= 0 &&
                               cams.front()->rect.xMax() >= 1 && cams.front()->rect.yMax() >= 1;
    if (!firstFillsAll) g.Clear({0, 0, 0, 1});
    const float th = static_cast<float>(g.height());
    bool collected = false;
    for (Camera* cam : cams) {
        Rect px = cam->pixelRect();
        // Screen pixels run up from the bottom; the target's run down from the top.
        Rect target(px.x, th - px.yMax(), px.width, px.height);
        g.SetClipRect(&target);
        if (cam->clearFlags == CameraClearFlags::SolidColor) {
            glm::vec4 bg = cam->backgroundColor;
            bg.a = 1.0f;
            g.FillRect(target, bg, BlendMode::None);
        }
        RenderContext ctx{g, *cam};
        glm::mat4 flip(1.0f);
        flip[1][1] = -1.0f;
        flip[3][1] = th;
        ctx.worldToPixel = flip * cam->WorldToScreenMatrix();
        ctx.pixelsPerUnit = cam->orthographicSize > 0 ? px.height / (2.0f * cam->orthographicSize) : 0.0f;
        if (!collected) {
            CollectInSceneOrder();
            collected = true;
        }
        SortForCamera(*cam);
        for (Renderer* r : drawList_) {
            try {
                r->Draw(ctx);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        }
    }
    g.SetClipRect(nullptr);
    // Over a copy: an overlay may add or remove overlays.
    overlayScratch_.clear();
    for (const OverlayEntry& o : overlays_) overlayScratch_.push_back(o.draw);
    for (size_t i = 0; i < overlayScratch_.size(); ++i) {
        try {
            (*overlayScratch_[i])(g);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        g.SetClipRect(nullptr);
    }
    overlayScratch_.clear();
}

std::shared_ptr<Texture2D> RenderSystem::Capture() {
    DrawFrame();
    return graphics().ReadPixels();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    auto img = Capture();
    return img && img->SavePng(path);
}

int RenderSystem::AddOverlay(Overlay draw, int order) {
    int token = nextToken_++;
    OverlayEntry e{token, order, std::make_shared<Overlay>(std::move(draw))};
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    overlays_.insert(at, std::move(e));
    return token;
}

void RenderSystem::RemoveOverlay(int token) {
    std::erase_if(overlays_, [&](const OverlayEntry& e) { return e.token == token; });
}

}  // namespace engine
