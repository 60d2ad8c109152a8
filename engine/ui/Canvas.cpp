/*
 * Draws a UI tree, finds the graphic under a screen point and decides when the tree needs a new
 * layout. The render overlay that SyncOverlay registers calls Draw, which first brings the root
 * canvas up to date and then walks the objects depth first, parents before children. Raycast walks
 * the same tree in the opposite order, so its first hit is the graphic drawn last. Layout work
 * hangs on one flag on the root: MarkLayoutDirty, a changed screen or a changed structure hash
 * sets it, and UpdateCanvas clears it and runs the layout pass.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Raised before each use, so a registered layer has a serial of at least 1 and 0 means never
// registered.
uint64_t gSerial = 0;

// Accepts null, so the result of a dynamic_cast or GetComponent can be passed straight in.
bool Live(const Component* c) {
    return c && c->enabled() && !c->IsDestroyPending();
}

// A canvas on go that stops the drawing of its parent layer there: a disabled
// one hides its subtree, an overriding one draws it as a layer of its own.
bool StopsParentLayer(const GameObject* go) {
    auto* c = go->GetComponent<Canvas>();
    return c && (!c->enabled() || c->overrideSorting());
}

// layerRoot is true only for the object Draw starts from; without it an overriding canvas would
// stop its own layer.
void DrawNode(GameObject* go, const UIDrawContext& parentCtx, bool layerRoot) {
    if (!go->activeInHierarchy()) return;
    if (!layerRoot && StopsParentLayer(go)) return;
    UIDrawContext ctx = parentCtx;
    const auto& comps = go->components();
    // Groups are gathered before anything is drawn, so a group fades its object's graphics
    // wherever it stands among the components. Under an alpha of 0.5, a group of 0.5 gives 0.25,
    // or 0.5 when it ignores its parents.
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* g = dynamic_cast<CanvasGroup*>(comps[i].get());
        if (!Live(g)) continue;
        ctx.alpha = g->ignoreParentGroups ? g->alpha() : ctx.alpha * g->alpha();
    }
    if (ctx.alpha <= 0.0f) return;
    RectMask2D* mask = nullptr;
    // Indexed because drawing can add a component, such as a missing RectTransform, which could
    // invalidate an iterator.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = dynamic_cast<Graphic*>(c); Live(g)) {
            // An exception from one graphic is logged here, so the rest of the tree still draws.
            try {
                g->DrawUI(ctx);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            }
        } else if (auto* m = dynamic_cast<RectMask2D*>(c); Live(m)) {
            mask = m;
        }
    }
    const auto& kids = go->children();
    if (kids.empty()) return;
    std::optional<Rect> before;
    if (mask) {
        before = ctx.gfx.clipRect();
        Rect r = mask->TargetRect(ctx.targetHeight);
        // A nested mask can only narrow the clip it inherits.
        if (before) r = Intersect(r, *before);
        ctx.gfx.SetClipRect(&r);
    }
    for (size_t i = 0; i < kids.size(); ++i) DrawNode(kids[i].get(), ctx, false);
    // Puts back the clip found on entry, or none, so the siblings that follow are not cut by this
    // mask.
    if (mask) ctx.gfx.SetClipRect(before ? &*before : nullptr);
}

// A group that lets the pointer through, or a mask that misses the point, rules out the whole
// subtree. The groups' alpha plays no part in this walk.
Graphic* RaycastNode(GameObject* go, const glm::vec2& p, bool layerRoot) {
    if (!go->activeInHierarchy()) return nullptr;
    if (!layerRoot && StopsParentLayer(go)) return nullptr;
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (auto* g = dynamic_cast<CanvasGroup*>(c); Live(g) && !g->blocksRaycasts) return nullptr;
        if (auto* m = dynamic_cast<RectMask2D*>(c); Live(m) && !m->Contains(p)) return nullptr;
    }
    // Later siblings draw over earlier ones, children over their parent.
    const auto& kids = go->children();
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is skipped.
    for (size_t i = kids.size(); i-- > 0;)
        if (Graphic* hit = RaycastNode(kids[i].get(), p, false)) return hit;
    for (size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (Live(g) && g->raycastTarget && g->Raycast(p)) return g;
    }
    return nullptr;
}

// The multiplication after each xor makes the order count, so swapping two siblings changes the
// hash.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
}

// An inactive object adds its id and flag but not its children, so changes below a hidden object
// cause no layout. The closing 3 separates shapes that list the same ids: A holding B and C
// differs from A holding B which holds C.
void HashNode(const GameObject* go, uint64_t& h) {
    Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(go->GetInstanceID())));
    Mix(h, go->activeSelf() ? 1 : 2);
    if (!go->activeSelf()) return;
    for (auto& k : go->children()) HashNode(k.get(), h);
    Mix(h, 3);  // the end of a child list
}

}  // namespace

// Marks the topmost canvas, since UpdateCanvas hands over to the root and reads the flag there.
// Calls made during a layout pass are ignored, as the pass's own changes would otherwise ask for
// another layout every frame.
void MarkLayoutDirty(GameObject* go) {
    if (LayoutPass::running() || !go) return;
    Canvas* top = nullptr;
    for (GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    if (top) top->SetLayoutDirty();
}

// Marks only when a layout controller sits on the object or its direct parent.
void MarkLayoutDirtyIfLaidOut(GameObject* go) {
    if (LayoutPass::running() || !go) return;
    auto controlled = [](const GameObject* g) {
        for (auto& c : g->components())
            if (dynamic_cast<ILayoutController*>(c.get())) return true;
        return false;
    };
    if (controlled(go) || (go->parent() && controlled(go->parent()))) MarkLayoutDirty(go);
}

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    SyncOverlay();
}

void Canvas::SetOverrideSorting(bool on) {
    if (on == overrideSorting_) return;
    overrideSorting_ = on;
    SyncOverlay();
}

// Starts from the canvas itself, so one with no canvas above it is its own root. Disabled canvases
// higher up count too.
Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    return top;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

bool Canvas::drawsOwnLayer() const {
    return overrideSorting_ || isRootCanvas();
}

RectTransform* Canvas::rectTransform() const {
    return Try2AddComponent<RectTransform>(gameObject());
}

float Canvas::WantedScale() const {
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    // At least 1, so an empty window gives neither a zero scale, by which ApplyScreen would
    // divide, nor the logarithm of zero.
    float sw = static_cast<float>(std::max(Screen::width(), 1));
    float sh = static_cast<float>(std::max(Screen::height(), 1));
    float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
    // For a 1440 x 1920 screen and a 1080 x 1920 reference the ratios are 1.33 and 1. Expand takes
    // 1, leaving 1440 x 1920 units, no less than the reference either way; Shrink takes 1.33,
    // leaving 1080 x 1440.
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sw / rw, sh / rh);
        case ScreenMatchMode::Shrink:
            return std::max(sw / rw, sh / rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blended in log space, so halfway between 2x and 0.5x is 1x.
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(sw / rw), lh = std::log2(sh / rh);
    return std::exp2(lw + (lh - lw) * t);
}

float Canvas::scaleFactor() const {
    return rootCanvas()->WantedScale();
}

void Canvas::ApplyScreen() {
    float s = WantedScale();
    int sw = Screen::width(), sh = Screen::height();
    // The scale is worked out afresh on each call, so edits to the public scaling fields are
    // noticed without a setter.
    if (s == scale_ && sw == screenW_ && sh == screenH_) return;
    scale_ = s;
    screenW_ = sw;
    screenH_ = sh;
    // The canvas covers the screen; its world units are screen pixels.
    transform().SetPosition({sw * 0.5f, sh * 0.5f, 0.0f});
    transform().SetLocalScale({s, s, 1.0f});
    RectTransform* rt = rectTransform();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchors({0, 0}, {0, 0});
    // Divided by the scale because the transform multiplies it back: 1440 pixels at 1.33 are 1080
    // units. With both anchors on one point, the size delta is the size itself.
    rt->SetSizeDelta({static_cast<float>(sw) / s, static_cast<float>(sh) / s});
    layoutDirty_ = true;
}

// Covers ids, active flags and child order, not sizes or texts, whose changes have to set the
// dirty flag.
uint64_t Canvas::StructureHash() const {
    uint64_t h = 1469598103934665603ull;
    HashNode(gameObject(), h);
    return h;
}

void Canvas::UpdateCanvas() {
    Canvas* root = rootCanvas();
    if (root != this) {
        root->UpdateCanvas();
        return;
    }
    ApplyScreen();
    uint64_t h = StructureHash();
    if (h != structure_) {
        structure_ = h;
        layoutDirty_ = true;
    }
    if (!layoutDirty_) return;
    // Cleared before the pass, so a direct SetLayoutDirty call made during it survives until the
    // next update.
    layoutDirty_ = false;
    ++layoutCount_;
    LayoutPass::Run(gameObject());
}

void Canvas::Draw(Renderer2D& gfx) {
    if (!gameObject()->activeInHierarchy()) return;
    Canvas* root = rootCanvas();
    // Each layer of a tree asks for this; once the first has done the work, the others find
    // nothing changed.
    root->UpdateCanvas();
    UIDrawContext ctx{gfx, static_cast<float>(gfx.height()), 1.0f, root->scaleFactor()};
    if (root != this) {
        // A layer inside another canvas keeps the fades and clips above it.
        GameObject* parent = gameObject()->parent();
        // Taken from the parent because DrawNode applies this object's own groups; counting them
        // here too would turn 0.5 into 0.25.
        ctx.alpha = CanvasGroup::AlphaAt(parent);
        std::optional<Rect> clip;
        for (GameObject* g = parent; g; g = g->parent()) {
            auto* m = g->GetComponent<RectMask2D>();
            if (!Live(m)) continue;
            Rect r = m->TargetRect(ctx.targetHeight);
            clip = clip ? Intersect(*clip, r) : r;
        }
        if (clip) gfx.SetClipRect(&*clip);
    }
    DrawNode(gameObject(), ctx, true);
    // Keeps a clip set for this layer from reaching whatever is drawn next.
    gfx.SetClipRect(nullptr);
}

// A nested layer starts its walk below the groups and masks above it, so those are checked here
// first.
Graphic* Canvas::Raycast(const glm::vec2& screen) const {
    if (!isActiveAndEnabled()) return nullptr;
    if (!isRootCanvas()) {
        GameObject* parent = gameObject()->parent();
        if (!CanvasGroup::BlocksRaycastsAt(parent)) return nullptr;
        for (GameObject* g = parent; g; g = g->parent()) {
            auto* m = g->GetComponent<RectMask2D>();
            if (Live(m) && !m->Contains(screen)) return nullptr;
        }
    }
    return RaycastNode(gameObject(), screen, true);
}

// Brings the overlay in line with the canvas's state; a token of 0 means there is none. The order
// is given at registration, so going from order 0 to 5 removes the overlay in the first step and
// adds a new one in the second.
void Canvas::SyncOverlay() {
    Scene* s = scene();
    if (!s) return;
    bool want = isActiveAndEnabled() && !IsDestroyPending() && drawsOwnLayer();
    if (overlayToken_ && (!want || overlayOrder_ != sortingOrder_)) {
        if (auto* rs = s->FindSystem<RenderSystem>()) rs->RemoveOverlay(overlayToken_);
        overlayToken_ = 0;
        if (auto* ui = s->FindSystem<UISystem>()) ui->CanvasOrderChanged();
    }
    if (want && !overlayToken_) {
        // The callback holds this canvas by raw pointer, so the overlay must be removed before the
        // canvas goes away.
        overlayToken_ = RenderSystem::For(*s).AddOverlay([this](Renderer2D& g) { Draw(g); }, sortingOrder_);
        overlayOrder_ = sortingOrder_;
        // A fresh serial puts a layer that registers again above others of the same order.
        serial_ = ++gSerial;
        if (auto* ui = s->FindSystem<UISystem>()) ui->CanvasOrderChanged();
    }
}

void Canvas::ForceUpdateCanvases() {
    Scene* s = Scene::Active();
    if (auto* ui = s ? s->FindSystem<UISystem>() : nullptr) ui->UpdateCanvases();
}

// Called for its side effect: it gives the object a RectTransform if it has none.
void Canvas::Awake() {
    rectTransform();
}

void Canvas::OnEnable() {
    scene()->GetSystem<UISystem>().Register(this);
    layoutDirty_ = true;
    structure_ = 0;
    // No real screen has this size, so ApplyScreen cannot return early even if the screen is the
    // same as before the canvas was disabled.
    screenW_ = screenH_ = -1;
    // Placed on the screen at once, so positions read before the first frame are right.
    if (isRootCanvas()) ApplyScreen();
    SyncOverlay();
}

// Drops the overlay directly, whatever the sorting settings say, because its callback points at
// this canvas.
void Canvas::OnDisable() {
    Scene* s = scene();
    if (overlayToken_) {
        if (auto* rs = s->FindSystem<RenderSystem>()) rs->RemoveOverlay(overlayToken_);
        overlayToken_ = 0;
    }
    if (auto* ui = s->FindSystem<UISystem>()) ui->Unregister(this);
}

}  // namespace engine
