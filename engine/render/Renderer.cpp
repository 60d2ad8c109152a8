/*
 * Enlists a waking renderer with its scene's render system, and answers isVisible from the stored
 * flag or by a fresh check.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::Awake() {
    if (Scene* s = scene()) RenderSystem::For(*s).Enlist(this);
}

// Without an object or a scene the answer is false.
bool Renderer::isVisible() const {
    const GameObject* go = gameObject();
    if (!go) return false;
    if (go->visibilityHearers() > 0) return visible_;
    Scene* s = scene();
    return s && RenderSystem::For(*s).SeenNow(*this);
}

}  // namespace engine
