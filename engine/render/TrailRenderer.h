#pragma once
// The path its object has travelled over the last `time` seconds of game
// time, thinning and fading from the object (start) to the oldest point (end).
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 5.0f;               // seconds a point stays
    float minVertexDistance = 0.1f;  // world units between kept points
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;  // when off the path stops growing and the rest fades out
    std::shared_ptr<Texture2D> texture;

    // Forgets the path (an object back from its pool starts a fresh trail).
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    glm::vec3 GetPosition(int index) const;

    // Called once a frame after the late updates: records the object's place
    // at the game time `now` and drops the points older than `time`.
    void Sample(float now);

    bool GetWorldBounds(Rect& out) const override;
    void Draw(const RenderContext& ctx) override;

private:
    struct Point {
        glm::vec3 position;
        float born;
    };
    std::vector<Point> points_;  // oldest first
    float now_ = 0;
    bool sampled_ = false;
};

}  // namespace engine
