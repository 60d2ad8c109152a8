#pragma once
// Draws a closed circle in its object's horizontal plane with a line renderer.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"

namespace rf {

class CircleDrawer : public engine::Component {
public:
    float radius = 1;
    glm::vec4 color{1, 1, 1, 1};
    int segments = 50;
    engine::Ref<engine::LineRenderer> line;
    std::vector<glm::vec3> points;
    int pointCount = 0;

    void Awake() override;
    void Update() override;
};

}  // namespace rf
