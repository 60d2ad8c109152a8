#pragma once
// A scroll view: its content rectangle moves under a viewport when dragged,
// horizontally, vertically or both. Elastic views pull the content back
// when it is dragged past its ends; clamped ones stop there. With inertia
// the content glides on after a flick and slows down. The viewport needs
// a RectMask2D to clip the content to it. normalizedPosition says how far
// the view has moved along the content: x 0 shows its left end and 1 its
// right end, y 0 its bottom and 1 its top.
//
// The mouse wheel scrolls it (a view that scrolls one way only takes the
// wheel for that way). A view with resting points (a list of cards, the
// pages of a book) settles with one of them in its middle after a drag or
// a glide, and the wheel and StepSnap go from one to the next.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    glm::vec2 velocity{0.0f};         // canvas units per second
    float scrollSensitivity = 120.0f;  // canvas units per wheel notch, without resting points
    float settleTime = 0.12f;          // seconds to ease onto a resting point
    // The resting points, in the content's local units: one of them comes
    // to the middle of the view (as near as the ends allow). None: the
    // content rests wherever it stops.
    std::function<std::vector<glm::vec2>()> snapPoints;
    // Told in the late update of a frame in which the view moved.
    UIEvent<glm::vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The scroll view's own rectangle unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(const glm::vec2& p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }
    // The resting point nearest the middle of the view (-1 without any).
    int NearestSnap();
    // Eases to the resting point `steps` after (or before) the nearest one
    // (or the one it is already easing to), stopping at the first and last.
    void StepSnap(int steps);
    bool settling() const { return settling_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    void SetNormalizedPosition(float v, int axis);
    void EnsureLayout();
    void UpdateBounds();
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    bool LocalCursor(const glm::vec2& screen, glm::vec2& local) const;
    // Where the content's anchored position must be to show each resting point in the middle.
    std::vector<glm::vec2> SnapTargets();
    int NearestTarget(const std::vector<glm::vec2>& targets, glm::vec2 to) const;
    void SettleOn(glm::vec2 anchored);

    Ref<RectTransform> content_, viewport_;
    Bounds view_, contentBounds_, prevView_, prevContent_;
    glm::vec2 prevPosition_{0.0f};
    bool hasPrev_ = false;
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f};
    bool settling_ = false;
    int settleIndex_ = -1;
    glm::vec2 settleTarget_{0.0f}, settleSpeed_{0.0f};
    float wheelRest_ = 0;  // wheel turn not yet worth a step
};

}  // namespace engine
