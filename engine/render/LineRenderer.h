#pragma once
// A polyline through its positions (world or the object's own space), with a
// width and a colour that run from the start to the end.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    std::shared_ptr<Texture2D> texture;  // stretched along the line; none draws plain colour

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions_ = std::move(points); }
    const std::vector<glm::vec3>& positions() const { return positions_; }

    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    std::vector<glm::vec3> positions_;
};

}  // namespace engine
