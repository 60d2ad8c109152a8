#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::Awake() {
    if (Scene* s = scene()) RenderSystem::For(*s).Enlist(this);
}

}  // namespace engine
