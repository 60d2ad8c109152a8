#include "game/presentation/Ani_Rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace rf {

void Ani_Rotate::Update() {
    engine::GameObject* target = model ? model.get() : gameObject();
    if (glm::length(dir) < 1e-6f) return;
    float angle = glm::radians(speed * engine::Time::unscaledDeltaTime());
    engine::Transform& t = target->transform();
    // Turning in the object's own frame: the step goes on the right.
    t.SetLocalRotation(t.localRotation() * glm::angleAxis(angle, glm::normalize(dir)));
}

}  // namespace rf
