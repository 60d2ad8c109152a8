/*
 * Sets one uniform scale, once at Start: a screen 540 pixels wide gives 0.5.
 */
#include "game/presentation/AutoSizeByScrenn.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

namespace rf {

void AutoSizeByScrenn::Start() {
    float s = static_cast<float>(engine::Screen::width()) / 1080.0f;
    transform().SetLocalScale(glm::vec3(s));
}

}  // namespace rf
