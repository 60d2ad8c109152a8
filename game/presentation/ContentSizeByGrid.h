#pragma once
// Sizes its rectangle to hold the full rows of a fixed-column grid.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/GridLayoutGroup.h"

namespace rf {

class ContentSizeByGrid : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;  // its own when not set
    glm::vec2 padding{0.0f};

    void FixedUpdate() override;
};

}  // namespace rf
