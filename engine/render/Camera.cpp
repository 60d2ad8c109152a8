#include "engine/render/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Camera* Camera::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    for (auto* c : s->FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    glm::vec3 local = transform().InverseTransformPoint(p);
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    return transform().TransformPoint({(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z});
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

}  // namespace engine
