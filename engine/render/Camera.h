#pragma once
// An orthographic camera looking down +z. Screen points are pixels with the
// origin at the bottom left; viewport points run from 0 to 1.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height in world units
    glm::vec4 backgroundColor{0.07f, 0.06f, 0.10f, 1.0f};
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;

    static Camera* main();  // the first enabled camera tagged "MainCamera"

    float aspect() const;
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
