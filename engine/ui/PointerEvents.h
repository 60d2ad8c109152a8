#pragma once
// What the UI's event system tells components about a pointer (the mouse or
// one finger), and the handler interfaces a component implements to hear
// it. A press goes to the nearest handler at or above the topmost raycast
// target under the pointer; so do drags and clicks.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;             // -1 the mouse, otherwise the touch's fingerId
    glm::vec2 position{0.0f};       // screen pixels, origin at the bottom left
    glm::vec2 delta{0.0f};          // movement since the last frame
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 scrollDelta{0.0f};    // the mouse wheel's turn in this frame (Input::mouseScrollDelta)
    int clickCount = 0;             // clicks in a quick row on the same object
    float clickTime = -1.0f;        // unscaled time of the last click
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false;  // the button or finger is down
    // A drag begins only past the event system's threshold; a handler that
    // wants every movement (a slider) turns this off when the press begins.
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;        // the object under the pointer
    Ref<GameObject> pointerPress;        // the object that took the press
    Ref<GameObject> pointerDrag;         // the object that takes the drag
    Ref<GameObject> pressRaycastObject;  // what was hit when the press began
    Ref<GameObject> currentRaycastObject;
    Ref<GameObject> lastPress;  // for counting quick clicks

    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told at the press, before any drag, by the object that would take a drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
// The mouse wheel turned over it (the nearest handler at or above the object under the pointer).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
