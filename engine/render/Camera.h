#pragma once
// An orthographic camera looking down +z. Screen points are pixels with the
// origin at the bottom left; viewport points run from 0 to 1 over the
// camera's rectangle on the screen.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // fill the camera's rectangle with the background colour first
    DepthOnly,   // draw over what earlier cameras left (an overlay camera)
    Nothing,
};

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height in world units
    glm::vec4 backgroundColor{0.07f, 0.06f, 0.10f, 1.0f};
    float depth = 0;  // cameras draw from low to high depth
    uint32_t cullingMask = 0xffffffffu;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};  // the part of the screen it draws into, 0..1 from the bottom left

    static Camera* main();  // the first enabled camera tagged "MainCamera"
    // Enabled cameras on active objects, by depth (scene order among equals).
    static std::vector<Camera*> allCameras();

    void Awake() override;

    float aspect() const;
    // The camera's rectangle in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The world rectangle the camera sees (the box around it when rotated).
    Rect ViewWorldBounds() const;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    // World to screen pixels (z keeps the depth in front of the camera).
    glm::mat4 WorldToScreenMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& p) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& v) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& s) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& v) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& s) const;
};

// Keeps the world drawn at whole pixels for a reference resolution.
class PixelPerfectCamera : public Component {
public:
    int assetsPPU = 100;
    int refResolutionX = 1080;
    int refResolutionY = 1920;
};

}  // namespace engine
