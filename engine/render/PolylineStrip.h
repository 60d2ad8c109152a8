#pragma once
// Turns a polyline with a width and colour at each point into a triangle
// strip (mitred joins), as indexed triangles.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Renderer2D.h"

namespace engine {

struct StripPoint {
    glm::vec2 position{0.0f};
    float width = 1.0f;
    glm::vec4 color{1.0f};
    float u = 0.0f;  // texture coordinate along the line
};

// Appends the strip to vertices/indices; positions stay in the points' space.
// Points closer than a hair to the one before are skipped.
void AppendStrip(const std::vector<StripPoint>& points, bool loop, std::vector<Vertex2D>& vertices,
                 std::vector<int>& indices);

}  // namespace engine
