#pragma once
// The root of a UI tree. A root canvas covers the screen: it scales its
// tree from the 1080 x 1920 portrait reference to the screen (matching the
// width, the height or a blend of both) and draws it over the world through
// a render system overlay, lower sorting orders first. A canvas inside
// another one draws as part of it, unless it overrides the sorting and so
// becomes a layer of its own.
//
// The canvas keeps its tree laid out: the layout runs when something that
// changes sizes has changed (a rectangle, a label's text, a layout setting,
// objects shown, hidden, added, moved or reordered), not every frame.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Graphic;
class Renderer2D;
class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    // A canvas facing a camera is drawn over the world like an overlay one;
    // the camera is kept for the code that asks.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool pixelPerfect = false;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;   // 0 the width, 1 the height
    float constantScaleFactor = 1.0f;  // ConstantPixelSize
    float referencePixelsPerUnit = 100.0f;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);

    // Screen pixels per canvas unit (a nested canvas reports its root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    // Root canvases and those that override the sorting draw as a layer of their own.
    bool drawsOwnLayer() const;

    // The topmost raycast target of this layer under a screen point.
    Graphic* Raycast(const glm::vec2& screen) const;
    void Draw(Renderer2D& gfx);

    // Scales, checks for changes and lays out the tree if needed.
    void UpdateCanvas();
    void SetLayoutDirty() { layoutDirty_ = true; }
    bool layoutDirty() const { return layoutDirty_; }
    // How many layouts the tree has had (tests check that unchanged frames add none).
    int64_t layoutCount() const { return layoutCount_; }

    // Lays out every canvas of the active scene now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The order among layers of equal sorting order (the later on top).
    uint64_t layerSerial() const { return serial_; }
    void SyncOverlay();

private:
    float WantedScale() const;
    void ApplyScreen();
    uint64_t StructureHash() const;

    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool layoutDirty_ = true;
    int64_t layoutCount_ = 0;
    int overlayToken_ = 0;
    int overlayOrder_ = 0;
    uint64_t serial_ = 0;
    uint64_t structure_ = 0;
    float scale_ = 1.0f;
    int screenW_ = -1, screenH_ = -1;
};

}  // namespace engine
