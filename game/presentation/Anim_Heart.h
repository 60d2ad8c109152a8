#pragma once
// A double heartbeat: two quick swells, then a rest, over and over.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace rf {

class Anim_Heart : public engine::Component {
public:
    glm::vec3 maxScale{2, 2, 2};
    glm::vec3 minScale{1, 1, 1};
    float animationDuration = 0.2f;
    float intervalDuration = 0.5f;

    void Start() override;

private:
    engine::Sequence beat_;
};

}  // namespace rf
