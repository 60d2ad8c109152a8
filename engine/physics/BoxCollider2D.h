#pragma once
// A box collider, turned with its object.
#include <glm/glm.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(glm::vec2 size) : size_(size) {}

    // The configured size, before scale.
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 s);

protected:
    ColliderShape2D Shape(const ColliderPlacement2D& at) const override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
