#pragma once
// A circle collider; the larger of the x and y scales applies to its radius.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    // The configured radius, before scale.
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    ColliderShape2D Shape(const ColliderPlacement2D& at) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
