#pragma once
// Keeps an object turning about an axis of its own, on unscaled time so it
// goes on while the game is paused.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace rf {

class Ani_Rotate : public engine::Component {
public:
    float speed = 10;  // degrees per second
    glm::vec3 dir{0, 1, 0};
    engine::Ref<engine::GameObject> model;  // its own object when not set

    void Update() override;
};

}  // namespace rf
