#pragma once
// Hops a UI element in place for as long as it is enabled.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace rf {

class Ainm_Jump : public engine::Component {
public:
    glm::vec2 initPos{0.0f};
    engine::Ref<engine::RectTransform> rectTransform;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween jump_;
};

}  // namespace rf
