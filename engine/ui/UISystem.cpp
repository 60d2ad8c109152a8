/*
 * Keeps canvases laid out and turns input into handler calls. In EarlyUpdate the layout comes
 * first, so that the raycasts of ProcessPointers meet current positions; ProcessPointer then runs
 * hover changes, press, drag and release in that order. What has to last from frame to frame, such
 * as the pressed and dragged objects, lives in one PointerEventData per pointer. Handlers are
 * looked up from the hit object towards the root and called through Execute. The sorted layer list
 * is a cache, rebuilt on demand once layersDirty_ is set.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Calls fn on every live handler of type H on go; true if there was one.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) return false;
    bool any = false;
    // Index loop: a handler may add or remove components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->enabled() || c->IsDestroyPending()) continue;
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        // A std::exception from one handler is logged and the remaining handlers still get their
        // call; the one that threw counts as found.
        try {
            fn(*h);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        // A handler may have deactivated the object, in which case its other components are no
        // longer called.
        if (!go->activeInHierarchy()) break;
    }
    return any;
}

// Looks at components only; whether the object itself is active is for the caller to check, as
// FindHandler does.
template <class H>
bool HasHandler(const GameObject* go) {
    for (auto& c : go->components())
        if (c->enabled() && !c->IsDestroyPending() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object at or above go with a live handler of type H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        if (g->activeInHierarchy() && HasHandler<H>(g)) return g;
    return nullptr;
}

// False when either pointer is null.
bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const GameObject* g = of; g; g = g->parent())
        if (g == a) return true;
    return false;
}

bool AnswerPointerOverUI() {
    UISystem* ui = UISystem::ForActiveScene();
    return ui && ui->IsPointerOverUI();
}

}  // namespace

UISystem::UISystem() {
    // The answer function looks up the active scene's system at each call, so it does not matter
    // which instance registered it last.
    PointerQuery::SetAnswer(&AnswerPointerOverUI);
}

UISystem* UISystem::ForActiveScene() {
    Scene* s = Scene::Active();
    return s ? s->FindSystem<UISystem>() : nullptr;
}

void UISystem::Register(Canvas* c) {
    // Registering a canvas twice keeps one entry, so it is not laid out twice.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    layersDirty_ = true;
}

void UISystem::Unregister(Canvas* c) {
    std::erase(canvases_, c);
    std::erase(layers_, c);
    layersDirty_ = true;
}

// The reference is to the cache itself, whose contents change when a canvas unregisters or the
// list is rebuilt.
const std::vector<Canvas*>& UISystem::LayersTopDown() {
    if (!layersDirty_) return layers_;
    layersDirty_ = false;
    layers_.clear();
    for (Canvas* c : canvases_)
        if (c->drawsOwnLayer()) layers_.push_back(c);
    // Equal orders are settled by the higher serial: (order 1, serial 5), (0, 9), (1, 7) sort to
    // (1, 7), (1, 5), (0, 9).
    std::sort(layers_.begin(), layers_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->layerSerial() > b->layerSerial();
    });
    return layers_;
}

void UISystem::UpdateCanvases() {
    // A canvas moved into or out of another one starts or stops being a layer.
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->SyncOverlay();
    // A separate pass, so every canvas has settled its overlay state before the first root is laid
    // out. Indices stay usable even if canvases_ grows during the calls.
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (canvases_[i]->isRootCanvas()) canvases_[i]->UpdateCanvas();
}

void UISystem::EarlyUpdate(Scene&) {
    UpdateCanvases();
    ProcessPointers();
}

void UISystem::AfterLateUpdate(Scene&) {
    // Second layout of the frame, for what changed after EarlyUpdate.
    UpdateCanvases();
}

UISystem::RaycastResult UISystem::Raycast(const glm::vec2& screen) {
    RaycastResult r;
    for (Canvas* c : LayersTopDown()) {
        if (Graphic* g = c->Raycast(screen)) {
            r.graphic = g;
            r.gameObject = g->gameObject();
            r.canvas = c;
            return r;
        }
    }
    return r;
}

bool UISystem::IsPointerOverUI() {
    // The question can come at any moment in the frame, so the layout is brought up to date before
    // the raycast.
    UpdateCanvases();
    if (Input::mousePresent() && IsPointerOver(glm::vec2(Input::mousePosition()))) return true;
    return Input::touchCount() > 0 && IsPointerOver(Input::touches()[0].position);
}

// The result points into pointers_ and must not be kept, since adding or erasing pointers can move
// the elements.
const PointerEventData* UISystem::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

PointerEventData& UISystem::Pointer(int id) {
    for (auto& p : pointers_)
        if (p.pointerId == id) return p;
    PointerEventData& p = pointers_.emplace_back();
    p.pointerId = id;
    return p;
}

void UISystem::ProcessPointers() {
    if (Input::mousePresent()) {
        PointerEventData& p = Pointer(-1);
        glm::vec2 pos(Input::mousePosition());
        // Starting from the current position makes the first delta zero instead of a jump from the
        // default position. A touch that begins gets the same treatment below.
        if (!mouseSeen_) {
            p.position = pos;
            mouseSeen_ = true;
        }
        ProcessPointer(p, pos, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), true);
        // Has to follow ProcessPointer, which sets the currentRaycastObject that Scroll starts
        // from.
        if (glm::vec2 wheel = Input::mouseScrollDelta(); wheel != glm::vec2(0.0f)) Scroll(p, wheel);
        // While a mouse is present, touches are not processed as pointers.
        return;
    }
    for (const Touch& t : Input::touches()) {
        PointerEventData& p = Pointer(t.fingerId);
        bool down = t.phase == TouchPhase::Began;
        if (down) p.position = t.position;
        ProcessPointer(p, t.position, down, t.phase == TouchPhase::Ended, false);
    }
    // Fingers that are gone leave no state behind.
    std::erase_if(pointers_, [](const PointerEventData& p) {
        if (p.pointerId < 0 || p.pressed) return false;
        for (const Touch& t : Input::touches())
            if (t.fingerId == p.pointerId) return false;
        return true;
    });
}

void UISystem::ProcessPointer(PointerEventData& p, const glm::vec2& pos, bool down, bool up, bool hovers) {
    // Must be computed before position is overwritten.
    p.delta = pos - p.position;
    p.position = pos;
    p.used = false;
    GameObject* hit = Raycast(pos).gameObject;
    p.currentRaycastObject = hit;
    // A mouse hovers; a finger is over things only while it touches.
    if (hovers || p.pressed || down) UpdateEnter(p, hit);
    if (down) {
        Press(p, hit);
    } else if (p.pressed) {
        Move(p);
    }
    // Tested after the press, so a down and an up in the same frame still make a complete press
    // and release.
    if (up && p.pressed) {
        Release(p, p.currentRaycastObject.get());
        // A lifted finger is over nothing, so everything it had entered gets its exit call.
        if (!hovers) UpdateEnter(p, nullptr);
    }
}

void UISystem::Press(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    // Restored before OnInitializePotentialDrag runs below, so a handler can switch the threshold
    // off for this press alone.
    p.useDragThreshold = true;
    p.delta = {0, 0};
    p.pressPosition = p.position;
    p.pressRaycastObject = hit;
    GameObject* pressed = nullptr;
    for (GameObject* g = hit; g && !pressed; g = g->parent())
        if (g->activeInHierarchy() && HasHandler<IPointerDownHandler>(g)) pressed = g;
    if (pressed) Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that only handles clicks is also remembered as pressed; Release compares against
    // it.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    // Quick clicks on the same object count up (a double click is the second).
    static constexpr float kMultiClickSeconds = 0.3f;
    // clickTime is set on release, so the gap runs from the last click to this press. After a
    // click at 5.0 s, a press at 5.2 s keeps the count at 1 and Release makes it 2; a press at 5.5
    // s starts again from 0.
    if (!pressed || pressed != p.lastPress.get() || Time::unscaledTime() - p.clickTime > kMultiClickSeconds)
        p.clickCount = 0;
    p.pointerPress = pressed;
    p.lastPress = pressed;
    // Searched separately from the press, so a button may take the press while a parent of it
    // takes the drag.
    GameObject* drag = FindHandler<IDragHandler>(hit);
    p.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void UISystem::Move(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    bool moved = p.delta != glm::vec2(0.0f);
    if (!p.dragging) {
        // Measured in a straight line from the press: from (100, 100) to (106, 108) is exactly 10,
        // which is enough to start with the default threshold.
        if (p.useDragThreshold && glm::length(p.position - p.pressPosition) < dragThreshold) return;
        if (!moved && !p.useDragThreshold) return;
        p.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // The drag belongs to another object than the press: no click then.
        if (GameObject* pressed = p.pointerPress.get(); pressed != drag) {
            if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            // The up call has been made just above; clearing this keeps Release from making it
            // again.
            p.pointerPress = nullptr;
        }
        // The frame that begins a drag also delivers OnDrag, even if the pointer stood still in
        // it.
        moved = true;
    }
    // Read again because the handlers above have run in the meantime.
    drag = p.pointerDrag.get();
    if (drag && moved) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void UISystem::Release(PointerEventData& p, GameObject* hit) {
    GameObject* pressed = p.pointerPress.get();
    if (pressed) Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // The nearest click handler under the release must be the pressed object itself. A child that
    // took the press as a down handler only therefore keeps a click handler above it from being
    // clicked. A drag on the pressed object does not prevent the click.
    if (pressed && pressed == clickTarget && p.eligibleForClick) {
        ++p.clickCount;
        p.clickTime = Time::unscaledTime();
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared last, so the up, click and end-drag handlers still see the state of the press.
    // lastPress, clickTime and clickCount stay for the next press to compare.
    p.pressed = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.pointerDrag = nullptr;
}

void UISystem::Scroll(PointerEventData& p, const glm::vec2& wheel) {
    p.scrollDelta = wheel;
    if (GameObject* target = FindHandler<IScrollHandler>(p.currentRaycastObject.get()))
        Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(p); });
    // The wheel amount is valid only during the handler calls.
    p.scrollDelta = glm::vec2(0.0f);
}

// Moving from button A to button B inside panel P exits A and enters B, while P gets neither call
// because it holds both. With now null, the exits run up to the root.
void UISystem::UpdateEnter(PointerEventData& p, GameObject* now) {
    GameObject* before = p.pointerEnter.get();
    if (before == now) return;
    // Objects that the pointer left: from the old one up to the first that
    // also holds the new one.
    for (GameObject* g = before; g; g = g->parent()) {
        if (now && IsAncestorOrSelf(g, now)) break;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Exit handlers still find the old object here, enter handlers the new one.
    p.pointerEnter = now;
    for (GameObject* g = now; g; g = g->parent()) {
        if (before && IsAncestorOrSelf(g, before)) break;
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

}  // namespace engine
