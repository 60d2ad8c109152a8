/*
 * Finds the scene's cameras and converts points between world, viewport and screen space. The
 * conversions all rest on pixelRect, which scales the normalised rect by the current Screen size,
 * and on a view that is twice orthographicSize high and that height times aspect wide. Nothing is
 * cached, so a resize or a moved transform shows in the next call. Awake enlists the camera with
 * the render system, which gives main its quick path.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    // The cameras that woke up are few and known to the render system: when
    // exactly one of them qualifies it is the answer, without a walk of the
    // whole scene. Otherwise the scene order decides, as below.
    if (RenderSystem* rs = s->FindSystem<RenderSystem>()) {
        Camera* only = nullptr;
        int found = 0;
        for (auto& ref : rs->knownCameras_) {
            Camera* c = ref.get();
            // Handles can be null and a camera may be disabled or about to be destroyed, so each
            // one is checked before it counts.
            if (c && c->enabled() && !c->IsDestroyPending() && c->gameObject()->activeInHierarchy() &&
                c->gameObject()->CompareTag("MainCamera")) {
                only = c;
                ++found;
            }
        }
        // With none or several matches the list can't settle which comes first, so the scene
        // search below decides.
        if (found == 1) return only;
    }
    for (auto* c : s->FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Scene* s = Scene::Active();
    if (!s) return out;
    for (auto* c : s->FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    // The sort must be stable to keep scene order among equals: depths 0, 1, 0 for A, B, C give A,
    // C, B.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::Awake() {
    if (Scene* s = scene()) RenderSystem::For(*s).Enlist(this);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const {
    // Adding a half before the cast rounds to the nearest pixel, so 540.6 gives 541 rather than
    // 540.
    return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::ViewWorldBounds() const {
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Transforms all four corners because rotation can make any of them the extreme one. A square
    // view 10 units across, turned by 45 degrees, gives a box about 14.14 across.
    for (glm::vec2 v : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
        glm::vec3 w = ViewportToWorldPoint({v.x, v.y, 0});
        lo = glm::min(lo, glm::vec2(w));
        hi = glm::max(hi, glm::vec2(w));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::mat4 Camera::WorldToScreenMatrix() const {
    Rect px = pixelRect();
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    // Camera space to viewport, then viewport to the camera's pixels.
    glm::mat4 m =
        glm::translate(glm::mat4(1.0f), glm::vec3(px.x + 0.5f * px.width, px.y + 0.5f * px.height, 0));
    // The scale applies before the translation, so the camera's centre lands in the middle of its
    // rectangle. With orthographicSize 5 and 1920 pixels of height, one unit becomes 192 pixels.
    // An empty rectangle scales to 0 instead of dividing by zero.
    m = glm::scale(m, glm::vec3(w != 0 ? px.width / w : 0, h != 0 ? px.height / h : 0, 1));
    return m * transform().worldToLocalMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    glm::vec3 local = transform().InverseTransformPoint(p);
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    // The camera's own position maps to 0.5, 0.5. With orthographicSize 5, a local y of 2.5 gives
    // 2.5 / 10 + 0.5 = 0.75.
    return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    return transform().TransformPoint({(v.x - 0.5f) * w, (v.y - 0.5f) * h, v.z});
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    Rect px = pixelRect();
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    Rect px = pixelRect();
    return {px.width != 0 ? (s.x - px.x) / px.width : 0, px.height != 0 ? (s.y - px.y) / px.height : 0, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    // s.z is passed through as the distance along the camera's local z axis, so 0 gives a point
    // level with the camera itself.
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

}  // namespace engine
