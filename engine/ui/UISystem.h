#pragma once
// The UI's per-scene service: it keeps the canvases laid out, finds the
// topmost raycast target under a screen point (higher canvas layers first,
// then later siblings, then children over parents) and turns the pointer
// into the handler calls of PointerEvents.h. It also answers PointerQuery.
//
// The mouse is the pointer where a mouse is present (left button); on a
// phone every finger is one. A press goes to the nearest press (or click)
// handler at or above the hit object, a drag to the nearest drag handler;
// a click needs the release over the same handler that took the press, and
// a drag handed to another object than the pressed one cancels the click.
// The mouse wheel goes to the nearest scroll handler under the mouse.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

class UISystem : public SceneSystem {
public:
    UISystem();

    // The active scene's UI system, if it has one.
    static UISystem* ForActiveScene();

    void EarlyUpdate(Scene& s) override;
    void AfterLateUpdate(Scene& s) override;
    int order() const override { return 990; }  // before the render system draws

    // Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.0f;

    struct RaycastResult {
        Graphic* graphic = nullptr;
        GameObject* gameObject = nullptr;
        Canvas* canvas = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };
    // The topmost raycast target under a screen point (origin at the bottom left).
    RaycastResult Raycast(const glm::vec2& screen);
    bool IsPointerOver(const glm::vec2& screen) { return Raycast(screen).graphic != nullptr; }
    // The mouse, or else the first touch, over a raycast target.
    bool IsPointerOverUI();

    // Canvas layers from the top down.
    const std::vector<Canvas*>& LayersTopDown();
    // Scales and lays out every canvas that needs it.
    void UpdateCanvases();

    // The state of a pointer (-1 the mouse, else a touch's fingerId); null if unknown.
    const PointerEventData* pointer(int id) const;

    // Called by canvases.
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void CanvasOrderChanged() { layersDirty_ = true; }

private:
    PointerEventData& Pointer(int id);
    void ProcessPointers();
    void ProcessPointer(PointerEventData& p, const glm::vec2& pos, bool down, bool up, bool hovers);
    void Press(PointerEventData& p, GameObject* hit);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* hit);
    void Scroll(PointerEventData& p, const glm::vec2& wheel);
    void UpdateEnter(PointerEventData& p, GameObject* now);

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> layers_;
    bool layersDirty_ = true;
    std::vector<PointerEventData> pointers_;
    bool mouseSeen_ = false;
};

}  // namespace engine
